#pragma once
// The sheet "科目余额表": the trial balance of the report period written from row 6 of a fresh copy of
// "科目余额表模板" (code, indented name, opening, period, year-to-date and closing debit and credit), zero
// amounts of account rows left empty, the totals row below an empty row, first-level and parent rows filled,
// sub-accounts and item rows grouped under their parents, and the print area over the table.

#include "balances/balance_report_input.h"
#include "balances/trial_balance.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace balances {

// Fills a fresh copy of the template. Spreadsheet errors throw.
void writeTrialBalanceSheet(spreadsheet::Worksheet& sheet, const TrialBalance& trialBalance,
                            const BalanceReportInput& input);

// Compares the totals row's pairs (opening, period, year, closing) rounded to the cent.
TotalsVerdict compareTotals(const TrialBalance& trialBalance);

// Reads the account set, computes the trial balance and writes its sheet. The previous "科目余额表" stays
// until the new one is complete; a missing sheet or template, or data the computation cannot use, is told to
// the user in one message and leaves it in place. Spreadsheet errors throw.
ReportSheetOutcome produceTrialBalanceSheet(spreadsheet::Workbook& workbook, const BalanceReportInput& input);

}  // namespace balances
