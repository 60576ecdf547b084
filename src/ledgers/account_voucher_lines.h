#pragma once
// The voucher lines of many ledger accounts, found in one pass over the voucher sheet: each line is put
// under every listed account it belongs to (the account it is booked on and each account above it), so
// that the export of all ledgers reads every account's own lines instead of the whole sheet per account.

#include "workbook/sheet_view.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ledgers {

class AccountVoucherLines {
  public:
    // `accountCodes`: the ledger accounts, digits only. A line counts for an account exactly where
    // AccountCodeMatcher takes its code cell; the rows are those the voucher pass reads.
    AccountVoucherLines(const workbook::SheetView& vouchers, const QStringList& accountCodes);

    // The sheet rows of the account's lines in sheet order; nullptr for an account not listed.
    const std::vector<int>* rowsOf(const QString& accountCode) const;

  private:
    QHash<QString, std::vector<int>> rows_;
};

}  // namespace ledgers
