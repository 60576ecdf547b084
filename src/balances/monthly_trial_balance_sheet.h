#pragma once
// The sheet "科目余额表02": the twelve-month trial balance of the report year written from row 6 of a fresh
// copy of "科目余额表模板02": every chart account with its opening balance and, for each month from January
// to the period's end month, its debit, credit and closing balance; zero amounts of account rows left empty,
// the totals row below an empty row, first-level and parent rows filled and sub-accounts grouped under their
// parents. Workbooks made from older templates lack the template; the panel then offers the upgrade.

#include "balances/balance_report_input.h"
#include "balances/monthly_trial_balance.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace balances {

// Fills a fresh copy of the template. Spreadsheet errors throw.
void writeMonthlyTrialBalanceSheet(spreadsheet::Worksheet& sheet, const MonthlyTrialBalance& table,
                                   const BalanceReportInput& input);

// Whether the workbook holds "科目余额表模板02".
bool hasMonthlyTrialBalanceTemplate(const spreadsheet::Workbook& workbook);

// Reads the chart and the vouchers, computes the table and writes its sheet. The previous "科目余额表02"
// stays until the new one is complete; what stops the run is told to the user in one message and leaves it
// in place. Spreadsheet errors throw.
ReportSheetOutcome produceMonthlyTrialBalanceSheet(spreadsheet::Workbook& workbook,
                                                   const BalanceReportInput& input);

}  // namespace balances
