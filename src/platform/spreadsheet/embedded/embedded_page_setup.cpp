#include "platform/spreadsheet/embedded/embedded_page_setup.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/page_setup_xml.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

constexpr const char* kPrintArea = "_xlnm.Print_Area";
constexpr const char* kPrintTitles = "_xlnm.Print_Titles";
constexpr double kDefaultRowHeight = 15;
constexpr int kDigitPixels = 7;  // the widest digit of the default font, which column widths count in
constexpr double kPointsPerPixel = 0.75;

// "'a,b'!$A:$B,'a,b'!$1:$3" split at the commas that separate areas (not those inside a quoted name).
QStringList splitAreas(const QString& refersTo) {
    QStringList areas;
    QString current;
    bool quoted = false;
    for (const QChar ch : refersTo) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (ch == QLatin1Char(',') && !quoted) {
            areas.append(current);
            current.clear();
            continue;
        }
        current.append(ch);
    }
    areas.append(current);
    return areas;
}

bool isWholeRows(const RangeAddress& area) {
    return area.firstColumn == 1 && area.lastColumn == spreadsheet::kMaxColumns;
}

double defaultRowHeight(const model::Sheet& sheet) {
    pugi::xml_document document;
    const pugi::xml_node format = readPreservedElement(sheet, "sheetFormatPr", document);
    const std::optional<double> height = ooxml::parseNumber(format.attribute("defaultRowHeight").value());
    return height && *height > 0 ? *height : kDefaultRowHeight;
}

double widthToPoints(double characters) {
    return std::round(characters * kDigitPixels) * kPointsPerPixel;
}

// A column without a width of its own: the sheet's default width, or eight digits and the cell padding
// rounded up to whole 8-pixel steps, as the spreadsheet draws it.
double defaultColumnPoints(const model::Sheet& sheet) {
    pugi::xml_document document;
    const pugi::xml_node format = readPreservedElement(sheet, "sheetFormatPr", document);
    if (const auto width = ooxml::parseNumber(format.attribute("defaultColWidth").value()))
        return widthToPoints(*width);
    const int base =
        static_cast<int>(ooxml::parseInteger(format.attribute("baseColWidth").value()).value_or(8));
    const int pixels = (base * kDigitPixels + 5 + 7) / 8 * 8;
    return pixels * kPointsPerPixel;
}

std::vector<double> columnWidths(const model::Sheet& sheet, int first, int last) {
    const double standard = defaultColumnPoints(sheet);
    std::vector<double> widths(static_cast<std::size_t>(last - first + 1), standard);
    for (const model::ColumnSettings& entry : sheet.columns()) {
        for (int column = std::max(entry.first, first); column <= std::min(entry.last, last); ++column)
            widths[static_cast<std::size_t>(column - first)] =
                entry.hidden ? 0 : (entry.width > 0 ? widthToPoints(entry.width) : standard);
    }
    return widths;
}

double rowPoints(const model::Sheet& sheet, int row, double standard) {
    const model::RowSettings& settings = sheet.rowSettings(row);
    if (settings.hidden)
        return 0;
    return settings.height > 0 ? settings.height : standard;
}

}  // namespace

model::Sheet& EmbeddedPageSetup::sheet() const {
    model::Sheet* sheet = worksheet_.modelSheet();
    if (!sheet || !worksheet_.embeddedWorkbook().isOpen())
        throw SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return *sheet;
}

model::Workbook& EmbeddedPageSetup::book() const {
    return worksheet_.embeddedWorkbook().model();
}

void EmbeddedPageSetup::changed() {
    worksheet_.embeddedWorkbook().markChanged();
}

