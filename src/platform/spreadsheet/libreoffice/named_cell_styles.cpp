#include "platform/spreadsheet/libreoffice/named_cell_styles.h"

#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellFormatRangesSupplier.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <utility>
#include <vector>

#include "platform/spreadsheet/common/built_in_cell_styles.h"
#include "platform/spreadsheet/libreoffice/cell_format_properties.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/number_format_table.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// The colour of hyperlinks in the spreadsheet's default theme.
constexpr sal_Int32 kHyperlinkColor = 0x0563C1;

Reference<css::container::XNameContainer> cellStyles(LibreOfficeWorkbook& workbook) {
    const Reference<css::style::XStyleFamiliesSupplier> supplier(workbook.model(), UNO_QUERY_THROW);
    return {supplier->getStyleFamilies()->getByName("CellStyles"), UNO_QUERY_THROW};
}

}  // namespace

void applyHyperlinkCellStyle(LibreOfficeWorkbook& workbook, const Reference<css::table::XCellRange>& cells) {
    officeCall(QStringLiteral("应用超链接样式"), [&] {
        const Reference<css::container::XNameContainer> styles = cellStyles(workbook);
        rtl::OUString name = toOUString(QStringLiteral("超链接"));
        if (!styles->hasByName(name)) {
            name = "Hyperlink";
            if (!styles->hasByName(name)) {
                const Reference<css::lang::XMultiServiceFactory> factory(workbook.model(), UNO_QUERY_THROW);
                const Reference<css::beans::XPropertySet> style(
                    factory->createInstance("com.sun.star.style.CellStyle"), UNO_QUERY_THROW);
                styles->insertByName(name, Any(style));
                style->setPropertyValue("CharUnderline", Any(css::awt::FontUnderline::SINGLE));
                style->setPropertyValue("CharColor", Any(kHyperlinkColor));
            }
        }
        Reference<css::beans::XPropertySet>(cells, UNO_QUERY_THROW)->setPropertyValue("CellStyle", Any(name));
    });
}

void applyNamedCellStyle(LibreOfficeWorkbook& workbook, const Reference<css::table::XCellRange>& cells,
                         const QString& name) {
    const spreadsheet::BuiltInCellStyle* builtIn = spreadsheet::builtInCellStyle(name);
    const QString officeName = builtIn ? QString::fromUtf8(builtIn->officeName) : name;
    const sal_Int32 numberFormat =
        builtIn && builtIn->numberFormat
            ? workbook.numberFormats().key(QString::fromUtf8(builtIn->numberFormat))
            : 0;
    officeCall(QStringLiteral("应用单元格样式“%1”").arg(name), [&] {
        const Reference<css::container::XNameContainer> styles = cellStyles(workbook);
        if (!styles->hasByName(toOUString(officeName))) {
            if (!builtIn)
                throw spreadsheet::SpreadsheetError(
                    QStringLiteral("工作簿“%1”中没有单元格样式“%2”。").arg(workbook.name(), name));
            const Reference<css::lang::XMultiServiceFactory> factory(workbook.model(), UNO_QUERY_THROW);
            const Reference<css::beans::XPropertySet> style(
                factory->createInstance("com.sun.star.style.CellStyle"), UNO_QUERY_THROW);
            styles->insertByName(toOUString(officeName), Any(style));
            style->setPropertyValue("NumberFormat", Any(numberFormat));
        }
        // The office clears a cell's own formatting wherever the style or the default style below it sets
        // something, fonts included: a style of the number format alone gives the cells the rest back.
        std::vector<std::pair<Reference<css::beans::XPropertySet>, spreadsheet::FormatChange>> kept;
        if (builtIn && builtIn->numberFormatOnly) {
            const Reference<css::container::XIndexAccess> runs(
                Reference<css::sheet::XCellFormatRangesSupplier>(cells, UNO_QUERY_THROW)
                    ->getCellFormatRanges(),
                UNO_QUERY_THROW);
            for (sal_Int32 i = 0; i < runs->getCount(); ++i) {
                const Reference<css::beans::XPropertySet> run(runs->getByIndex(i), UNO_QUERY_THROW);
                spreadsheet::FormatChange look = asChange(readCellFormat(run, workbook.numberFormats()));
                look.numberFormat.reset();
                kept.emplace_back(run, std::move(look));
            }
        } else {
            Reference<css::sheet::XSheetOperation>(cells, UNO_QUERY_THROW)
                ->clearContents(css::sheet::CellFlags::HARDATTR);
        }
        Reference<css::beans::XPropertySet>(cells, UNO_QUERY_THROW)
            ->setPropertyValue("CellStyle", Any(toOUString(officeName)));
        for (const auto& [run, look] : kept)
            writeFormatChange(run, look, workbook.numberFormats());
    });
}

}  // namespace libreoffice
