#include "export_ledgers_batch_operation.h"

#include <QTextStream>

#include "ledgers/ledger_export.h"
#include "ledgers/ledger_export_sheets.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "workbook/binding.h"
#include "workbook/session.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

// "2024" or "2023-2025"; the voucher years when the option is not given.
ledgers::LedgerYearRange yearsOption(const BatchArguments& arguments, const lanhe::BindingState& binding) {
    const QString text = arguments.options.value(QStringLiteral("years"));
    if (!arguments.options.contains(QStringLiteral("years")))
        return {binding.firstVoucherYear, binding.lastVoucherYear};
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

void exportLedgers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments) {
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
    ledgers::LedgerExportJob job;
    job.accountEntries = ledgers::chartAccountEntries(workbook);
    job.options.years = yearsOption(arguments, binding);
    job.options.type = arguments.options.contains(QStringLiteral("general")) ? ledgers::LedgerType::General
                                                                             : ledgers::LedgerType::Detail;
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    job.outputPath = arguments.output;

    const ledgers::LedgerExportResult result = ledgers::exportAllLedgers(application, workbook, job);
    const QString message = ledgers::ledgerExportMessage(result);
    if (result.status != ledgers::LedgerExportStatus::Complete)
        throw SpreadsheetError(message);
    QTextStream(stdout) << message << Qt::endl;
}

}  // namespace batch
