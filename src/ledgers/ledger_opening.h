#pragma once
// The ledger's own opening: the account's balances at the start of the books (or of its auxiliary item),
// and in a multi-column ledger the openings of the key columns, one per direct sub-account.

#include "ledgers/aux_item_ledger.h"
#include "ledgers/ledger_account.h"
#include "ledgers/ledger_request.h"
#include "ledgers/ledger_row.h"

#include <optional>
#include <variant>
#include <vector>

namespace ledgers {

// A key column of a multi-column ledger.
struct KeyColumn {
    QString code;     // the sub-account's digits
    QString title;    // its name, the column's caption
    Decimal opening;  // debit minus credit, or credit minus debit on the credit side
};

struct OpeningFigures {
    Decimal balance;                // in the sense of the account's direction
    Decimal quantity;               // likewise
    Decimal foreign;                // likewise
    bool amountCellFilled = false;  // the chart's opening debit or credit cell is not empty
    // An opening cell holds a figure other than 0: amount, quantity or foreign amount. For an item ledger
    // the item's balance is not 0, or the leaf account holds an opening row of the leaf item, 0 or not.
    bool anyValueNonZero = false;
};

// From the chart's P to U, or for an item ledger from the item's openings (the item sheet holds amounts
// only, so an item opens without quantity or foreign amount).
std::variant<OpeningFigures, workbook::DataError> openingFigures(const workbook::SheetView& chart,
                                                                 const LedgerAccount& account,
                                                                 const std::vector<ItemOpeningRow>* itemRows,
                                                                 bool itemHasSubItems = false);

// The direct sub-accounts with their openings in the sign of the side.
std::variant<std::vector<KeyColumn>, workbook::DataError> keyColumns(
    const workbook::SheetView& chart, const LedgerAccount& account, MultiColumnSide side,
    const std::vector<ItemOpeningRow>* itemRows);

// The opening row, when the presence rule shows one: the given month, day 1, the figures the format shows
// and the key openings (a key opening that is 0 is shown as 0). It stands on the account's direction even
// when its balance is 0.
std::optional<LedgerRow> openingRow(const OpeningFigures& figures, const std::vector<KeyColumn>& keys,
                                    const LedgerAccount& account, LedgerFormat format,
                                    OpeningPresence presence, int year, int month);

// Level for a balance that is 0 to the cent, else the account's direction.
BalanceSide balanceSide(const Decimal& balance, workbook::BalanceDirection direction);
// The account's own direction, whatever the balance: the side of an opening row.
BalanceSide directionSide(workbook::BalanceDirection direction);

}  // namespace ledgers
