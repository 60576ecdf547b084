#include "ledgers/ledger_request.h"

namespace ledgers {

QString accountCodeOfEntry(QStringView entry) {
    entry = entry.trimmed();
    const qsizetype blank = entry.indexOf(u' ');
    return (blank < 0 ? entry : entry.left(blank)).toString();
}

LedgerRequest ledgerRequest(const LedgerOptions& options, QStringView accountEntry, LedgerVariant variant) {
    LedgerRequest request;
    request.accountCode = accountCodeOfEntry(accountEntry);
    request.format = options.format;
    request.side = options.side;
    request.type = options.type;
    request.years = options.years;
    request.auxMode = options.auxMode;
    request.auxItem = options.auxItem;
    request.variant = variant;
    return request;
}

}  // namespace ledgers
