#include "ledgers/ledger_run.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "workbook/sheet_catalogue.h"

namespace ledgers {
namespace {

// The trial-balance sheet's cells that name the hotkey's account and item; the workbook's own side fills
// them again when the user moves to another row.
const QString HotkeyCells = QStringLiteral("K1:M1");

void clearHotkeyCells(spreadsheet::Workbook& workbook, const QString& sourceSheet) {
    // Without that sheet any more there is nothing to clear.
    const QString name = sourceSheet.isEmpty() ? workbook::TrialBalanceSheet.toString() : sourceSheet;
    if (spreadsheet::Worksheet* sheet = workbook.findSheet(name))
        sheet->range(HotkeyCells).clearContents();
}

}  // namespace

LedgerRequest ledgerRunRequest(const LedgerOptions& options, const LedgerRunRequest& run,
                               const LedgerBuilderProfile& profile) {
    LedgerRequest request = ledgerRequest(options, run.accountEntry, profile.variant);
    if (run.hotkey) {
        request.auxMode = run.hotkey->auxMode;
        request.auxItem = run.hotkey->auxItem;
        request.format = run.hotkey->format.value_or(options.format);
    } else {
        request.auxItem.reset();
    }
    if (request.auxMode == AuxLedgerMode::CombinedAuxLedger &&
        profile.combinedMode == CombinedModeRule::PerAccountItemLedger)
        request.auxMode = AuxLedgerMode::PerAccountAuxLedger;
    return request;
}

bool runLedgerBuilder(lanhe::Session& session, const LedgerRunRequest& run, const LedgerRunLinks& links,
                      const LedgerBuilderProfile& profile) {
    const LedgerOptions& options = session.ledgerOptions;
    if (!run.hotkey && options.auxMode == AuxLedgerMode::CombinedAuxLedger &&
        profile.combinedMode == CombinedModeRule::HandToCombinedLedger) {
        if (links.combinedAuxLedger)
            links.combinedAuxLedger();
        return false;
    }
    if (links.foldAwayPanel)
        links.foldAwayPanel();

    lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
    if (!frame.ready())
        return false;

    const lanhe::BindingState& binding = session.binding;
    LedgerSheetJob job;
    job.request = ledgerRunRequest(options, run, profile);
    job.look = profile.look;
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    job.exportingAllLedgers = run.exportingAllLedgers;
    job.pickAuxItem = links.pickAuxItem;

    spreadsheet::Workbook& workbook = frame.workbook();
    const LedgerSheetOutcome outcome = buildLedgerSheet(workbook, job);
    if (!outcome) {
        frame.fail();
        frame.finish();
        ui::MessageBox(outcome.failure);
        return false;
    }
    // The item a list run was built for stays chosen until the next run; a hotkey's stays with its run.
    if (!run.hotkey)
        session.ledgerOptions.auxItem = outcome.auxItem;
    if (run.hotkey) {
        try {
            clearHotkeyCells(workbook, run.hotkey->sourceSheet);
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
        }
    }
    spreadsheet::Application& application = frame.application();
    frame.finish();
    application.bringToFront();
    return true;
}

}  // namespace ledgers
