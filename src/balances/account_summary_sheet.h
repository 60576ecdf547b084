#pragma once
// The sheet "科目汇总表": the debits and credits of the period's end month per account, rolled up to every
// parent, written from row 6 of a fresh copy of "科目汇总表模板": the accounts that moved, their names
// indented by level, a 0 on a side without movement, the totals row below an empty row, first-level rows
// filled and sub-accounts grouped under their parents.

#include "balances/account_summary.h"
#include "balances/balance_report_input.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace balances {

// Fills a fresh copy of the template. Spreadsheet errors throw.
void writeAccountSummarySheet(spreadsheet::Worksheet& sheet, const AccountSummary& summary,
                              const BalanceReportInput& input);

// Reads the chart and the vouchers, sums the month and writes its sheet. The previous "科目汇总表" waits
// as "科目汇总表axys" until the new one is complete; what stops the run is told to the user in one message
// and leaves it in place. Spreadsheet errors throw.
ReportSheetOutcome produceAccountSummarySheet(spreadsheet::Workbook& workbook,
                                              const BalanceReportInput& input);

}  // namespace balances
