#pragma once
// The voucher pass: it takes the lines of the ledger account (and of its auxiliary item) in sheet order,
// keeps the running balances after each line and closes every month with a month-total and a year-to-date
// row. It covers every voucher year; the year range is applied afterwards.

#include "ledgers/ledger_account.h"
#include "ledgers/ledger_opening.h"
#include "ledgers/ledger_row.h"

#include <optional>
#include <variant>
#include <vector>

namespace ledgers {

struct PassSetup {
    const LedgerAccount* account = nullptr;
    // Rows carry quantity and foreign-currency figures (the quantity-amount and foreign-currency formats).
    bool quantityFigures = false;
    MultiColumnSide side = MultiColumnSide::DebitDetailOnly;
    const std::vector<KeyColumn>* keys = nullptr;  // multi-column key columns; empty for other formats
    QString itemCode;                              // empty: every line of the account
    // The account's lines, grouped beforehand (AccountVoucherLines); without them the pass finds them.
    const std::vector<int>* accountRows = nullptr;
    // Where the running balances start, whether or not the opening row shows them.
    OpeningFigures openingFigures;
    std::optional<LedgerRow> opening;  // the first row when the ledger has one
    // Rounded to the cent after every line, or kept exactly and rounded only to tell a level balance.
    bool roundRunningBalance = true;
};

// The rows in ledger order. A line whose date is no date, whose figures are no numbers, or which a
// multi-column ledger cannot put into a key column is an error naming its cell.
std::variant<std::vector<LedgerRow>, workbook::DataError> ledgerWorkRows(const workbook::SheetView& vouchers,
                                                                         const PassSetup& setup);

}  // namespace ledgers
