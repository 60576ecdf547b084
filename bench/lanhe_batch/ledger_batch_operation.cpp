#include "ledger_batch_operation.h"

#include <QStringList>

#include "ledgers/ledger_sheet_build.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "workbook/binding.h"
#include "workbook/session.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

// A whole number from first to last, or the error naming the option.
int wholeNumberOption(const BatchArguments& arguments, const QString& name, int first, int last,
                      int fallback) {
    if (!arguments.options.contains(name))
        return fallback;
    bool ok = false;
    const int value = arguments.options.value(name).toInt(&ok);
    if (!ok || value < first || value > last)
        throw SpreadsheetError(QStringLiteral("--%1 须为 %2 到 %3 之间的整数：“%4”。")
                                   .arg(name)
                                   .arg(first)
                                   .arg(last)
                                   .arg(arguments.options.value(name)));
    return value;
}

// "2024" or "2023-2025"; the voucher years when the option is not given.
ledgers::LedgerYearRange yearsOption(const BatchArguments& arguments, const lanhe::BindingState& binding) {
    if (!arguments.options.contains(QStringLiteral("years")))
        return {binding.firstVoucherYear, binding.lastVoucherYear};
    const QString text = arguments.options.value(QStringLiteral("years"));
    const QStringList parts = text.split(u'-');
    bool startOk = false;
    bool endOk = parts.size() == 1;
    const int start = parts.front().toInt(&startOk);
    const int end = parts.size() == 2 ? parts.back().toInt(&endOk) : start;
    if (!startOk || !endOk || parts.size() > 2)
        throw SpreadsheetError(QStringLiteral("--years 须为“年度”或“起始年度-截止年度”：“%1”。").arg(text));
    return {start, end};
}

}  // namespace

const std::vector<BatchOption>& ledgerBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"account", "CODE", "ledger: the account code"},
        {"format", "1..4", "ledger: 1 three-column, 2 quantity-amount, 3 foreign-currency, 4 multi-column"},
        {"side", "1..3", "ledger: multi-column side, 1 debit, 2 credit, 3 both with credits negative"},
        {"general", nullptr, "ledger: the general ledger instead of the detail ledger"},
        {"years", "Y1-Y2", "ledger: the year range (default: the voucher years)"},
    };
    return options;
}

void writeLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments) {
    if (!arguments.options.contains(QStringLiteral("account")))
        throw SpreadsheetError(QStringLiteral("用法：--op ledger 须给出 --account 科目编码。"));

    // Binding measures the voucher years and reads the unit name, as the program's start-up does.
    lanhe::Session session;
    session.spreadsheetBackends.add({
        .name = lanhe::EmbeddedBackendName,
        .running = [&application]() -> spreadsheet::Application* { return &application; },
        .start = [&application]() -> spreadsheet::Application* { return &application; },
    });
    workbook.activate();
    const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
    if (!attached)
        throw SpreadsheetError(attached.message);

    const lanhe::BindingState& binding = session.binding;
    ledgers::LedgerRequest request;
    request.accountCode = arguments.options.value(QStringLiteral("account"));
    request.format =
        static_cast<ledgers::LedgerFormat>(wholeNumberOption(arguments, QStringLiteral("format"), 1, 4, 1));
    request.side =
        ledgers::multiColumnSideFromCode(wholeNumberOption(arguments, QStringLiteral("side"), 1, 3, 1));
    request.type = arguments.options.contains(QStringLiteral("general")) ? ledgers::LedgerType::General
                                                                         : ledgers::LedgerType::Detail;
    request.years = yearsOption(arguments, binding);

    ledgers::LedgerSheetJob job;
    job.request = request;
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    const ledgers::LedgerSheetOutcome outcome = ledgers::buildLedgerSheet(workbook, job);
    if (!outcome)
        throw SpreadsheetError(outcome.failure);
    workbook.saveAs(arguments.output);
}

}  // namespace batch
