#include "platform/spreadsheet/embedded/embedded_sheet_structure.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/column_settings.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/inserted_columns.h"
#include "platform/spreadsheet/embedded/inserted_rows.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/list_object_shift.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_reference_shift.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_outline_properties.h"
#include "platform/spreadsheet/embedded/outline_levels.h"
#include "platform/spreadsheet/embedded/reference_shift.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SpreadsheetError;

constexpr int kMaxOutlineLevel = 7;
constexpr double kMaxRowHeight = 409;
constexpr double kMaxColumnWidth = 255;

void checkSpan(int first, int last, int limit, const QString& what) {
    if (first < 1 || last < first || last > limit)
        throw SpreadsheetError(QStringLiteral("%1 %2 到 %3 不在工作表上。").arg(what).arg(first).arg(last));
}

void checkRow(int row) {
    checkSpan(row, row, model::kMaxRows, QStringLiteral("行"));
}

void checkColumn(int column) {
    checkSpan(column, column, model::kMaxColumns, QStringLiteral("列"));
}

const model::ColumnSettings* settingsOf(const model::Sheet& sheet, int column) {
    for (const model::ColumnSettings& entry : sheet.columns())
        if (column >= entry.first && column <= entry.last)
            return &entry;
    return nullptr;
}

}  // namespace

model::Sheet& EmbeddedSheetStructure::sheet() const {
    model::Sheet* sheet = worksheet_.modelSheet();
    if (!sheet || !workbook().isOpen())
        throw SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return *sheet;
}

EmbeddedWorkbook& EmbeddedSheetStructure::workbook() const {
    return worksheet_.embeddedWorkbook();
}

void EmbeddedSheetStructure::shift(const StructureShift& change) {
    model::Sheet& target = sheet();
    // Tables are checked before anything changes, as a refused shift must leave the sheet as it was.
    std::map<std::string, std::string> tables = shiftedListObjects(workbook().model(), target, change);
    for (auto& [part, xml] : tables)
        workbook().model().carriedParts()[part] = std::move(xml);
    // References first, while cells still stand where the formulas say; then the cells move.
    shiftWorkbookReferences(workbook().model(), target, change);
    shiftPreservedReferences(target, change);
    const bool rows = change.axis == ShiftAxis::Rows;
    if (rows && change.insert)
        target.insertRows(change.at, change.count);
    else if (rows)
        target.removeRows(change.at, change.count);
    else if (change.insert)
        target.insertColumns(change.at, change.count);
    else
        target.removeColumns(change.at, change.count);
    if (rows)
        updateOutlineLevels(target);
    workbook().markChanged();
}

void EmbeddedSheetStructure::insertRows(int at, int count) {
    checkSpan(at, at + std::max(count, 1) - 1, model::kMaxRows, QStringLiteral("行"));
    if (count < 1)
        throw SpreadsheetError(QStringLiteral("插入的行数必须大于 0。"));
    if (sheet().lastRowWithContent() > model::kMaxRows - count)
        throw SpreadsheetError(QStringLiteral("无法插入行：工作表末尾有内容的单元格会被移出工作表。"));
    worksheet_.editGuard().check(GuardedEdit::InsertRows, {at, 1, at + count - 1, spreadsheet::kMaxColumns});
    shift({ShiftAxis::Rows, at, count, true});
    const EditGuard::FollowUp followUp(worksheet_.editGuard());
    fillInsertedRows(worksheet_, at, count);
}

void EmbeddedSheetStructure::deleteRows(int first, int count) {
    checkSpan(first, first + std::max(count, 1) - 1, model::kMaxRows, QStringLiteral("行"));
    if (count < 1)
        throw SpreadsheetError(QStringLiteral("删除的行数必须大于 0。"));
    worksheet_.editGuard().check(GuardedEdit::DeleteRows,
                                 {first, 1, first + count - 1, spreadsheet::kMaxColumns});
    shift({ShiftAxis::Rows, first, count, false});
}

