/*
 * Raises and lowers the outline levels of columns, and hides rows or columns from a given level
 * down. Column settings are entries covering a span from first to last, so changes go through
 * changeColumns, while rows are read and written one by one. Showing a level takes two passes: the
 * first sets hidden and clears old collapsed marks, the second finds each run of deep rows or
 * columns and marks its summary.
 */
#include "platform/spreadsheet/embedded/outline_levels.h"

#include <algorithm>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/column_settings.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

constexpr int kMaxOutlineLevel = 7;

// The columns' settings one by one, up to the last column that has any.
int lastSetColumn(const model::Sheet& sheet) {
    // Stays 0 when there are no entries. Taking the maximum means the entries need not be sorted.
    int last = 0;
    for (const model::ColumnSettings& entry : sheet.columns())
        last = std::max(last, entry.last);
    return last;
}

}  // namespace

int columnOutlineLevel(const model::Sheet& sheet, int column) {
    for (const model::ColumnSettings& entry : sheet.columns())
        if (column >= entry.first && column <= entry.last)
            return entry.outlineLevel;
    return 0;
}

void groupColumns(model::Sheet& sheet, int first, int last) {
    // The whole range is checked before anything changes, so a throw leaves the sheet as it was.
    // Columns past the last entry are at level 0 and need no check.
    for (int column = first; column <= std::min(last, lastSetColumn(sheet)); ++column)
        if (columnOutlineLevel(sheet, column) >= kMaxOutlineLevel)
            throw spreadsheet::SpreadsheetError(QStringLiteral("无法再分组：%1 列已在第 7 级分级中。")
                                                    .arg(spreadsheet::columnLetters(column)));
    changeColumns(sheet.columns(), first, last, [](model::ColumnSettings& entry) { ++entry.outlineLevel; });
}

void ungroupColumns(model::Sheet& sheet, int first, int last) {
    // Columns past the last entry have no level to lower, so the range is cut there but never ends
    // before first: with entries up to 8, 5 to 100 becomes 5 to 8, and 20 to 100 becomes 20 to 20.
    changeColumns(sheet.columns(), first, std::min(last, std::max(first, lastSetColumn(sheet))),
                  [](model::ColumnSettings& entry) {
                      // A column already at level 0 is left alone, its collapsed mark included.
                      if (entry.outlineLevel == 0)
                          return;
                      --entry.outlineLevel;
                      if (entry.outlineLevel == 0)
                          entry.collapsed = false;
                  });
}

void showRowLevels(model::Sheet& sheet, int level, bool summaryAbove) {
    const int rows = sheet.rowCount();
    for (int row = 1; row <= rows; ++row) {
        const model::RowSettings& settings = sheet.rowSettings(row);
        const bool hide = settings.outlineLevel >= level;
        // Rows already in the wanted state are skipped, so no writable settings are requested for
        // them.
        if (settings.hidden == hide && !settings.collapsed)
            continue;
        model::RowSettings& changed = sheet.rowSettingsForWrite(row);
        changed.hidden = hide;
        changed.collapsed = false;
    }
    for (int row = 1; row <= rows; ++row) {
        if (!sheet.rowSettings(row).hidden || sheet.rowSettings(row).outlineLevel < level)
            continue;
        // With level 1 and row levels 0, 1, 1, 0 the run is rows 2 to 3, and the mark goes to row
        // 4, or to row 1 when summaries stand above.
        int end = row;
        while (end < rows && sheet.rowSettings(end + 1).outlineLevel >= level)
            ++end;
        const int summary = summaryAbove ? row - 1 : end + 1;
        // A run starting at row 1 has no row above it, and one ending at the last possible row has
        // none below; neither gets a mark.
        if (summary >= 1 && summary <= model::kMaxRows)
            sheet.rowSettingsForWrite(summary).collapsed = true;
        row = end;
    }
}

void showColumnLevels(model::Sheet& sheet, int level) {
    const int last = lastSetColumn(sheet);
    if (last == 0)
        return;
    changeColumns(sheet.columns(), 1, last, [&](model::ColumnSettings& entry) {
        entry.hidden = entry.outlineLevel >= level;
        entry.collapsed = false;
    });
    // Summary columns stand right of their details.
    for (int column = 1; column <= last; ++column) {
        if (columnOutlineLevel(sheet, column) < level)
            continue;
        // last was fixed before the marks, so a mark on column last + 1 does not lengthen the
        // loop.
        int end = column;
        while (end < last && columnOutlineLevel(sheet, end + 1) >= level)
            ++end;
        if (end + 1 <= model::kMaxColumns)
            changeColumns(sheet.columns(), end + 1, end + 1,
                          [](model::ColumnSettings& entry) { entry.collapsed = true; });
        column = end;
    }
}

}  // namespace embedded
