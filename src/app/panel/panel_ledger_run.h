#pragma once
// The books tab's ledger builder as the panel provides it (Form9000.List1_Click): the account the list
// selects, or the one a hotkey of the floating window names, built while the panel waits behind the
// floating window.

#include "app/floating/ledger_hotkeys.h"
#include "ledgers/ledger_run.h"
#include "session/session.h"

#include <optional>

namespace lanhe {

class Form9000;
class ProgramWindows;

// The run a hotkey asks for: its account text, item, mode and format travel with the run.
ledgers::LedgerRunRequest hotkeyLedgerRun(const HotkeyLedger& hotkey);

// The books tab's builder, or the earlier or backup builder under its profile.
void runPanelLedger(Session& session, Form9000& panel, ProgramWindows& windows,
                    const ledgers::LedgerBuilderProfile& profile = ledgers::LedgerBuilderProfile::booksTab());

}  // namespace lanhe
