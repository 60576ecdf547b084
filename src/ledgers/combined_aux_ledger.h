#pragma once
// The combined auxiliary ledger: every voucher line booked on one auxiliary item (and its sub-items),
// whatever account carries it, in one running ledger. Its balance has no account direction to follow, so it
// is kept as a debit-side balance throughout; it starts from the item's openings in
// "项目核算科目期初余额表". The computation reads no spreadsheet: it takes the copied sheets and gives the
// rows, their accounts and the header texts, or the data error that stops the ledger.

#include "ledgers/ledger_error.h"
#include "ledgers/ledger_request.h"
#include "ledgers/ledger_row.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/sheet_view.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <variant>
#include <vector>

namespace ledgers {

// The entry of the account list in the combined mode: the item code, ten blanks and the item name.
struct CombinedAuxItem {
    QString code;  // the text before the first blank
    QString text;  // the entry with every ten blanks shortened to two, as the sheet shows it
};

// Nothing when the entry holds no item code (no entry chosen, or a blank one).
std::optional<CombinedAuxItem> combinedAuxItemOfEntry(QStringView entry);

// True when the cell's item code is the item or one of its sub-items: its first characters, as many as the
// item code has, have the item code's value ("101" takes 101, 1011 and "1019").
bool belongsToCombinedItem(const spreadsheet::CellValue& itemCell, QStringView itemCode);

struct CombinedAuxRequest {
    QString itemEntry;
    LedgerYearRange years;
};

// The texts above the rows of "明细账".
struct CombinedAuxHeaders {
    QString title;      // A1
    QString unit;       // A2
    QString item;       // A3
    QString period;     // E3
    QString startYear;  // A4
};

// The account a voucher line was booked on, as the voucher sheet holds it (columns D and E); empty on the
// opening and total rows.
struct LineAccount {
    spreadsheet::CellValue code;
    spreadsheet::CellValue name;
};

struct CombinedAuxLedger {
    CombinedAuxItem item;
    // The range is exactly the voucher years.
    bool fullRange = false;
    CombinedAuxHeaders headers;
    std::vector<LedgerRow> rows;
    // One entry per row, in the same order.
    std::vector<LineAccount> accounts;
};

using CombinedAuxOutcome = std::variant<CombinedAuxLedger, workbook::DataError>;

// Uses the voucher, chart and item-opening views of the sources, their voucher span and unit name.
CombinedAuxOutcome computeCombinedAuxLedger(const CombinedAuxRequest& request, const LedgerSources& sources);

// The title of the sheet, which says how the balance is signed.
inline constexpr QStringView CombinedAuxLedgerTitle = u"综合辅助核算 明细账（余额以借方为正）";

}  // namespace ledgers
