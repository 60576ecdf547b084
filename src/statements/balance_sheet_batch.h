#pragma once
// The balance sheets without windows, for the batch driver: "--op balance-sheet" with a variant (which
// builder) and a period (a month or a quarter), on a workbook opened from a file, the result saved to
// another file so that the file the books came from is never written.

#include "statements/balance_sheets.h"

#include <QString>
#include <optional>

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace statements {

// "03" (the small-enterprise form, also when empty), "own" (the standard's own form: 01, 10, 20 or 30, also
// accepted by those numbers) and "old" (02, also by that number).
std::optional<StatementBuilder> balanceSheetVariant(const QString& variant);

struct BalanceSheetBatch {
    QString variant;
    QString period;  // "2024-06", "2024Q2"; empty: the month of the last voucher
    QString output;  // the file the workbook with its new balance sheet is saved to
};

// Saves the workbook to the output file first, then builds the balance sheet there (the operation saves
// what it changed); questions get the answer the installed message sink gives. Throws
// spreadsheet::SpreadsheetError with the reason when the arguments are wrong or the sheet could not be
// built. Returns whether the grand totals agree.
bool runBalanceSheetBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const BalanceSheetBatch& batch);

QString balanceSheetBatchUsage();

}  // namespace statements
