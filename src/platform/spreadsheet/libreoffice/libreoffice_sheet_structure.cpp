/*
 * Reads and changes the rows and columns of one office sheet: inserting, deleting, sizes,
 * visibility and row groups. Line numbers arrive counted from 1 with both ends included, are
 * checked against the sheet's limits, and turn to counting from 0 where an office range or address
 * is built. A method that changes the office's sheet first asks the worksheet for permission and
 * holds the returned lift in a local until its office call has ended. The sheet is looked up by
 * name for each operation, so no office range is kept between calls.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_structure.h"

#include <cmath>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XSheetOutline.hpp>
#include <com/sun/star/table/TableOrientation.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SpreadsheetError;

// An inch is 2540 hundredths of a millimetre and 72 points, so a point is about 35.28 of the
// office's units.
constexpr double kHundredthMillimetresPerPoint = 2540.0 / 72.0;
// A column of w characters of the default font is w * 7 + 5 pixels wide at 96 pixels an inch.
constexpr double kHundredthMillimetresPerPixel = 2540.0 / 96.0;

// Callers that hold a first and a last line pass last - first + 1 as the count, so a reversed pair
// is refused too: rows 5 to 3 give a count of -1. The message names the last line as first + count
// - 1, and what is the word for row or column that it starts with.
void checkLines(int first, int count, int limit, const char* what) {
    if (first < 1 || count < 1 || first + count - 1 > limit)
        throw SpreadsheetError(QStringLiteral("%1 %2 至 %3 超出工作表的范围。")
                                   .arg(QString::fromUtf8(what))
                                   .arg(first)
                                   .arg(first + count - 1));
}

// Sizes and visibility are properties of a range's row or column collection, not of its cells.
// UNO_QUERY_THROW raises an exception where an interface is missing instead of giving an empty
// reference, so callers use the result unchecked and call this inside an officeCall.
Reference<css::beans::XPropertySet> propertiesOf(const Reference<css::table::XCellRange>& range, bool rows) {
    const Reference<css::table::XColumnRowRange> lines(range, UNO_QUERY_THROW);
    return rows ? Reference<css::beans::XPropertySet>(lines->getRows(), UNO_QUERY_THROW)
                : Reference<css::beans::XPropertySet>(lines->getColumns(), UNO_QUERY_THROW);
}

}  // namespace

// The range is one column wide, which is enough because callers go on to its rows collection, and
// that stands for whole rows. The office takes column, row, column, row from 0: rows 3 to 5 become
// 0, 2, 0, 4.
Reference<css::table::XCellRange> LibreOfficeSheetStructure::rows(int first, int last) const {
    checkLines(first, last - first + 1, spreadsheet::kMaxRows, "行");
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    return officeCall(QStringLiteral("读取工作表“%1”的行").arg(sheet_.name()),
                      [&] { return sheet->getCellRangeByPosition(0, first - 1, 0, last - 1); });
}

// The mirror of rows(): a range one row high whose columns collection stands for whole columns.
// Columns 3 to 5 become 2, 0, 4, 0.
Reference<css::table::XCellRange> LibreOfficeSheetStructure::columns(int first, int last) const {
    checkLines(first, last - first + 1, spreadsheet::kMaxColumns, "列");
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    return officeCall(QStringLiteral("读取工作表“%1”的列").arg(sheet_.name()),
                      [&] { return sheet->getCellRangeByPosition(first - 1, 0, last - 1, 0); });
}

void LibreOfficeSheetStructure::insertRows(int at, int count) {
    checkLines(at, count, spreadsheet::kMaxRows, "行");
    // Content at the bottom of the sheet must still fit after moving down. With the last used row
    // 10 short of the limit, 10 new rows pass and 11 are refused.
    if (sheet_.lastUsedRow() + count > spreadsheet::kMaxRows)
        throw SpreadsheetError(QStringLiteral("不能在工作表“%1”中插入 %2 行：已有的内容会被挤出工作表。")
                                   .arg(sheet_.name())
                                   .arg(count));
    // One row is enough as an anchor: insertByIndex counts from the start of this range, so index
    // 0 puts the new rows before row at, and the old row at moves down by count.
    const Reference<css::table::XCellRange> range = rows(at, at);
    // Permission is asked for the rows that will be new, over the full width. The lift must stay a
    // named local, since a temporary would end here and the protection would be back before the
    // insertion.
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::InsertRows,
                                                  {at, 1, at + count - 1, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("在工作表“%1”中插入行").arg(sheet_.name()), [&] {
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getRows()->insertByIndex(0, count);
    });
}

// rows() does the checking: a count of 0 makes the last row lie before the first and is refused.
// Removal starts at index 0 of the fetched range, so 3 rows from row 4 are rows 4 to 6, removed as
// the first 3 of that range.
void LibreOfficeSheetStructure::deleteRows(int first, int count) {
    const Reference<css::table::XCellRange> range = rows(first, first + count - 1);
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::DeleteRows,
                                                  {first, 1, first + count - 1, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("删除工作表“%1”的行").arg(sheet_.name()), [&] {
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getRows()->removeByIndex(0, count);
    });
}

// Anchored like insertRows, with index 0 of the one-column range being column at.
void LibreOfficeSheetStructure::insertColumns(int at, int count) {
    const Reference<css::table::XCellRange> range = columns(at, at);
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::InsertColumns,
                                                  {1, at, spreadsheet::kMaxRows, at + count - 1});
    officeCall(QStringLiteral("在工作表“%1”中插入列").arg(sheet_.name()), [&] {
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getColumns()->insertByIndex(0, count);
        // The office carries the left column's formats into the new ones but not its width, which the
        // spreadsheet carries too.
        if (at > 1) {
            // The left neighbour keeps its number through the insertion, so its width can be read
            // afterwards. Inserting 2 columns at 3 copies the width of column 2 to columns 3 and
            // 4; at column 1 there is no neighbour to copy from.
            const Any width = propertiesOf(columns(at - 1, at - 1), false)->getPropertyValue("Width");
            propertiesOf(columns(at, at + count - 1), false)->setPropertyValue("Width", width);
        }
    });
}

// Works as deleteRows does: columns() refuses a bad span before permission is asked, and the
// removal index is relative to the fetched range.
void LibreOfficeSheetStructure::deleteColumns(int first, int count) {
    const Reference<css::table::XCellRange> range = columns(first, first + count - 1);
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::DeleteColumns,
                                                  {1, first, spreadsheet::kMaxRows, first + count - 1});
    officeCall(QStringLiteral("删除工作表“%1”的列").arg(sheet_.name()), [&] {
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getColumns()->removeByIndex(0, count);
    });
}

// Answers in points, with 0 for a row that sizes itself, which is the same 0 that setRowHeight
// takes to switch automatic height on.
double LibreOfficeSheetStructure::rowHeight(int row) const {
    const Reference<css::table::XCellRange> range = rows(row, row);
    return officeCall(QStringLiteral("读取工作表“%1”的行高").arg(sheet_.name()), [&] {
        const Reference<css::beans::XPropertySet> properties = propertiesOf(range, true);
        if (properties->getPropertyValue("OptimalHeight").get<bool>())
            return 0.0;  // the office sizes the row itself: the sheet's default
        // Rounding to quarters takes out what the whole office units lost: 15 points are stored as
        // 529, which reads as 14.995 and comes back as 15.
        const double points =
            properties->getPropertyValue("Height").get<sal_Int32>() / kHundredthMillimetresPerPoint;
        return std::round(points * 4) / 4;  // the spreadsheet keeps heights in quarter points
    });
}

// A height of 0 does not hide the rows but hands their height back to the office. Any other height
// is written in whole office units, 15 points as 529. The limits are checked before the sheet is
// touched.
void LibreOfficeSheetStructure::setRowHeight(int first, int last, double points) {
    if (points < 0 || points > 409)
        throw SpreadsheetError(QStringLiteral("行高 %1 磅无效：行高在 0 到 409 磅之间。").arg(points));
    const Reference<css::table::XCellRange> range = rows(first, last);
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::FormatRows, {first, 1, last, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("设置工作表“%1”的行高").arg(sheet_.name()), [&] {
        const Reference<css::beans::XPropertySet> properties = propertiesOf(range, true);
        if (points <= 0)
            properties->setPropertyValue("OptimalHeight", Any(true));
        else
            properties->setPropertyValue(
                "Height", Any(static_cast<sal_Int32>(std::lround(points * kHundredthMillimetresPerPoint))));
    });
}

// Reverses the formula of setColumnWidth. A width of 1694 is about 64.03 pixels; less 5 and
// divided by 7 this gives 8.43 characters after rounding to hundredths.
double LibreOfficeSheetStructure::columnWidth(int column) const {
    const Reference<css::table::XCellRange> range = columns(column, column);
    return officeCall(QStringLiteral("读取工作表“%1”的列宽").arg(sheet_.name()), [&] {
        const sal_Int32 width = propertiesOf(range, false)->getPropertyValue("Width").get<sal_Int32>();
        const double characters = (width / kHundredthMillimetresPerPixel - 5) / 7;
        // A column narrower than the 5 pixels of padding would come out negative and reads as 0.
        // The standard width has no mark of its own: a column set with 0 reads back as 8.43.
        return std::max(0.0, std::round(characters * 100) / 100);
    });
}

// The width is turned to pixels and then to office units: 8.43 characters are 64.01 pixels and are
// written as 1694.
void LibreOfficeSheetStructure::setColumnWidth(int first, int last, double characters) {
    if (characters < 0 || characters > 255)
        throw SpreadsheetError(QStringLiteral("列宽 %1 无效：列宽在 0 到 255 个字符之间。").arg(characters));
    const Reference<css::table::XCellRange> range = columns(first, last);
    // 0 is the sheet's standard width, 8.43 characters.
    const double width = characters <= 0 ? 8.43 : characters;
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::FormatColumns, {1, first, spreadsheet::kMaxRows, last});
    officeCall(QStringLiteral("设置工作表“%1”的列宽").arg(sheet_.name()), [&] {
        propertiesOf(range, false)
            ->setPropertyValue(
                "Width",
                Any(static_cast<sal_Int32>(std::lround((width * 7 + 5) * kHundredthMillimetresPerPixel))));
    });
}

bool LibreOfficeSheetStructure::isRowHidden(int row) const {
    const Reference<css::table::XCellRange> range = rows(row, row);
    return officeCall(QStringLiteral("读取工作表“%1”的行").arg(sheet_.name()),
                      [&] { return !propertiesOf(range, true)->getPropertyValue("IsVisible").get<bool>(); });
}

// One property write covers all rows from first to last. Hiding counts as formatting for the
// protection, so it asks for the same permission as a height.
void LibreOfficeSheetStructure::setRowsHidden(int first, int last, bool hidden) {
    const Reference<css::table::XCellRange> range = rows(first, last);
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::FormatRows, {first, 1, last, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("隐藏或显示工作表“%1”的行").arg(sheet_.name()),
               [&] { propertiesOf(range, true)->setPropertyValue("IsVisible", Any(!hidden)); });
}

bool LibreOfficeSheetStructure::isColumnHidden(int column) const {
    const Reference<css::table::XCellRange> range = columns(column, column);
    return officeCall(QStringLiteral("读取工作表“%1”的列").arg(sheet_.name()),
                      [&] { return !propertiesOf(range, false)->getPropertyValue("IsVisible").get<bool>(); });
}

// Only visibility is written and the width property is left alone. The permission is the one
// setColumnWidth asks for.
void LibreOfficeSheetStructure::setColumnsHidden(int first, int last, bool hidden) {
    const Reference<css::table::XCellRange> range = columns(first, last);
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::FormatColumns, {1, first, spreadsheet::kMaxRows, last});
    officeCall(QStringLiteral("隐藏或显示工作表“%1”的列").arg(sheet_.name()),
               [&] { propertiesOf(range, false)->setPropertyValue("IsVisible", Any(!hidden)); });
}

// This never returns a level. The range is fetched for its checks alone, so a row outside the
// sheet or a sheet that is gone is reported as such before the refusal.
int LibreOfficeSheetStructure::rowOutlineLevel(int row) const {
    rows(row, row);
    throw SpreadsheetError(
        QStringLiteral("LibreOffice 不提供读取行分级显示级别的接口（工作表“%1”第 %2 行）。")
            .arg(sheet_.name())
            .arg(row));
}

// The rows are checked directly because the outline interface belongs to the sheet and takes an
// address, not a range object.
void LibreOfficeSheetStructure::groupRows(int first, int last) {
    checkLines(first, last - first + 1, spreadsheet::kMaxRows, "行");
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, {first, 1, last, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("组合工作表“%1”的行").arg(sheet_.name()), [&] {
        // The address counts from 0, so rows 3 to 5 become start row 2 and end row 4. The
        // orientation says that rows are grouped, so a single column is enough.
        const css::table::CellRangeAddress lines(0, 0, first - 1, 0, last - 1);
        Reference<css::sheet::XSheetOutline>(sheet, UNO_QUERY_THROW)
            ->group(lines, css::table::TableOrientation_ROWS);
    });
}

// Takes the same steps and the same permission as groupRows, with the address built alike, so the
// same first and last name the same rows in both.
void LibreOfficeSheetStructure::ungroupRows(int first, int last) {
    checkLines(first, last - first + 1, spreadsheet::kMaxRows, "行");
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, {first, 1, last, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("取消组合工作表“%1”的行").arg(sheet_.name()), [&] {
        const css::table::CellRangeAddress lines(0, 0, first - 1, 0, last - 1);
        Reference<css::sheet::XSheetOutline>(sheet, UNO_QUERY_THROW)
            ->ungroup(lines, css::table::TableOrientation_ROWS);
    });
}

// clearOutline takes no address, so permission is asked for the whole sheet and there are no line
// numbers to check.
void LibreOfficeSheetStructure::clearRowOutline() {
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure,
                                                  {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("清除工作表“%1”的分级显示").arg(sheet_.name()),
               [&] { Reference<css::sheet::XSheetOutline>(sheet, UNO_QUERY_THROW)->clearOutline(); });
}

// The office always shows an outline's summary row below its details and keeps no setting for it: the
// groups are the same either way, so a report that asks for its summaries above is still written, with
// the office's own placement of the buttons.
void LibreOfficeSheetStructure::setSummaryRowsAbove(bool) {}

}  // namespace libreoffice
