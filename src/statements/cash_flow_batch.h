#pragma once
// The cash-flow operations without windows, for the batch driver: "--op cash-flow-items" identifies the
// items of the cash lines and saves the account set with them; "--op cash-flow" builds the statement for
// a period. Both save to another file, so the file the books came from is never written.

#include <QString>

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace statements {

struct CashFlowBatch {
    QString variant;  // "01" the small-enterprise statement, "10" the non-profit one; empty: by the standard
    QString period;   // "2024-06", "2024Q2"; empty: the month of the last voucher
    QString output;
};

// Throws spreadsheet::SpreadsheetError with the reason when the arguments are wrong or nothing was done.
// Returns how many cells of column Q were filled.
int runCashFlowItemsBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const CashFlowBatch& batch);
void runCashFlowStatementBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                               const CashFlowBatch& batch);

}  // namespace statements
