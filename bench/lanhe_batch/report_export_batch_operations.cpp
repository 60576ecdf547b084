#include "report_export_batch_operations.h"
#include "batch_binding.h"

#include <QTextStream>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/session.h"
#include "statements/financial_indicator_table.h"
#include "statements/report_export.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

bool flag(const BatchArguments& arguments, const char* name) {
    return arguments.options.contains(QLatin1String(name));
}

// The closing message, then what the statement runs told on the way, as the windows show them.
void finish(const statements::ReportExportResult& result, const QString& message) {
    QTextStream out(stdout);
    if (result.status == statements::ReportExportStatus::Complete)
        out << message << Qt::endl;
    for (const QString& note : result.notes)
        out << note.trimmed() << Qt::endl;
    if (result.status != statements::ReportExportStatus::Complete)
        throw SpreadsheetError(message);
}

}  // namespace

void exportReports(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const lanhe::BindingState& binding = session.binding;
    if (!flag(arguments, "months") && !flag(arguments, "quarters"))
        throw SpreadsheetError(QStringLiteral("export-reports 须给出 --months 或 --quarters（或两者）。"));
    const int year =
        wholeNumberOption(arguments, QStringLiteral("year"), 1900, 9999, binding.lastVoucherYear);
    const statements::ExportEntriesCheck entries =
        statements::checkExportEntries(QString::number(year), QStringLiteral("1"), QStringLiteral("12"),
                                       binding.firstVoucherYear, binding.lastVoucherYear);
    if (!entries.entries)
        throw SpreadsheetError(entries.message);

    statements::ReportBatchJob job;
    job.entries = *entries.entries;
    job.selection.monthlyBalanceSheet = job.selection.monthlyIncome = job.selection.monthlyCashFlow =
        flag(arguments, "months");
    job.selection.quarterlyIncome = job.selection.quarterlyCashFlow = flag(arguments, "quarters");
    job.outputPath = arguments.output;
    const statements::ReportExportResult result =
        statements::exportReportBatch(session, application, workbook, job);
    finish(result, statements::reportExportMessage(result));
}

void writeFinancialIndicators(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                              const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const lanhe::BindingState& binding = session.binding;
    statements::IndicatorJob job;
    job.year = wholeNumberOption(arguments, QStringLiteral("year"), 1900, 9999, binding.lastVoucherYear);
    job.endMonth = wholeNumberOption(arguments, QStringLiteral("month"), 1, 12, 0);
    job.withCashFlow = flag(arguments, "cash-flow");
    job.outputPath = arguments.output;
    const statements::IndicatorResult result =
        statements::buildFinancialIndicatorTable(session, application, workbook, job);
    finish(result, statements::indicatorTableMessage(result));
}

const std::vector<BatchOption>& reportExportBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"months", nullptr, "export-reports: the monthly balance sheets, income and cash-flow statements"},
        {"quarters", nullptr, "export-reports: the quarterly income and cash-flow statements"},
        {"cash-flow", nullptr, "indicators: also build the cash-flow statement and its indicator"},
    };
    return options;
}

}  // namespace batch
