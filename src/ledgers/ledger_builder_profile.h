#pragma once
// The main panel has three ledger builders: the books tab's (List1_Click), its backup copy
// (List1Clickbeifen) and the earlier three-column builder (sanlanzhang). They build one ledger with one
// engine and one set of writers; a profile holds where they differ.

#include "ledgers/ledger_request.h"
#include "ledgers/ledger_sheet_writer.h"

namespace ledgers {

// What a builder does when the panel's auxiliary mode asks for the combined item ledger.
enum class CombinedModeRule {
    HandToCombinedLedger,  // the combined ledger of the chosen item is the whole run
    // the account's own ledger of one item: the picker is shown and the item's opening and lines are used
    PerAccountItemLedger,
};

struct LedgerBuilderProfile {
    LedgerVariant variant;
    LedgerSheetLook look;
    CombinedModeRule combinedMode = CombinedModeRule::HandToCombinedLedger;

    static LedgerBuilderProfile booksTab() { return {}; }
    // The backup copy: the books tab's ledger with the single-line tip in J8 and a quick-jump list on every
    // three-column detail ledger, however short.
    static LedgerBuilderProfile backupBuilder() {
        return {LedgerVariant::booksTab(), {UsageTip::SingleLine, 0}, CombinedModeRule::HandToCombinedLedger};
    }
    // The earlier builder: openings carried to January of the start year with the unit price to 4 places, no
    // key columns and no multi-column fallback, the backup's tip and list, and no combined ledger.
    static LedgerBuilderProfile earlierBuilder() {
        return {LedgerVariant::earlierBuilder(),
                {UsageTip::SingleLine, 0, true},
                CombinedModeRule::PerAccountItemLedger};
    }
};

}  // namespace ledgers
