#pragma once
// The data check of the chart of accounts "科目设置表" (Form9200.Command1_Click, "数据检查1"): header and
// column layout, unique codes, required columns, opening-balance columns, report lines of first-level
// accounts, each detail account against the row above it, the roll-up of opening balances to parents, the
// opening totals, and unique account-and-item pairs in "项目核算科目期初余额表".

#include <optional>
#include <vector>

#include "checks/check_finding.h"
#include "platform/spreadsheet/cell_block.h"

namespace checks {

struct ChartCheckInput {
    spreadsheet::CellBlock chart;  // "科目设置表" from A1 to the end of its used range
    // "项目核算科目期初余额表" from A1; nothing when the workbook has no such sheet.
    std::optional<spreadsheet::CellBlock> auxOpenings;
    int standard = 0;  // CurrentStandard: report lines X and Z are required only at 0 or below
};

// The findings in the order the user meets them, up to and including the first hard one.
std::vector<CheckFinding> checkChartData(const ChartCheckInput& input);

inline const QString CheckEndedMessage =
    QStringLiteral("完成检查，如有其他问题提示，请按提示处理，没有问题提示说明未发现问题。");

}  // namespace checks