model::DefinedName* EmbeddedPageSetup::localName(const char* name) const {
    const int position = book().sheetIndex(&sheet());
    for (model::DefinedName& defined : book().names())
        if (defined.localSheet == position &&
            QString::fromStdString(defined.name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return &defined;
    return nullptr;
}

void EmbeddedPageSetup::setLocalName(const char* name, const std::string& refersTo) {
    if (model::DefinedName* existing = localName(name))
        existing->refersTo = refersTo;
    else
        book().names().push_back({name, refersTo, book().sheetIndex(&sheet()), false});
    changed();
}

void EmbeddedPageSetup::removeLocalName(const char* name) {
    if (const model::DefinedName* existing = localName(name)) {
        book().names().erase(book().names().begin() + (existing - book().names().data()));
        changed();
    }
}

std::optional<RangeAddress> EmbeddedPageSetup::printArea() const {
    const model::DefinedName* name = localName(kPrintArea);
    if (!name)
        return std::nullopt;
    const QString refersTo = QString::fromStdString(name->refersTo);
    const auto parsed = spreadsheet::parseA1Reference(refersTo);
    const QString sheetName = QString::fromStdString(sheet().name());
    if (!parsed || (!parsed->sheet.isEmpty() && parsed->sheet.compare(sheetName, Qt::CaseInsensitive) != 0))
        throw SpreadsheetError(
            QStringLiteral("工作表“%1”的打印区域“%2”不是本表上的一个区域，请重新设置打印区域。")
                .arg(sheetName, refersTo));
    return parsed->range;
}

void EmbeddedPageSetup::setPrintArea(const RangeAddress& area) {
    spreadsheet::checkOnSheet(area);
    const QString sheetName = QString::fromStdString(sheet().name());
    setLocalName(kPrintArea, spreadsheet::a1WithSheet(sheetName, area, true).toStdString());
}

void EmbeddedPageSetup::clearPrintArea() {
    (void)sheet();
    removeLocalName(kPrintArea);
}

std::optional<spreadsheet::TitleRows> EmbeddedPageSetup::titleRows() const {
    const model::DefinedName* name = localName(kPrintTitles);
    if (!name)
        return std::nullopt;
    for (const QString& area : splitAreas(QString::fromStdString(name->refersTo))) {
        const auto parsed = spreadsheet::parseA1Reference(area);
        if (parsed && isWholeRows(parsed->range))
            return spreadsheet::TitleRows{parsed->range.firstRow, parsed->range.lastRow};
    }
    return std::nullopt;
}

void EmbeddedPageSetup::setTitleRows(const spreadsheet::TitleRows& rows) {
    const QString sheetName = QString::fromStdString(sheet().name());
    if (rows.first < 1 || rows.last < rows.first || rows.last > spreadsheet::kMaxRows)
        throw SpreadsheetError(QStringLiteral("工作表“%1”的打印标题行 %2 到 %3 不在工作表上。")
                                   .arg(sheetName)
                                   .arg(rows.first)
                                   .arg(rows.last));
    const RangeAddress whole{rows.first, 1, rows.last, spreadsheet::kMaxColumns};
    QStringList areas;
    // Title columns share the name with the rows and stay as they are.
    if (const model::DefinedName* name = localName(kPrintTitles))
        for (const QString& area : splitAreas(QString::fromStdString(name->refersTo))) {
            const auto parsed = spreadsheet::parseA1Reference(area);
            if (!parsed || !isWholeRows(parsed->range))
                areas.append(area);
        }
    areas.append(spreadsheet::a1WithSheet(sheetName, whole, true));
    setLocalName(kPrintTitles, areas.join(QLatin1Char(',')).toStdString());
}

void EmbeddedPageSetup::clearTitleRows() {
    const model::DefinedName* name = localName(kPrintTitles);
    if (!name)
        return;
    QStringList kept;
    for (const QString& area : splitAreas(QString::fromStdString(name->refersTo))) {
        const auto parsed = spreadsheet::parseA1Reference(area);
        if (!parsed || !isWholeRows(parsed->range))
            kept.append(area);
    }
    if (kept.isEmpty())
        removeLocalName(kPrintTitles);
    else
        setLocalName(kPrintTitles, kept.join(QLatin1Char(',')).toStdString());
}

spreadsheet::PageLayout EmbeddedPageSetup::layout() const {
    return readPageLayout(sheet());
}

void EmbeddedPageSetup::setLayout(const spreadsheet::PageLayout& layout) {
    model::Sheet& target = sheet();
    spreadsheet::checkPageLayout(layout, QString::fromStdString(target.name()));
    writePageLayout(target, layout);
    changed();
}

std::vector<int> EmbeddedPageSetup::manualRowBreaks() const {
    return readManualRowBreaks(sheet());
}

void EmbeddedPageSetup::addRowBreak(int row) {
    model::Sheet& target = sheet();
    if (row < 2 || row > spreadsheet::kMaxRows)
        throw SpreadsheetError(QStringLiteral("不能在工作表“%1”的第 %2 行前插入分页符。")
                                   .arg(QString::fromStdString(target.name()))
                                   .arg(row));
    std::vector<int> rows = readManualRowBreaks(target);
    if (std::find(rows.begin(), rows.end(), row) != rows.end())
        return;
    rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
    writeManualRowBreaks(target, rows);
    changed();
}

void EmbeddedPageSetup::removeRowBreak(int row) {
    model::Sheet& target = sheet();
    std::vector<int> rows = readManualRowBreaks(target);
    const auto found = std::find(rows.begin(), rows.end(), row);
    if (found == rows.end())
        return;
    rows.erase(found);
    writeManualRowBreaks(target, rows);
    changed();
}

void EmbeddedPageSetup::clearRowBreaks() {
    model::Sheet& target = sheet();
    if (readManualRowBreaks(target).empty())
        return;
    writeManualRowBreaks(target, {});
    changed();
}

std::vector<int> EmbeddedPageSetup::horizontalPageBreaks() {
    const PagePlan plan = pagePlan();
    std::vector<int> breaks;
    for (const PrintedPage& page : plan.pages) {
        if (page.cells.firstColumn != plan.pages.front().cells.firstColumn)
            break;  // the rows repeat for every page across
        if (&page != &plan.pages.front())
            breaks.push_back(page.cells.firstRow);
    }
    return breaks;
}

PagePlan EmbeddedPageSetup::pagePlan() const {
    const model::Sheet& source = sheet();
    const spreadsheet::PageLayout pageLayout = readPageLayout(source);
    const model::UsedRange used = source.usedRange();
    std::optional<RangeAddress> area = printArea();
    if (!area) {
        if (used.isEmpty())
            return planPages(pageLayout, {}, {});
        area = RangeAddress{used.firstRow, used.firstColumn, used.lastRow, used.lastColumn};
    }
    // A print area of whole columns or whole rows prints as far as the used cells reach.
    if (area->lastRow == spreadsheet::kMaxRows)
        area->lastRow = std::max(area->firstRow, used.isEmpty() ? area->firstRow : used.lastRow);
    if (area->lastColumn == spreadsheet::kMaxColumns)
        area->lastColumn = std::max(area->firstColumn, used.isEmpty() ? area->firstColumn : used.lastColumn);
    const double standard = defaultRowHeight(source);
    PrintedRows rows;
    rows.first = area->firstRow;
    rows.last = area->lastRow;
    rows.heights.reserve(static_cast<std::size_t>(area->rows()));
    for (int row = rows.first; row <= rows.last; ++row)
        rows.heights.push_back(rowPoints(source, row, standard));
    rows.manualBreaks = readManualRowBreaks(source);
    rows.titleRows = titleRows();
    std::vector<double> titleHeights;
    if (rows.titleRows)
        for (int row = rows.titleRows->first; row <= rows.titleRows->last; ++row)
            titleHeights.push_back(rowPoints(source, row, standard));
    rows.titleHeight = std::accumulate(titleHeights.begin(), titleHeights.end(), 0.0);
    PrintedColumns columns{area->firstColumn, area->lastColumn,
                           columnWidths(source, area->firstColumn, area->lastColumn)};
    PagePlan plan = planPages(pageLayout, rows, columns);
    plan.titleRowHeights = std::move(titleHeights);
    return plan;
}

}  // namespace embedded