void EmbeddedSheetStructure::insertColumns(int at, int count) {
    checkSpan(at, at + std::max(count, 1) - 1, model::kMaxColumns, QStringLiteral("列"));
    if (count < 1)
        throw SpreadsheetError(QStringLiteral("插入的列数必须大于 0。"));
    if (sheet().usedRange().lastColumn > model::kMaxColumns - count)
        throw SpreadsheetError(QStringLiteral("无法插入列：工作表末尾有内容的单元格会被移出工作表。"));
    worksheet_.editGuard().check(GuardedEdit::InsertColumns, {1, at, spreadsheet::kMaxRows, at + count - 1});
    shift({ShiftAxis::Columns, at, count, true});
    fillInsertedColumns(worksheet_, at, count);
}

void EmbeddedSheetStructure::deleteColumns(int first, int count) {
    checkSpan(first, first + std::max(count, 1) - 1, model::kMaxColumns, QStringLiteral("列"));
    if (count < 1)
        throw SpreadsheetError(QStringLiteral("删除的列数必须大于 0。"));
    worksheet_.editGuard().check(GuardedEdit::DeleteColumns,
                                 {1, first, spreadsheet::kMaxRows, first + count - 1});
    shift({ShiftAxis::Columns, first, count, false});
}

double EmbeddedSheetStructure::rowHeight(int row) const {
    checkRow(row);
    return sheet().rowSettings(row).height;
}

void EmbeddedSheetStructure::setRowHeight(int first, int last, double points) {
    checkSpan(first, last, model::kMaxRows, QStringLiteral("行"));
    if (!(points >= 0 && points <= kMaxRowHeight))
        throw SpreadsheetError(QStringLiteral("行高必须在 0 到 409 磅之间。"));
    worksheet_.editGuard().check(GuardedEdit::FormatRows, {first, 1, last, spreadsheet::kMaxColumns});
    model::Sheet& target = sheet();
    for (int row = first; row <= last; ++row) {
        model::RowSettings& settings = target.rowSettingsForWrite(row);
        settings.height = points;
        settings.customHeight = points != 0;
    }
    workbook().markChanged();
}

double EmbeddedSheetStructure::columnWidth(int column) const {
    checkColumn(column);
    const model::ColumnSettings* settings = settingsOf(sheet(), column);
    return settings ? settings->width : 0;
}

void EmbeddedSheetStructure::setColumnWidth(int first, int last, double characters) {
    checkSpan(first, last, model::kMaxColumns, QStringLiteral("列"));
    if (!(characters >= 0 && characters <= kMaxColumnWidth))
        throw SpreadsheetError(QStringLiteral("列宽必须在 0 到 255 个字符之间。"));
    worksheet_.editGuard().check(GuardedEdit::FormatColumns, {1, first, spreadsheet::kMaxRows, last});
    changeColumns(sheet().columns(), first, last, [&](model::ColumnSettings& entry) {
        entry.width = characters;
        entry.customWidth = characters != 0;
    });
    workbook().markChanged();
}

bool EmbeddedSheetStructure::isRowHidden(int row) const {
    checkRow(row);
    return sheet().rowSettings(row).hidden;
}

void EmbeddedSheetStructure::setRowsHidden(int first, int last, bool hidden) {
    checkSpan(first, last, model::kMaxRows, QStringLiteral("行"));
    worksheet_.editGuard().check(GuardedEdit::FormatRows, {first, 1, last, spreadsheet::kMaxColumns});
    model::Sheet& target = sheet();
    for (int row = first; row <= last; ++row) {
        if (!hidden && row > target.rowCount())
            break;
        target.rowSettingsForWrite(row).hidden = hidden;
    }
    workbook().markChanged();
}

bool EmbeddedSheetStructure::isColumnHidden(int column) const {
    checkColumn(column);
    const model::ColumnSettings* settings = settingsOf(sheet(), column);
    return settings && settings->hidden;
}

void EmbeddedSheetStructure::setColumnsHidden(int first, int last, bool hidden) {
    checkSpan(first, last, model::kMaxColumns, QStringLiteral("列"));
    worksheet_.editGuard().check(GuardedEdit::FormatColumns, {1, first, spreadsheet::kMaxRows, last});
    changeColumns(sheet().columns(), first, last,
                  [&](model::ColumnSettings& entry) { entry.hidden = hidden; });
    workbook().markChanged();
}

int EmbeddedSheetStructure::rowOutlineLevel(int row) const {
    checkRow(row);
    return sheet().rowSettings(row).outlineLevel;
}

