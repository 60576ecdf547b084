#pragma once
// From the rows of every voucher year to the rows a ledger shows: the years of the range, a balance
// brought forward from the years before it, and for a general ledger only the opening and total rows.

#include "ledgers/ledger_request.h"
#include "ledgers/ledger_row.h"
#include "workbook/balance_direction.h"

#include <vector>

namespace ledgers {

struct RangeRule {
    LedgerYearRange years;
    // The range is exactly the voucher years: every row is shown as it is.
    bool fullRange = false;
    OpeningPeriod openingPeriod = OpeningPeriod::FirstVoucherMonth;
    std::size_t keyCount = 0;
    // An opening row stands on the account's direction, also when only a quantity or foreign amount is
    // brought forward.
    workbook::BalanceDirection direction = workbook::BalanceDirection::Debit;
};

// The rows of the range. When rows lie before the start year and their last balances are not all 0, an
// opening row carries them, whether or not the start year itself has rows: it takes the month of the
// first row of the start year, else January of the start year. It carries no key amounts, as the key
// columns show movements.
std::vector<LedgerRow> rowsOfRange(std::vector<LedgerRow> rows, const RangeRule& rule);

// A general ledger keeps the opening, month-total and year-to-date rows.
std::vector<LedgerRow> generalLedgerRows(std::vector<LedgerRow> rows);

}  // namespace ledgers
