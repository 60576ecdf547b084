/*
 * Translates between the spreadsheet's page setup, in points and rows counted from 1, and the
 * office's, in hundredths of a millimetre and positions counted from 0. Print area, title rows and
 * row breaks are read from and written to the sheet itself, while layout() and setLayout() work on
 * its page style. Reading takes the style as it is, but writing goes through ownPageStyle(), which
 * may first give the sheet a copy. Office work runs inside officeCall() with a description built
 * by action(), and range checks on arguments come before it.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_page_setup.h"

#include <com/sun/star/beans/PropertyAttribute.hpp>
#include <com/sun/star/beans/PropertyVetoException.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>

#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/common/paper_sizes.h"
#include "platform/spreadsheet/libreoffice/header_footer_fields.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/range.h"

namespace libreoffice {
namespace {

using css::beans::XPropertySet;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// The office measures pages in hundredths of a millimetre.
double toPoints(sal_Int32 hundredthsOfMillimetre) {
    // Rounded to two decimals so that 1270 reads as 36 and 1000 as 28.35. The error stays under
    // half a hundredth of a millimetre, so toHundredths() returns the same number the office held.
    return std::round(hundredthsOfMillimetre * 72.0 / 2540.0 * 100) / 100;
}
sal_Int32 toHundredths(double points) {
    // Rounds to the nearest unit instead of cutting off: 595 points are 20990.28 and become 20990.
    return static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0));
}

// T must be a type the property's value can be extracted to. On a mismatch the extraction fails
// quietly and the result is the zero value: 0, false or an empty string.
template <typename T>
T property(const Reference<XPropertySet>& set, const char* name) {
    T value{};
    set->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return value;
}

void setProperty(const Reference<XPropertySet>& set, const char* name, const Any& value) {
    set->setPropertyValue(rtl::OUString::createFromAscii(name), value);
}

// Shifts each bound by one and puts rows before columns, the order of RangeAddress. B2:D10 is held
// by the office as columns 1 to 3 and rows 1 to 9 and becomes {2, 2, 10, 4}.
RangeAddress fromOffice(const css::table::CellRangeAddress& area) {
    return {area.StartRow + 1, area.StartColumn + 1, area.EndRow + 1, area.EndColumn + 1};
}

// The reverse of fromOffice(), with columns before rows again. The sheet index counts from 0 here,
// so callers pass the sheet's own index less 1.
css::table::CellRangeAddress toOffice(const RangeAddress& area, int sheetIndex) {
    return {static_cast<sal_Int16>(sheetIndex), area.firstColumn - 1, area.firstRow - 1, area.lastColumn - 1,
            area.lastRow - 1};
}

Reference<css::sheet::XPrintAreas> printAreas(const LibreOfficeWorksheet& sheet) {
    return {sheet.officeWorkbook().officeSheet(sheet.name()), UNO_QUERY_THROW};
}

// The name is a separate argument because ownPageStyle() also looks at the other sheets of the
// workbook.
Reference<XPropertySet> sheetProperties(const LibreOfficeWorksheet& sheet, const QString& name) {
    return {sheet.officeWorkbook().officeSheet(name), UNO_QUERY_THROW};
}

Reference<css::container::XNameContainer> pageStyles(const LibreOfficeWorkbook& workbook) {
    const Reference<css::style::XStyleFamiliesSupplier> supplier(workbook.model(), UNO_QUERY_THROW);
    return {supplier->getStyleFamilies()->getByName("PageStyles"), UNO_QUERY_THROW};
}

// Every property the new style can take, copied from the old one. Properties the office hands out but
// will not take back (those that hang on a switch that is off) keep the new style's defaults, deliberately.
void copyStyle(const Reference<XPropertySet>& from, const Reference<XPropertySet>& to) {
    for (const css::beans::Property& each : from->getPropertySetInfo()->getProperties()) {
        // Read-only properties are skipped up front. The three exceptions below are swallowed one
        // property at a time, so one refusal does not stop the rest of the copy; any other
        // exception ends it.
        if (each.Attributes & css::beans::PropertyAttribute::READONLY)
            continue;
        try {
            to->setPropertyValue(each.Name, from->getPropertyValue(each.Name));
        } catch (const css::beans::UnknownPropertyException&) {
        } catch (const css::beans::PropertyVetoException&) {
        } catch (const css::lang::IllegalArgumentException&) {
        }
    }
}

// The office keeps the header inside the top margin: its top margin is the spreadsheet's header margin and
// the header's height reaches down to where the spreadsheet's top margin begins.
void writeBand(const Reference<XPropertySet>& style, bool header, bool on, double outerMargin,
               double bandMargin) {
    const char* isOn = header ? "HeaderIsOn" : "FooterIsOn";
    const char* margin = header ? "TopMargin" : "BottomMargin";
    setProperty(style, isOn, Any(on));
    // With the band off there is no height to add, so the page margin alone carries the full outer
    // margin and the band margin is not stored.
    if (!on) {
        setProperty(style, margin, Any(toHundredths(outerMargin)));
        return;
    }
    // For a top margin of 72 points and a header margin of 36, the height is 36 points or 1270
    // hundredths. The floor of 100, one millimetre, covers a band margin equal to or larger than
    // the outer one, which would give a zero or negative height; the outer margin then reads back
    // larger than was asked.
    const sal_Int32 height = std::max<sal_Int32>(toHundredths(outerMargin - bandMargin), 100);
    setProperty(style, margin, Any(toHundredths(bandMargin)));
    // A fixed height keeps long header text from growing the band and pushing the body down, which
    // would break the margin sum.
    setProperty(style, header ? "HeaderIsDynamicHeight" : "FooterIsDynamicHeight", Any(false));
    // Sharing makes left and right pages show the same content, which is why only the right page's
    // content is read and written elsewhere.
    setProperty(style, header ? "HeaderIsShared" : "FooterIsShared", Any(true));
    // The gap to the body lies inside the band's height, so half of the height leaves the other
    // half for text: 635 of 1270.
    setProperty(style, header ? "HeaderBodyDistance" : "FooterBodyDistance", Any(height / 2));
    setProperty(style, header ? "HeaderHeight" : "FooterHeight", Any(height));
}

// The inverse of writeBand(): a margin of 1270 and a height of 1270 give a band margin of 36
// points and an outer margin of 72. The band margin is also an input, as its value on entry is
// used when the band is off.
void readBand(const Reference<XPropertySet>& style, bool header, double& outerMargin, double& bandMargin) {
    const sal_Int32 margin = property<sal_Int32>(style, header ? "TopMargin" : "BottomMargin");
    if (!property<bool>(style, header ? "HeaderIsOn" : "FooterIsOn")) {
        outerMargin = toPoints(margin);
        // The office holds no band margin in this case, so the caller's value stays, capped so
        // that it never exceeds the outer margin.
        bandMargin = std::min(bandMargin, outerMargin);
        return;
    }
    bandMargin = toPoints(margin);
    outerMargin = toPoints(margin + property<sal_Int32>(style, header ? "HeaderHeight" : "FooterHeight"));
}

// The band must already be switched on, which setLayout() ensures by calling writeBand() first.
void writeContent(const Reference<XPropertySet>& style, const char* name,
                  const spreadsheet::HeaderFooterText& text,
                  const Reference<css::lang::XMultiServiceFactory>& factory) {
    const Reference<css::sheet::XHeaderFooterContent> content(
        style->getPropertyValue(rtl::OUString::createFromAscii(name)), UNO_QUERY_THROW);
    writeHeaderFooterCodes(content->getLeftText(), text.left, factory);
    writeHeaderFooterCodes(content->getCenterText(), text.center, factory);
    writeHeaderFooterCodes(content->getRightText(), text.right, factory);
    // The content object handed out is a working copy; the texts reach the page style only when it
    // is set back as the property's value.
    setProperty(style, name, Any(content));
}

spreadsheet::HeaderFooterText readContent(const Reference<XPropertySet>& style, const char* name) {
    const Reference<css::sheet::XHeaderFooterContent> content(
        style->getPropertyValue(rtl::OUString::createFromAscii(name)), UNO_QUERY_THROW);
    return {readHeaderFooterCodes(content->getLeftText()), readHeaderFooterCodes(content->getCenterText()),
            readHeaderFooterCodes(content->getRightText())};
}

// The rows that begin a page, manual and automatic, laid out afresh by the office. The interface is marked
// deprecated, yet it is the only one through which the office lays out and reports its automatic breaks.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
css::uno::Sequence<css::sheet::TablePageBreakData> rowPageBreaks(const LibreOfficeWorksheet& sheet) {
    const Reference<css::sheet::XSheetPageBreak> breaks(sheet.officeWorkbook().officeSheet(sheet.name()),
                                                        UNO_QUERY_THROW);
    return breaks->getRowPageBreaks();
}
#pragma GCC diagnostic pop

}  // namespace

// The verb goes in front, so "读取" yields a phrase for reading the page setup of the named sheet.
// Both values are filled in at once, so a "%1" in a sheet name is left as it stands.
QString LibreOfficePageSetup::action(const QString& what) const {
    return QStringLiteral("%1工作表“%2”的页面设置").arg(what, sheet_.name());
}

// For reading only: the style may be shared, and writing to it would change the other sheets that
// use it.
Reference<XPropertySet> LibreOfficePageSetup::pageStyle() const {
    const rtl::OUString name = property<rtl::OUString>(sheetProperties(sheet_, sheet_.name()), "PageStyle");
    return {pageStyles(sheet_.officeWorkbook())->getByName(name), UNO_QUERY_THROW};
}

Reference<XPropertySet> LibreOfficePageSetup::ownPageStyle() {
    LibreOfficeWorkbook& workbook = sheet_.officeWorkbook();
    const Reference<XPropertySet> own = sheetProperties(sheet_, sheet_.name());
    const rtl::OUString current = property<rtl::OUString>(own, "PageStyle");
    // The count includes this sheet, so 1 means that nobody else uses the style and it can be
    // changed in place.
    int users = 0;
    for (const QString& other : workbook.sheetNames())
        if (property<rtl::OUString>(sheetProperties(sheet_, other), "PageStyle") == current)
            ++users;
    const Reference<css::container::XNameContainer> styles = pageStyles(workbook);
    if (users <= 1)
        return {styles->getByName(current), UNO_QUERY_THROW};
    QString name = QStringLiteral("PageStyle_%1").arg(sheet_.name());
    // Style names must be unique in the family. For a sheet named A the tries are PageStyle_A,
    // PageStyle_A_2, PageStyle_A_3 and so on until one is free.
    for (int n = 2; styles->hasByName(toOUString(name)); ++n)
        name = QStringLiteral("PageStyle_%1_%2").arg(sheet_.name()).arg(n);
    const Reference<css::lang::XMultiServiceFactory> factory(workbook.model(), UNO_QUERY_THROW);
    const Reference<XPropertySet> style(factory->createInstance("com.sun.star.style.PageStyle"),
                                        UNO_QUERY_THROW);
    // The order matters: the style joins the document's family before its properties are set, and
    // the sheet is switched to it only after the copy. If copying throws, the sheet still uses its
    // old style.
    styles->insertByName(toOUString(name), Any(style));
    copyStyle(Reference<XPropertySet>(styles->getByName(current), UNO_QUERY_THROW), style);
    setProperty(own, "PageStyle", Any(toOUString(name)));
    return style;
}

// Empty when the sheet has no print area. Several areas cannot be expressed as one range, so they
// raise an error instead of being cut to the first.
std::optional<RangeAddress> LibreOfficePageSetup::printArea() const {
    return officeCall(action(QStringLiteral("读取")), [&]() -> std::optional<RangeAddress> {
        const auto areas = printAreas(sheet_)->getPrintAreas();
        if (areas.getLength() == 0)
            return std::nullopt;
        if (areas.getLength() > 1)
            throw SpreadsheetError(QStringLiteral("工作表“%1”的打印区域由多个区域组成，请重新设置打印区域。")
                                       .arg(sheet_.name()));
        return fromOffice(areas[0]);
    });
}

void LibreOfficePageSetup::setPrintArea(const RangeAddress& area) {
    spreadsheet::checkOnSheet(area);
    officeCall(action(QStringLiteral("设置")), [&] {
        const css::table::CellRangeAddress officeArea = toOffice(area, sheet_.index() - 1);
        printAreas(sheet_)->setPrintAreas(css::uno::Sequence<css::table::CellRangeAddress>(&officeArea, 1));
    });
}

void LibreOfficePageSetup::clearPrintArea() {
    officeCall(action(QStringLiteral("设置")), [&] {
        // An empty sequence removes the areas, which printArea() then reports as none.
        printAreas(sheet_)->setPrintAreas(css::uno::Sequence<css::table::CellRangeAddress>());
    });
}

std::optional<spreadsheet::TitleRows> LibreOfficePageSetup::titleRows() const {
    return officeCall(action(QStringLiteral("读取")), [&]() -> std::optional<spreadsheet::TitleRows> {
        const Reference<css::sheet::XPrintAreas> areas = printAreas(sheet_);
        // The switch decides, not the stored rows, because clearTitleRows() turns only the switch
        // off.
        if (!areas->getPrintTitleRows())
            return std::nullopt;
        const css::table::CellRangeAddress rows = areas->getTitleRows();
        return spreadsheet::TitleRows{rows.StartRow + 1, rows.EndRow + 1};
    });
}

void LibreOfficePageSetup::setTitleRows(const spreadsheet::TitleRows& rows) {
    if (rows.first < 1 || rows.last < rows.first || rows.last > spreadsheet::kMaxRows)
        throw SpreadsheetError(QStringLiteral("工作表“%1”的打印标题行 %2 到 %3 不在工作表上。")
                                   .arg(sheet_.name())
                                   .arg(rows.first)
                                   .arg(rows.last));
    officeCall(action(QStringLiteral("设置")), [&] {
        const Reference<css::sheet::XPrintAreas> areas = printAreas(sheet_);
        // Title rows are given as a range across all columns; only its rows are read back by
        // titleRows().
        const RangeAddress whole{rows.first, 1, rows.last, spreadsheet::kMaxColumns};
        areas->setTitleRows(toOffice(whole, sheet_.index() - 1));
        // Setting the rows is not relied on to turn the repetition on; without the switch
        // titleRows() would report none.
        areas->setPrintTitleRows(true);
    });
}

void LibreOfficePageSetup::clearTitleRows() {
    officeCall(action(QStringLiteral("设置")), [&] { printAreas(sheet_)->setPrintTitleRows(false); });
}

// Builds the layout from the style in use without changing it. Fields the style cannot supply,
// such as the header text when the header is off, keep the defaults of PageLayout.
spreadsheet::PageLayout LibreOfficePageSetup::layout() const {
    return officeCall(action(QStringLiteral("读取")), [&] {
        const Reference<XPropertySet> style = pageStyle();
        spreadsheet::PageLayout layout;
        const bool landscape = property<bool>(style, "IsLandscape");
        layout.orientation =
            landscape ? spreadsheet::PageOrientation::Landscape : spreadsheet::PageOrientation::Portrait;
        const spreadsheet::PaperDimensions paper{toPoints(property<sal_Int32>(style, "Width")),
                                                 toPoints(property<sal_Int32>(style, "Height"))};
        // Paper that matches no known size is reported as 0.
        layout.paperSize = spreadsheet::paperSizeNumber(paper).value_or(0);
        const int wide = property<sal_Int16>(style, "ScaleToPagesX");
        const int tall = property<sal_Int16>(style, "ScaleToPagesY");
        // One direction is enough to count as fitting; a 0 in the other is passed on as it is. The
        // zoom is read in either case.
        if (wide > 0 || tall > 0)
            layout.fitToPages = spreadsheet::FitToPages{wide, tall};
        layout.zoom = property<sal_Int16>(style, "PageScale");
        layout.margins.left = toPoints(property<sal_Int32>(style, "LeftMargin"));
        layout.margins.right = toPoints(property<sal_Int32>(style, "RightMargin"));
        readBand(style, true, layout.margins.top, layout.margins.header);
        readBand(style, false, layout.margins.bottom, layout.margins.footer);
        layout.centerHorizontally = property<bool>(style, "CenterHorizontally");
        layout.centerVertically = property<bool>(style, "CenterVertically");
        if (property<bool>(style, "HeaderIsOn"))
            layout.header = readContent(style, "RightPageHeaderContent");
        if (property<bool>(style, "FooterIsOn"))
            layout.footer = readContent(style, "RightPageFooterContent");
        return layout;
    });
}

// The layout is checked before ownPageStyle() runs, so a refused layout does not leave a new style
// behind.
void LibreOfficePageSetup::setLayout(const spreadsheet::PageLayout& layout) {
    spreadsheet::checkPageLayout(layout, sheet_.name());
    officeCall(action(QStringLiteral("设置")), [&] {
        const Reference<XPropertySet> style = ownPageStyle();
        const bool landscape = layout.orientation == spreadsheet::PageOrientation::Landscape;
        // The current size is the fallback: when no dimensions are found for the paper number, the
        // paper stays as it is and is only turned if needed.
        sal_Int32 width = property<sal_Int32>(style, "Width");
        sal_Int32 height = property<sal_Int32>(style, "Height");
        if (const auto paper = spreadsheet::paperDimensions(layout.paperSize)) {
            width = toHundredths(paper->width);
            height = toHundredths(paper->height);
        }
        // Swaps only when the shape disagrees with the orientation. A size of 20990 by 29704 is
        // swapped for landscape and left for portrait, so setting the same layout twice does not
        // turn the page back.
        if ((width > height) != landscape)
            std::swap(width, height);
        setProperty(style, "IsLandscape", Any(landscape));
        setProperty(style, "Width", Any(width));
        setProperty(style, "Height", Any(height));
        if (layout.fitToPages) {
            setProperty(style, "ScaleToPagesX", Any(static_cast<sal_Int16>(layout.fitToPages->wide)));
            setProperty(style, "ScaleToPagesY", Any(static_cast<sal_Int16>(layout.fitToPages->tall)));
        } else {
            // The page counts must be zeroed, or layout() would go on reporting the old fit
            // instead of the zoom.
            setProperty(style, "ScaleToPagesX", Any(sal_Int16(0)));
            setProperty(style, "ScaleToPagesY", Any(sal_Int16(0)));
            setProperty(style, "ScaleToPages", Any(sal_Int16(0)));
            setProperty(style, "PageScale", Any(static_cast<sal_Int16>(layout.zoom)));
        }
        setProperty(style, "LeftMargin", Any(toHundredths(layout.margins.left)));
        setProperty(style, "RightMargin", Any(toHundredths(layout.margins.right)));
        // An empty text switches the band off. The bands are set up here, ahead of writeContent()
        // below, because the content belongs to a band that is on.
        writeBand(style, true, !layout.header.isEmpty(), layout.margins.top, layout.margins.header);
        writeBand(style, false, !layout.footer.isEmpty(), layout.margins.bottom, layout.margins.footer);
        setProperty(style, "CenterHorizontally", Any(layout.centerHorizontally));
        setProperty(style, "CenterVertically", Any(layout.centerVertically));
        const Reference<css::lang::XMultiServiceFactory> factory(sheet_.officeWorkbook().model(),
                                                                 UNO_QUERY_THROW);
        if (!layout.header.isEmpty())
            writeContent(style, "RightPageHeaderContent", layout.header, factory);
        if (!layout.footer.isEmpty())
            writeContent(style, "RightPageFooterContent", layout.footer, factory);
    });
}

std::vector<int> LibreOfficePageSetup::manualRowBreaks() const {
    return officeCall(action(QStringLiteral("读取")), [&] {
        const Reference<css::sheet::XSheetPageBreak> breaks(
            sheet_.officeWorkbook().officeSheet(sheet_.name()), UNO_QUERY_THROW);
        std::vector<int> rows;
        // Position is the row counted from 0 that begins the page, so 9 becomes row 10. Automatic
        // breaks are left out, and so is position 0, since no break can stand before the first
        // row.
        for (const css::sheet::TablePageBreakData& each : rowPageBreaks(sheet_))
            if (each.ManualBreak && each.Position > 0)
                rows.push_back(each.Position + 1);
        std::sort(rows.begin(), rows.end());
        return rows;
    });
}

// Row counts from 1 and is not checked here; callers pass 2 or more. It sets a flag on the row
// itself, so repeating a call changes nothing further.
void LibreOfficePageSetup::setRowStartsPage(int row, bool starts) {
    officeCall(action(QStringLiteral("设置")), [&] {
        const Reference<css::table::XColumnRowRange> range(sheet_.officeWorkbook().officeSheet(sheet_.name()),
                                                           UNO_QUERY_THROW);
        const Reference<XPropertySet> officeRow(range->getRows()->getByIndex(row - 1), UNO_QUERY_THROW);
        setProperty(officeRow, "IsStartOfNewPage", Any(starts));
    });
}

void LibreOfficePageSetup::addRowBreak(int row) {
    if (row < 2 || row > spreadsheet::kMaxRows)
        throw SpreadsheetError(
            QStringLiteral("不能在工作表“%1”的第 %2 行前插入分页符。").arg(sheet_.name()).arg(row));
    setRowStartsPage(row, true);
}

// A row that cannot carry a break has none to remove, so it is ignored, whereas addRowBreak()
// throws for it.
void LibreOfficePageSetup::removeRowBreak(int row) {
    if (row < 2 || row > spreadsheet::kMaxRows)
        return;
    setRowStartsPage(row, false);
}

void LibreOfficePageSetup::clearRowBreaks() {
    // The list is taken once before any flag changes, so clearing one break and the new page flow
    // that follows cannot disturb the loop.
    for (const int row : manualRowBreaks())
        setRowStartsPage(row, false);
}

std::vector<int> LibreOfficePageSetup::horizontalPageBreaks() {
    // Without a print area the used range stands in for it. A print area of several parts makes
    // printArea() throw, and that error passes through.
    std::optional<RangeAddress> area = printArea();
    if (!area)
        area = sheet_.usedRange().address();
    return officeCall(action(QStringLiteral("读取")), [&] {
        const Reference<css::sheet::XSheetPageBreak> breaks(
            sheet_.officeWorkbook().officeSheet(sheet_.name()), UNO_QUERY_THROW);
        std::vector<int> rows;
        for (const css::sheet::TablePageBreakData& each : rowPageBreaks(sheet_)) {
            const int row = each.Position + 1;
            // A break before the area's first row divides nothing within it. For rows 1 to 100,
            // positions 0, 45 and 90 give rows 46 and 91.
            if (row > area->firstRow && row <= area->lastRow)
                rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        // unique() drops only neighbouring duplicates, so the sort has to come first.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    });
}

}  // namespace libreoffice
