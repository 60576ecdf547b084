#include "ledgers/earlier_and_backup_ledger_builders.h"

namespace ledgers {

bool runEarlierLedgerBuilder(lanhe::Session& session, const LedgerRunRequest& run,
                             const LedgerRunLinks& links) {
    return runLedgerBuilder(session, run, links, LedgerBuilderProfile::earlierBuilder());
}

bool runBackupLedgerBuilder(lanhe::Session& session, const LedgerRunRequest& run,
                            const LedgerRunLinks& links) {
    return runLedgerBuilder(session, run, links, LedgerBuilderProfile::backupBuilder());
}

}  // namespace ledgers
