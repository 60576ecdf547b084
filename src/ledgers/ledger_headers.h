#pragma once
// The texts above a ledger's rows: the title, unit, account and period lines, the unit of measure or
// currency of the quantity sheet and the side header of the multi-column key columns.

#include "ledgers/ledger_account.h"
#include "ledgers/ledger_request.h"

#include <QString>

namespace ledgers {

struct LedgerHeaders {
    QString title;  // A1: the branch name, two blanks, "明细账" or "总分类账"
    QString unit;   // A2: "核算单位： " and the unit name
    // A3: "科目名称：" and the account title, with the item in 【】 on the detail ledger of an item on
    // "明细账"; the quantity sheet always names the account alone.
    QString account;
    QString period;          // E3 on "明细账", G3 on "数量金额明细账"
    QString startYear;       // A4: the start year and "年"
    QString unitOrCurrency;  // N3 on "数量金额明细账"; empty for the other formats
    QString sideHeader;      // I4 over the key columns of a multi-column ledger; empty otherwise
};

// `format` and `type` are those the ledger is built in; `hasKeyColumns` whether a multi-column ledger
// lists any.
LedgerHeaders ledgerHeaders(const LedgerRequest& request, LedgerFormat format, LedgerType type,
                            bool hasKeyColumns, const LedgerAccount& account, const LedgerSources& sources,
                            bool itemLedger);

// "期间： 2022年1月 至 2023年12月": the range's years, ending in the last voucher month when the range
// ends in the last voucher year.
QString ledgerPeriodText(const LedgerYearRange& years, const VoucherSpan& vouchers);

}  // namespace ledgers
