/*
 * Runs the two cash-flow operations on an open workbook with a session made for that one call.
 * Each attaches the session to the books, settles the statement format, runs the operation and
 * saves to the output path last. Failures leave as SpreadsheetError before the save, so a failed
 * run writes no output.
 */
#include "statements/cash_flow_batch.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/session.h"
#include "statements/cash_flow_statements.h"
#include "statements/income_statement_batch.h"
#include "workbook/standard_code.h"

namespace statements {
namespace {

QString usage() {
    return QStringLiteral(
        "--variant 01|10（默认按账套的会计制度）  --period 2024-06 或 2024Q2（默认最后一张凭证的月份）");
}

// A blank variant follows the account set's standard, so the session must be attached before this
// is called. An unknown name is refused rather than replaced by the default.
StatementBuilder builderOf(const QString& variant, int standardCode) {
    const QString name = variant.trimmed();
    if (name.isEmpty())
        return workbook::standardFromCode(standardCode) == workbook::StandardCode::NonProfit
                   ? StatementBuilder::NonProfitCashFlowStatement
                   : StatementBuilder::CashFlowStatement;
    if (name == QLatin1String("01"))
        return StatementBuilder::CashFlowStatement;
    if (name == QLatin1String("10"))
        return StatementBuilder::NonProfitCashFlowStatement;
    throw spreadsheet::SpreadsheetError(
        QStringLiteral("现金流量表格式“%1”无法识别。%2").arg(variant, usage()));
}

}  // namespace

// The operations leave saving to the batch, which saves once to the output when they are done: when the
// output is the input, its NAME.bak is then the file as it was before the run.
int runCashFlowItemsBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const CashFlowBatch& batch) {
    lanhe::Session session;
    attachBatchSession(session, application, workbook);
    const StatementBuilder builder = builderOf(batch.variant, session.binding.currentStandard);
    const CashFlowItemsOutcome outcome =
        identifyCashFlowItemsOfAccountSet(session, cashFlowStandardOf(builder), false);
    // The operation reports failure by its outcome, not by an exception; it is turned into one
    // here, ahead of saveAs.
    if (!outcome.ran)
        throw spreadsheet::SpreadsheetError(outcome.message);
    workbook.saveAs(batch.output);
    return outcome.filled;
}

void runCashFlowStatementBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                               const CashFlowBatch& batch) {
    // Two levels of optional: the outer one is empty when the text cannot be read as a period, the
    // inner one when no period was given. Reading it first refuses a bad argument before the
    // session is attached.
    const std::optional<std::optional<lanhe::ReportPeriod>> period = batchReportPeriod(batch.period);
    if (!period)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("报表期间“%1”无法识别。%2").arg(batch.period, usage()));
    lanhe::Session session;
    attachBatchSession(session, application, workbook);
    const StatementBuilder builder = builderOf(batch.variant, session.binding.currentStandard);
    // The fallback month comes from the binding, which attachBatchSession has to have filled by
    // now.
    session.reportPeriod = period->value_or(
        lanhe::monthPeriod(session.binding.lastVoucherYear, session.binding.lastVoucherMonth));
    const StatementStatus status = buildCashFlowStatement(session, builder, false);
    // Without this test a refused or failed statement would still be saved as if it were the
    // result.
    if (!status.built())
        throw spreadsheet::SpreadsheetError(status.message);
    workbook.saveAs(batch.output);
}

}  // namespace statements
