#pragma once
// The ledger's year range as the info cells C33 and C34 and the voucher years give it, and its caption. The
// options themselves are plain values of the session (session/ledger_options.h).

#include "ledgers/ledger_codes.h"
#include "platform/spreadsheet/cell_value.h"
#include "session/ledger_options.h"

#include <QString>
#include <variant>

namespace ledgers {

using workbook::AuxItemSelection;
using workbook::LedgerOptions;
using workbook::LedgerYearRange;

// The years with vouchers and the month of the last voucher, as the binding measured them.
struct VoucherSpan {
    int firstYear = 0;
    int lastYear = 0;
    int lastMonth = 0;
};

// The range of C33 and C34: an empty cell (or one that holds no year) follows the vouchers, C33 their
// first year and C34 their last. A start after the end is a message for the user, never an empty ledger.
std::variant<LedgerYearRange, QString> resolveLedgerYearRange(const spreadsheet::CellValue& startCell,
                                                              const spreadsheet::CellValue& endCell,
                                                              const VoucherSpan& vouchers);

// The message for a start year after the end year.
QString yearRangeReversedMessage(const LedgerYearRange& range);

// The year label of the books tab: "年度： 2019", or "年度： 2018-2020" when the years differ.
QString ledgerYearCaption(const LedgerYearRange& range);

}  // namespace ledgers
