#include "app/panel/panel_ledger_run.h"

#include <QListWidget>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_actions.h"
#include "app/program_windows.h"
#include "ledgers/combined_aux_ledger_run.h"
#include "ledgers/windows/aux_item_picker_form9410.h"
#include "platform/ui/message_box.h"

namespace lanhe {

ledgers::LedgerRunRequest hotkeyLedgerRun(const HotkeyLedger& hotkey) {
    ledgers::HotkeyLedgerRequest request;
    request.auxMode = ledgers::auxLedgerModeFromCode(hotkey.auxLedgerMode);
    if (!hotkey.auxItemCode.isEmpty())
        request.auxItem = workbook::AuxItemSelection{hotkey.auxItemCode, hotkey.auxItemText};
    request.format = hotkey.format;
    request.sourceSheet = hotkey.sourceSheet;
    return {hotkey.accountText, request, false};
}

void runPanelLedger(Session& session, Form9000& panel, ProgramWindows& windows,
                    const ledgers::LedgerBuilderProfile& profile) {
    ledgers::LedgerRunRequest run;
    if (panel.hotkeyLedger) {
        run = hotkeyLedgerRun(*panel.hotkeyLedger);
    } else if (const QListWidgetItem* entry = panel.List1->currentItem()) {
        run.accountEntry = entry->text();
    }
    ledgers::LedgerRunLinks links;
    links.foldAwayPanel = [&] {
        panel.showMinimized();
        windows.floatingWindow().showFloating(session);
    };
    // The combined item ledger of the item chosen in the list; the panel hides behind the floating window.
    links.combinedAuxLedger = [&] {
        ledgers::runCombinedAuxLedger(session, run.accountEntry, [&] {
            panel.hide();
            windows.floatingWindow().showFloating(session);
        });
    };
    // A per-account item ledger asks for its item; closing the picker cancels the run.
    links.pickAuxItem = auxItemPickerOver(&panel);
    ledgers::runLedgerBuilder(session, run, links, profile);
}

}  // namespace lanhe
