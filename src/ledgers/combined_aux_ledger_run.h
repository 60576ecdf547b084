#pragma once
// The combined auxiliary ledger as an operation (Form9000.zhfzhs): the ledger builder sends the books tab's
// click here when the auxiliary mode lists items instead of accounts. It copies the data sheets once,
// computes the ledger of the chosen item and writes "明细账" on a copy of its template, which replaces the
// previous ledger sheet only once it is complete. An empty entry or data that cannot be read cancels the
// run with one message; the workbook is then left as it was.

#include "ledgers/combined_aux_ledger.h"
#include "session/session.h"

#include <QString>
#include <functional>

namespace spreadsheet {
class Workbook;
}

namespace ledgers {

struct CombinedAuxLedgerJob {
    QString itemEntry;  // the account list's entry: the item code, ten blanks and the name
    LedgerYearRange years;
    // From the last binding.
    VoucherSpan voucherSpan;
    QString unitName;
};

// Writes "明细账"; the message for the user when it could not, empty when the sheet was written.
QString buildCombinedAuxLedgerSheet(spreadsheet::Workbook& workbook, const CombinedAuxLedgerJob& job);

// Runs on the workbook of the last binding with the session's year range; true when the sheet was written.
// `foldAwayPanel` puts the main panel away behind the floating window once there is a ledger to make.
bool runCombinedAuxLedger(lanhe::Session& session, const QString& itemEntry,
                          const std::function<void()>& foldAwayPanel = {});

}  // namespace ledgers
