/*
 * Runs one balance sheet from text arguments: both arguments are parsed first, then a session is
 * attached to the workbook, the statement is built and the workbook is saved to the output. Wrong
 * arguments therefore throw before the session or the workbook is touched.
 */
#include "statements/balance_sheet_batch.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/binding.h"
#include "session/session.h"
#include "statements/income_statement_batch.h"

namespace statements {

std::optional<StatementBuilder> balanceSheetVariant(const QString& variant) {
    const QString name = variant.trimmed().toLower();
    if (name.isEmpty() || name == QLatin1String("03"))
        return StatementBuilder::SmallEnterpriseBalanceSheet;
    // All four numbers lead to the same builder; the number itself is not passed on. Case and
    // outer blanks do not matter, so " OWN " is accepted.
    if (name == QLatin1String("own") || name == QLatin1String("01") || name == QLatin1String("10") ||
        name == QLatin1String("20") || name == QLatin1String("30"))
        return StatementBuilder::BalanceSheet;
    if (name == QLatin1String("old") || name == QLatin1String("02"))
        return StatementBuilder::OldSystemBalanceSheet;
    return std::nullopt;
}

QString balanceSheetBatchUsage() {
    return QStringLiteral(
        "--variant 03|own|old（默认 03）  --period 2024-06 或 2024Q2（默认最后一张凭证的月份）");
}

bool runBalanceSheetBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const BalanceSheetBatch& batch) {
    const std::optional<StatementBuilder> builder = balanceSheetVariant(batch.variant);
    if (!builder)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("资产负债表格式“%1”无法识别。%2").arg(batch.variant, balanceSheetBatchUsage()));
    // The outer optional is empty when the text cannot be read, the inner one when no period was
    // given.
    const std::optional<std::optional<lanhe::ReportPeriod>> period = batchReportPeriod(batch.period);
    if (!period)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("报表期间“%1”无法识别。%2").arg(batch.period, balanceSheetBatchUsage()));

    lanhe::Session session;
    attachBatchSession(session, application, workbook);
    // The session must be attached before this, because the fallback period is taken from its
    // binding.
    session.reportPeriod = period->value_or(
        lanhe::monthPeriod(session.binding.lastVoucherYear, session.binding.lastVoucherMonth));

    // One save, to the output, once the statement is built: when the output is the input, its NAME.bak is
    // then the file as it was before the run.
    const BalanceSheetStatus status = buildBalanceSheet(session, *builder, {}, false);
    // A failed build throws before saveAs, so this function writes no output for it. Totals that
    // disagree do not stop the save; they only show in the return value.
    if (!status.built())
        throw spreadsheet::SpreadsheetError(status.status.message);
    workbook.saveAs(batch.output);
    return status.totalsAgree;
}

}  // namespace statements
