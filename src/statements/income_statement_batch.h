#pragma once
// The income statements without windows, for the batch driver: "--op income-statement" with a variant
// (which builder) and a period (a month or a quarter), on a workbook opened from a file, the result saved
// to another file so that the file the books came from is never written.

#include "session/report_period.h"
#include "statements/income_statements.h"

#include <QString>
#include <optional>
#include <variant>

namespace lanhe {
struct Session;
}

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace statements {

// "03" (the small-enterprise tax form, also when empty), "04", "own" (the standard's own form: 01, 10,
// 20 or 30, also accepted by those numbers), "old" (02, or 11 under the non-profit standard, also by those
// numbers) and "detail" (the income-and-expense detail).
std::optional<StatementBuilder> incomeStatementVariant(const QString& variant);

// "2024-06" for a month, "2024Q2" (or "2024-Q2") for a quarter; empty means the month of the last voucher.
std::optional<std::optional<lanhe::ReportPeriod>> batchReportPeriod(const QString& period);

// Binds a session to the batch's one workbook in application, and activates it. Throws
// spreadsheet::SpreadsheetError with the reason when it is no account set.
void attachBatchSession(lanhe::Session& session, spreadsheet::Application& application,
                        spreadsheet::Workbook& workbook);

struct IncomeStatementBatch {
    QString variant;
    QString period;
    QString output;  // the file the workbook with its new statement is saved to
};

// Saves the workbook to the output file first, then builds the statement there (the operation saves what
// it changed). Throws spreadsheet::SpreadsheetError with the reason when the arguments are wrong or the
// statement could not be built; the user's messages have gone to the installed message sink.
void runIncomeStatementBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                             const IncomeStatementBatch& batch);

// The usage line of the operation's arguments.
QString incomeStatementBatchUsage();

}  // namespace statements
