#pragma once
// The chart-of-accounts format repair (Form9200.Command2_Click, "格式修复1") on the workbook of the last
// binding: the plan of chart_format_plan.h written cell by cell, empty rows deleted, and the sheet's table,
// borders, alignment and opening-balance formats set again. The workbook is saved with its NAME.bak.

#include "checks/check_operations.h"
#include "checks/repair_steps.h"

namespace spreadsheet {
class Worksheet;
}

namespace checks {

inline const QString ChartRepairEndedMessage = QStringLiteral("科目设置表 格式修复 完成。");
inline const QString ChartSheetMissingMessage = QStringLiteral(
    "错误提示：  在当前excel账套文件中未找到 科目设置表 "
    "工作表，请检查确认是否修改了工作表名称或删除了此表。此表不"
    "可以删除或修改名称，如果有修改请恢复。");

// The repair of the given chart sheet alone: no message, no question, no save. Steps the spreadsheet refuses
// are counted in `steps`.
SheetRepairResult repairChartSheet(spreadsheet::Worksheet& chart, GuardedSteps& steps);

void runChartFormatRepair(lanhe::Session& session, const CheckWindowHooks& hooks = {});

}  // namespace checks
