#pragma once
// The chart-of-accounts format repair as a plan over the chart's values (A1 to the last used row and column,
// at least to AC): codes typed as text become numbers, levels follow the codes, names lose their outer blanks
// and are indented by level, rows with nothing in them go, and openings of one or two blanks are emptied. A
// repair never loses what the user typed: a code that is no whole number ("1001a") is reported and left,
// and a row without code and name that still holds something in any column is reported and kept.

#include <QString>
#include <optional>
#include <vector>

#include "checks/repair_changes.h"
#include "platform/spreadsheet/cell_block.h"
#include "workbook/chart_sheet.h"

namespace checks {

inline constexpr int ChartTableLastColumn = workbook::ChartLastColumn;  // AC

struct ChartIndent {
    int row = 0;
    int indent = 0;  // level - 1
};

struct ChartFormatPlan {
    int last = 2;  // the last row whose code cell shows anything; 2 when none does
    std::vector<CellChange> changes;
    std::vector<ChartIndent> indents;
    std::vector<int> rowsToDelete;  // bottom up
    std::vector<RepairSkip> skipped;
};

ChartFormatPlan planChartFormatRepair(const spreadsheet::CellBlock& chart);

}  // namespace checks