void EmbeddedSheetStructure::groupRows(int first, int last) {
    checkSpan(first, last, model::kMaxRows, QStringLiteral("行"));
    worksheet_.editGuard().check(GuardedEdit::Structure, {first, 1, last, spreadsheet::kMaxColumns});
    model::Sheet& target = sheet();
    for (int row = first; row <= last; ++row)
        if (target.rowSettings(row).outlineLevel >= kMaxOutlineLevel)
            throw SpreadsheetError(QStringLiteral("无法再分组：第 %1 行已在第 7 级分级中。").arg(row));
    for (int row = first; row <= last; ++row)
        ++target.rowSettingsForWrite(row).outlineLevel;
    updateOutlineLevels(target);
    workbook().markChanged();
}

void EmbeddedSheetStructure::ungroupRows(int first, int last) {
    checkSpan(first, last, model::kMaxRows, QStringLiteral("行"));
    worksheet_.editGuard().check(GuardedEdit::Structure, {first, 1, last, spreadsheet::kMaxColumns});
    model::Sheet& target = sheet();
    for (int row = first; row <= std::min(last, target.rowCount()); ++row) {
        if (target.rowSettings(row).outlineLevel == 0)
            continue;
        model::RowSettings& settings = target.rowSettingsForWrite(row);
        --settings.outlineLevel;
        if (settings.outlineLevel == 0)
            settings.collapsed = false;
    }
    updateOutlineLevels(target);
    workbook().markChanged();
}

void EmbeddedSheetStructure::clearRowOutline() {
    model::Sheet& target = sheet();
    worksheet_.editGuard().check(GuardedEdit::Structure,
                                 {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    for (int row = 1; row <= target.rowCount(); ++row) {
        if (target.rowSettings(row).outlineLevel == 0 && !target.rowSettings(row).collapsed)
            continue;
        model::RowSettings& settings = target.rowSettingsForWrite(row);
        settings.outlineLevel = 0;
        settings.collapsed = false;
    }
    updateOutlineLevels(target);
    workbook().markChanged();
}

bool EmbeddedSheetStructure::summaryRowsAbove() const {
    return embedded::summaryRowsAbove(sheet());
}

void EmbeddedSheetStructure::setSummaryRowsAbove(bool above) {
    worksheet_.editGuard().check(GuardedEdit::Structure,
                                 {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    embedded::setSummaryRowsAbove(sheet(), above);
    workbook().markChanged();
}

int EmbeddedSheetStructure::columnOutlineLevel(int column) const {
    checkColumn(column);
    return embedded::columnOutlineLevel(sheet(), column);
}

void EmbeddedSheetStructure::groupColumns(int first, int last) {
    checkSpan(first, last, model::kMaxColumns, QStringLiteral("列"));
    worksheet_.editGuard().check(GuardedEdit::Structure, {1, first, spreadsheet::kMaxRows, last});
    embedded::groupColumns(sheet(), first, last);
    updateOutlineLevels(sheet());
    workbook().markChanged();
}

void EmbeddedSheetStructure::ungroupColumns(int first, int last) {
    checkSpan(first, last, model::kMaxColumns, QStringLiteral("列"));
    worksheet_.editGuard().check(GuardedEdit::Structure, {1, first, spreadsheet::kMaxRows, last});
    embedded::ungroupColumns(sheet(), first, last);
    updateOutlineLevels(sheet());
    workbook().markChanged();
}

void EmbeddedSheetStructure::showRowLevels(int level) {
    if (level < 1 || level > kMaxOutlineLevel + 1)
        throw SpreadsheetError(QStringLiteral("分级显示的级别必须在 1 到 8 之间。"));
    worksheet_.editGuard().check(GuardedEdit::Structure,
                                 {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    embedded::showRowLevels(sheet(), level, embedded::summaryRowsAbove(sheet()));
    workbook().markChanged();
}

void EmbeddedSheetStructure::showColumnLevels(int level) {
    if (level < 1 || level > kMaxOutlineLevel + 1)
        throw SpreadsheetError(QStringLiteral("分级显示的级别必须在 1 到 8 之间。"));
    worksheet_.editGuard().check(GuardedEdit::Structure,
                                 {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    embedded::showColumnLevels(sheet(), level);
    workbook().markChanged();
}

}  // namespace embedded
