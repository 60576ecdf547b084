/*
 * Runs one income statement from text arguments: the variant picks the builder, the period picks
 * the months, and the finished workbook is saved to the output file. Both texts are parsed before
 * the workbook is touched, then a local session is bound to it, given its report period and passed
 * to buildIncomeStatement. Each failure leaves as a SpreadsheetError, so the save at the end is
 * reached only with a built statement.
 */
#include "statements/income_statement_batch.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/binding.h"
#include "session/session.h"

#include <QRegularExpression>

namespace statements {

std::optional<StatementBuilder> incomeStatementVariant(const QString& variant) {
    const QString name = variant.trimmed().toLower();
    if (name.isEmpty() || name == QLatin1String("03"))
        return StatementBuilder::SmallEnterpriseIncomeStatement;
    if (name == QLatin1String("04"))
        return StatementBuilder::IncomeStatement04;
    if (name == QLatin1String("own") || name == QLatin1String("01") || name == QLatin1String("10") ||
        name == QLatin1String("20") || name == QLatin1String("30"))
        return StatementBuilder::IncomeStatement;
    if (name == QLatin1String("old") || name == QLatin1String("02") || name == QLatin1String("11"))
        return StatementBuilder::OldSystemIncomeStatement;
    if (name == QLatin1String("detail"))
        return StatementBuilder::IncomeExpenseDetail;
    return std::nullopt;
}

// The outer optional tells whether the text was understood, the inner one whether it named a
// period. "2024-13" gives an empty outer value, while a blank text gives a filled outer value with
// an empty inner one.
std::optional<std::optional<lanhe::ReportPeriod>> batchReportPeriod(const QString& period) {
    const QString text = period.trimmed();
    if (text.isEmpty())
        return std::optional<std::optional<lanhe::ReportPeriod>>(std::in_place);  // the last voucher's month
    // The month may have one digit, and a quarter needs its letter: "2024-2" is February,
    // "2024-Q2" the second quarter.
    static const QRegularExpression month(QStringLiteral(R"(^(\d{4})-(\d{1,2})$)"));
    static const QRegularExpression quarter(QStringLiteral(R"(^(\d{4})-?[Qq]([1-4])$)"));
    if (const QRegularExpressionMatch match = month.match(text); match.hasMatch()) {
        const int number = match.captured(2).toInt();
        if (!lanhe::isValidMonth(number))
            return std::nullopt;
        return std::optional(lanhe::monthPeriod(match.captured(1).toInt(), number));
    }
    if (const QRegularExpressionMatch match = quarter.match(text); match.hasMatch())
        return std::optional(lanhe::quarterPeriod(match.captured(1).toInt(), match.captured(2).toInt()));
    return std::nullopt;
}

QString incomeStatementBatchUsage() {
    return QStringLiteral(
        "--variant 03|04|own|old|detail（默认 03）  --period 2024-06 或 2024Q2（默认最后一张凭证的月份）");
}

void attachBatchSession(lanhe::Session& session, spreadsheet::Application& application,
                        spreadsheet::Workbook& workbook) {
    const lanhe::AttachResult attached = lanhe::AttachWorkbookIn(session, application, workbook);
    if (!attached)
        throw spreadsheet::SpreadsheetError(attached.message);
}

void runIncomeStatementBatch(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                             const IncomeStatementBatch& batch) {
    const std::optional<StatementBuilder> builder = incomeStatementVariant(batch.variant);
    // Both texts go into one arg call, which replaces them in a single pass, so a "%2" typed as
    // the variant is shown as typed.
    if (!builder)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("利润表格式“%1”无法识别。%2").arg(batch.variant, incomeStatementBatchUsage()));
    const std::optional<std::optional<lanhe::ReportPeriod>> period = batchReportPeriod(batch.period);
    if (!period)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("报表期间“%1”无法识别。%2").arg(batch.period, incomeStatementBatchUsage()));

    lanhe::Session session;
    attachBatchSession(session, application, workbook);
    // The fallback month is worked out even when a period was given, and it comes from the
    // binding, so the session has to be attached first.
    session.reportPeriod = period->value_or(
        lanhe::monthPeriod(session.binding.lastVoucherYear, session.binding.lastVoucherMonth));

    // One save, to the output, once the statement is built: when the output is the input, its NAME.bak is
    // then the file as it was before the run.
    const StatementStatus status = buildIncomeStatement(session, *builder, false);
    if (!status.built())
        throw spreadsheet::SpreadsheetError(status.message);
    workbook.saveAs(batch.output);
}

}  // namespace statements
