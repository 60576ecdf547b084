#pragma once
// The hidden list "kemushaixuan": one row per chart account with its full name (银行存款-工商银行), for
// whatever needs an account's full name by its code. Rebuilt whenever the chart is replaced.

#include "platform/spreadsheet/cell_block.h"

namespace spreadsheet {
class Workbook;
}

namespace migration {

// Chart rows a list is built from, from row 3 down.
inline constexpr int AccountFilterLastChartRow = 8000;
// The area cleared before a new list is written; a longer old list is cleared as far as it reaches.
inline constexpr int AccountFilterClearedLastRow = 6000;

// chart holds columns A to C (code, level, name) of "科目设置表" from row 3 down. One row of four columns
// (code, own name, full name, code + tab + full name) per chart row down to the first empty code; a row
// whose level is not 1 to maxLevel (at most 6) stays empty so that the rows stay aligned with the chart.
spreadsheet::CellBlock accountFilterRows(const spreadsheet::CellBlock& chart, int maxLevel = 6);

// Rebuilds the list of the workbook from its chart, rows 3 to lastChartRow. A workbook without the list
// sheet or the chart is left as it is.
void BuildAccountFilterList(spreadsheet::Workbook& workbook, int lastChartRow = AccountFilterLastChartRow,
                            int maxLevel = 6);

}  // namespace migration
