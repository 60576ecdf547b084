#pragma once
// The two further ledger operations of the main panel beside the books tab's builder: the earlier
// three-column builder (Form9000.sanlanzhang) and the backup copy of the builder (Form9000.List1Clickbeifen).
// No control of the program leads to them; they run the books tab's builder under their own profiles.

#include "ledgers/ledger_run.h"

namespace ledgers {

// sanlanzhang: the account's ledger with its opening carried to January of the start year, without key
// columns, multi-column fallback or combined item ledger.
bool runEarlierLedgerBuilder(lanhe::Session& session, const LedgerRunRequest& run,
                             const LedgerRunLinks& links);

// List1Clickbeifen: the books tab's ledger, with the single-line tip and a quick-jump list on every
// three-column detail ledger.
bool runBackupLedgerBuilder(lanhe::Session& session, const LedgerRunRequest& run,
                            const LedgerRunLinks& links);

}  // namespace ledgers
