#include "platform/spreadsheet/libreoffice/named_cell_styles.h"

#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/number_format_table.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

struct BuiltInStyle {
    const char* englishName;
    const char* localName;
    const char* officeName;  // the office's name of the style
    const char* numberFormat;
};

constexpr BuiltInStyle kBuiltInStyles[] = {
    {"Normal", "常规", "Default", nullptr},
    {"Comma", "千位分隔", "Comma", "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "},
};

const BuiltInStyle* builtInStyle(const QString& name) {
    for (const BuiltInStyle& style : kBuiltInStyles)
        if (name.compare(QLatin1String(style.englishName), Qt::CaseInsensitive) == 0 ||
            name == QString::fromUtf8(style.localName))
            return &style;
    return nullptr;
}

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
    const BuiltInStyle* builtIn = builtInStyle(name);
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
        Reference<css::sheet::XSheetOperation>(cells, UNO_QUERY_THROW)
            ->clearContents(css::sheet::CellFlags::HARDATTR);
        Reference<css::beans::XPropertySet>(cells, UNO_QUERY_THROW)
            ->setPropertyValue("CellStyle", Any(toOUString(officeName)));
    });
}

}  // namespace libreoffice
