/*
 * Exports the ledgers of the chart's accounts into a separate print workbook. The session is bound
 * first; its binding and the account list read from the workbook fill the job. The export code
 * receives the output path in that job, so no save is called here, and the source workbook is only
 * passed in.
 */
#include "export_ledgers_batch_operation.h"
#include "batch_binding.h"

#include <QTextStream>

#include "ledgers/ledger_export.h"
#include "ledgers/ledger_export_sheets.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/session.h"

namespace batch {

using spreadsheet::SpreadsheetError;

void exportLedgers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);

    const lanhe::BindingState& binding = session.binding;
    ledgers::LedgerExportJob job;
    job.accountEntries = ledgers::chartAccountEntries(workbook);
    job.options.years = yearsOption(arguments, binding);
    // A flag's value is empty, so its presence is tested, not its value.
    job.options.type = arguments.options.contains(QStringLiteral("general")) ? ledgers::LedgerType::General
                                                                             : ledgers::LedgerType::Detail;
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    job.outputPath = arguments.output;

    const ledgers::LedgerExportResult result = ledgers::exportAllLedgers(application, workbook, job);
    const QString message = ledgers::ledgerExportMessage(result);
    // Every status but Complete ends the run as a failure, with the message carried by the
    // exception instead of printed to stdout.
    if (result.status != ledgers::LedgerExportStatus::Complete)
        throw SpreadsheetError(message);
    QTextStream(stdout) << message << Qt::endl;
}

}  // namespace batch
