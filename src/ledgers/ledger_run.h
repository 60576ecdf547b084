#pragma once
// The ledger builder of the books tab, Form9000.List1_Click: the operation around one ledger sheet. It works
// on the workbook the last binding found, builds the request from the panel's ledger options (or from the
// trial-balance sheet's hotkey cells), keeps the spreadsheet quiet while the sheet is made, shows one
// message when the run cannot finish, and then leaves the spreadsheet's switches and the shared state as
// they were before the run. The earlier and the backup builders make the same run under their profiles.

#include "ledgers/ledger_builder_profile.h"
#include "ledgers/ledger_sheet_build.h"
#include "session/session.h"

#include <QString>
#include <functional>
#include <optional>

namespace ledgers {

// A hotkey of the floating window asks for the ledger of the account named on the trial-balance sheet,
// with that sheet's auxiliary item and the account's own format. These travel with the run only: the
// panel's options stay what the panel shows.
struct HotkeyLedgerRequest {
    AuxLedgerMode auxMode = AuxLedgerMode::NoAuxLedger;
    std::optional<AuxItemSelection> auxItem;
    // Nothing when the chart does not hold the account: the panel's format.
    std::optional<LedgerFormat> format;
    // The trial-balance sheet the keys were pressed on, whose hotkey cells the run clears; empty means
    // "科目余额表".
    QString sourceSheet;
};

struct LedgerRunRequest {
    // The account list's selected entry, or the hotkey's account text: the code, blanks and the name.
    QString accountEntry;
    std::optional<HotkeyLedgerRequest> hotkey;
    // The export of all ledgers prints every ledger it asks for.
    bool exportingAllLedgers = false;
};

struct LedgerRunLinks {
    // The combined item ledger across all accounts, which the panel's auxiliary mode may ask for instead.
    std::function<void()> combinedAuxLedger;
    // Puts the main panel away behind the floating window while the ledger is made.
    std::function<void()> foldAwayPanel;
    AuxItemPicker pickAuxItem;
};

// Runs one ledger as the profile's builder makes it; true when its sheet was written.
bool runLedgerBuilder(lanhe::Session& session, const LedgerRunRequest& run, const LedgerRunLinks& links,
                      const LedgerBuilderProfile& profile = LedgerBuilderProfile::booksTab());

// The request a run makes of the panel's options: the hotkey's item, mode and format replace the panel's
// for a hotkey run; any other run starts without an item and lets the picker choose.
LedgerRequest ledgerRunRequest(const LedgerOptions& options, const LedgerRunRequest& run,
                               const LedgerBuilderProfile& profile = LedgerBuilderProfile::booksTab());

}  // namespace ledgers
