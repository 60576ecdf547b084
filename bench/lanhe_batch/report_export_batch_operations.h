#pragma once
// lanhe_batch WORKBOOK --op export-reports --year Y --months|--quarters --out FILE: the batch of the report
// export's tab "全年报表导出" (months: the monthly balance sheets, income and cash-flow statements;
// quarters: the quarterly income and cash-flow statements) saved to FILE.
// lanhe_batch WORKBOOK --op indicators --year Y [--month M] [--cash-flow] --out FILE: the financial-indicator
// table of the year with its statements, saved to FILE. The opened workbook stays as it was in both.

#include "batch_operations.h"

namespace batch {

void exportReports(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments);
void writeFinancialIndicators(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                              const BatchArguments& arguments);

const std::vector<BatchOption>& reportExportBatchOptions();

}  // namespace batch
