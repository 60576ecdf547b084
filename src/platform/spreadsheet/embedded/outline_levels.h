#pragma once
// The column outline of a sheet and showing an outline down to a level, on the model's row and column
// settings. Levels are checked by the caller (1 to 7 for groups, 1 to 8 for the buttons).

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

// Adds one level to each column; throws SpreadsheetError, changing nothing, when a column is at level 7.
void groupColumns(model::Sheet& sheet, int first, int last);
void ungroupColumns(model::Sheet& sheet, int first, int last);
int columnOutlineLevel(const model::Sheet& sheet, int column);

// Rows (columns) at the level or deeper are hidden, the others shown; the summary row (column) after each
// hidden run, or before it when summaries stand above, is marked collapsed.
void showRowLevels(model::Sheet& sheet, int level, bool summaryAbove);
void showColumnLevels(model::Sheet& sheet, int level);

}  // namespace embedded
