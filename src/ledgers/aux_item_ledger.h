#pragma once
// The auxiliary items of a per-account item ledger: the items the picker offers for the account's class
// ("项目核算表") and the item's opening balances under the account ("项目核算科目期初余额表"). Item codes
// stay text throughout, so an item "0101" is never confused with 101.

#include "ledgers/ledger_account.h"
#include "ledgers/ledger_cells.h"
#include "ledgers/ledger_codes.h"
#include "ledgers/ledger_error.h"
#include "workbook/sheet_view.h"

#include <QString>
#include <variant>
#include <vector>

namespace ledgers {

// Columns of "项目核算表" and "项目核算科目期初余额表" the ledger reads; data rows begin at row 3.
inline constexpr int AuxFirstDataRow = 3;
inline constexpr int AuxItemCodeColumn = 1;        // A
inline constexpr int AuxItemNameColumn = 3;        // C
inline constexpr int AuxItemEveryClassColumn = 4;  // D: "是" = offered for every class
inline constexpr int AuxOpeningAccountColumn = 1;  // A
inline constexpr int AuxOpeningItemColumn = 6;     // F
inline constexpr int AuxOpeningDebitColumn = 8;    // H
inline constexpr int AuxOpeningCreditColumn = 9;   // I

// The picker is shown for a per-account item ledger of an account whose chart names an item class.
bool needsItemPicker(AuxLedgerMode mode, const LedgerAccount& account);

struct AuxItemChoice {
    QString code;
    QString name;
    // As the picker lists it: the code, four blanks and the name.
    QString entryText() const;
};

// The items of the class (their code begins with the class digit) and those offered for every class, in
// sheet order.
std::vector<AuxItemChoice> auxItemChoices(const workbook::SheetView& items, int itemClass);

// Whether the item has sub-items: the row after its own in "项目核算表" holds a longer code. Without that
// sheet the item counts as having none; an item the sheet does not list counts as having some.
bool itemHasSubItems(const workbook::SheetView& items, const QString& itemCode);

// One row of "项目核算科目期初余额表" that belongs to an item ledger.
struct ItemOpeningRow {
    int row = 0;
    QString accountCode;  // digits
    Decimal netDebit;     // H - I
};

// The opening rows of the item under the account and its sub-accounts: the item's own rows when it has no
// sub-items, else only the rows of its sub-items (the item's own opening is their sum, not added to it).
// An amount that is no number, a second row for one account and item, or (for an account with
// sub-accounts) an opening on the account itself rather than below it is an error.
std::variant<std::vector<ItemOpeningRow>, workbook::DataError> itemOpeningRows(
    const workbook::SheetView& openings, const LedgerAccount& account, const QString& itemCode,
    bool hasSubItems);

// The sum of H - I over the rows on the account or below it.
Decimal itemNetDebit(const std::vector<ItemOpeningRow>& rows, const QString& accountCode);

}  // namespace ledgers
