#pragma once
// lanhe_batch WORKBOOK --op trial-balance | monthly-trial-balance | account-summary [--year Y]
// [--month M [--start-month M] | --quarter Q] [--cumulative] [--no-aux] --out FILE: binds the workbook as the
// program does and writes the sheet "科目余额表", "科目余额表02" or "科目汇总表" with the reports tab's own
// code, then saves the result to --out (the opened file stays as it was). Without a period the report covers
// the month of the last voucher, as the reports tab does when it opens.

#include <vector>

#include "batch_operations.h"

namespace batch {

void writeTrialBalance(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments);
void writeMonthlyTrialBalance(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                              const BatchArguments& arguments);
void writeAccountSummary(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                         const BatchArguments& arguments);

// --year, --month, --start-month, --quarter, --cumulative, --no-aux.
const std::vector<BatchOption>& balanceBatchOptions();

}  // namespace batch
