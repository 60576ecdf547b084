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
#include <com/sun/star/util/XProtectable.hpp>
#include <optional>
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

// The office changes no cell style while any sheet of the document is protected (an account set protects
// its fixed-asset sheet), not even one it has just made.
bool anySheetProtected(const LibreOfficeWorkbook& workbook) {
    const Reference<css::container::XIndexAccess> sheets(workbook.officeSheets(), UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < sheets->getCount(); ++i)
        if (Reference<css::util::XProtectable>(sheets->getByIndex(i), UNO_QUERY_THROW)->isProtected())
            return true;
    return false;
}

// Makes the cell style with the properties given; false, with nothing made, where the office would refuse
// to set them.
bool makeCellStyle(LibreOfficeWorkbook& workbook, const rtl::OUString& name,
                   const std::vector<std::pair<const char*, Any>>& properties) {
    if (anySheetProtected(workbook))
        return false;
    const Reference<css::container::XNameContainer> styles = cellStyles(workbook);
    const Reference<css::lang::XMultiServiceFactory> factory(workbook.model(), UNO_QUERY_THROW);
    const Reference<css::beans::XPropertySet> style(factory->createInstance("com.sun.star.style.CellStyle"),
                                                    UNO_QUERY_THROW);
    styles->insertByName(name, Any(style));
    try {
        for (const auto& [property, value] : properties)
            style->setPropertyValue(rtl::OUString::createFromAscii(property), value);
    } catch (const css::uno::Exception&) {
        styles->removeByName(name);  // an empty style of that name would pass for the real one later
        throw;
    }
    return true;
}

// Each run of the cells keeps its look, with the number format changed when one is given.
using KeptLooks = std::vector<std::pair<Reference<css::beans::XPropertySet>, spreadsheet::FormatChange>>;
KeptLooks looksOf(LibreOfficeWorkbook& workbook, const Reference<css::table::XCellRange>& cells,
                  const std::optional<QString>& numberFormat) {
    KeptLooks kept;
    const Reference<css::container::XIndexAccess> runs(
        Reference<css::sheet::XCellFormatRangesSupplier>(cells, UNO_QUERY_THROW)->getCellFormatRanges(),
        UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < runs->getCount(); ++i) {
        const Reference<css::beans::XPropertySet> run(runs->getByIndex(i), UNO_QUERY_THROW);
        spreadsheet::FormatChange look = asChange(readCellFormat(run, workbook.numberFormats()));
        look.numberFormat = numberFormat;
        kept.emplace_back(run, std::move(look));
    }
    return kept;
}

}  // namespace

void applyHyperlinkCellStyle(LibreOfficeWorkbook& workbook, const Reference<css::table::XCellRange>& cells) {
    officeCall(QStringLiteral("应用超链接样式"), [&] {
        const Reference<css::container::XNameContainer> styles = cellStyles(workbook);
        rtl::OUString name = toOUString(QStringLiteral("超链接"));
        if (!styles->hasByName(name)) {
            name = "Hyperlink";
            if (!styles->hasByName(name) &&
                !makeCellStyle(workbook, name,
                               {{"CharUnderline", Any(css::awt::FontUnderline::SINGLE)},
                                {"CharColor", Any(kHyperlinkColor)}})) {
                // Without the style the cells take its look as their own.
                const Reference<css::beans::XPropertySet> properties(cells, UNO_QUERY_THROW);
                properties->setPropertyValue("CharUnderline", Any(css::awt::FontUnderline::SINGLE));
                properties->setPropertyValue("CharColor", Any(kHyperlinkColor));
                return;
            }
        }
        Reference<css::beans::XPropertySet>(cells, UNO_QUERY_THROW)->setPropertyValue("CellStyle", Any(name));
    });
}

void applyNamedCellStyle(LibreOfficeWorkbook& workbook, const Reference<css::table::XCellRange>& cells,
                         const QString& name) {
    const spreadsheet::BuiltInCellStyle* builtIn = spreadsheet::builtInCellStyle(name);
    const QString officeName = builtIn ? QString::fromUtf8(builtIn->officeName) : name;
    const std::optional<QString> styleFormat = builtIn && builtIn->numberFormat
                                                   ? std::optional(QString::fromUtf8(builtIn->numberFormat))
                                                   : std::nullopt;
    const sal_Int32 numberFormat = styleFormat ? workbook.numberFormats().key(*styleFormat) : 0;
    officeCall(QStringLiteral("应用单元格样式“%1”").arg(name), [&] {
        bool styled = cellStyles(workbook)->hasByName(toOUString(officeName));
        if (!styled && !builtIn)
            throw spreadsheet::SpreadsheetError(
                QStringLiteral("工作簿“%1”中没有单元格样式“%2”。").arg(workbook.name(), name));
        if (!styled)
            styled = makeCellStyle(workbook, toOUString(officeName), {{"NumberFormat", Any(numberFormat)}});
        if (!styled && !builtIn->numberFormatOnly)
            throw spreadsheet::SpreadsheetError(
                QStringLiteral("工作簿“%1”中有受保护的工作表，LibreOffice "
                               "不能添加单元格样式“%2”。请撤销工作表保护后重试。")
                    .arg(workbook.name(), name));
        // The office clears a cell's own formatting wherever the style or the default style below it sets
        // something, fonts included: a style of the number format alone gives the cells the rest back. Where
        // the style cannot be made, the cells take its number format as their own.
        KeptLooks kept;
        if (builtIn && builtIn->numberFormatOnly)
            kept = looksOf(workbook, cells, styled ? std::nullopt : styleFormat);
        else
            Reference<css::sheet::XSheetOperation>(cells, UNO_QUERY_THROW)
                ->clearContents(css::sheet::CellFlags::HARDATTR);
        if (styled)
            Reference<css::beans::XPropertySet>(cells, UNO_QUERY_THROW)
                ->setPropertyValue("CellStyle", Any(toOUString(officeName)));
        for (const auto& [run, look] : kept)
            writeFormatChange(run, look, workbook.numberFormats());
    });
}

}  // namespace libreoffice
