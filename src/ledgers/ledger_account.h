#pragma once
// What the ledger needs to know about its account from the chart "科目设置表": where it is, its names for
// the title lines, its balance direction, unit and currency, its auxiliary item class, whether it has
// sub-accounts (and which are one level below it) and where its opening balances are.

#include "ledgers/ledger_cells.h"
#include "ledgers/ledger_error.h"
#include "workbook/balance_direction.h"
#include "workbook/sheet_view.h"

#include <QString>
#include <variant>
#include <vector>

namespace ledgers {

// The opening balances of a chart row (P to U), each empty when its cell is.
struct ChartOpening {
    OptionalDecimal debit;
    OptionalDecimal credit;
    OptionalDecimal foreignDebit;
    OptionalDecimal foreignCredit;
    OptionalDecimal quantityDebit;
    OptionalDecimal quantityCredit;
};

// The opening cells of a chart row; a cell that holds no number is an error naming it.
std::variant<ChartOpening, workbook::DataError> readChartOpening(const workbook::SheetView& chart, int row);

struct SubAccount {
    QString code;  // digits
    QString name;  // chart column C
    int chartRow = 0;
};

struct LedgerAccount {
    QString code;  // digits
    int chartRow = 0;
    QString branchName;  // name of the first-level account of its branch; empty when the chart lacks it
    QString title;       // code, two blanks, the names from the first level down joined by "-"
    workbook::BalanceDirection direction = workbook::BalanceDirection::Credit;
    QString currency;      // column I
    QString unit;          // column L
    int auxItemClass = 0;  // the leading digit of column G, 0 when it has none
    bool hasSubAccounts = false;
    std::vector<SubAccount> directSubAccounts;  // one level below, in chart order
};

// The account's code is looked up by its digits; rows with an empty code cell are passed over. A code cell
// that is no account code, or an account the chart does not hold, is an error.
std::variant<LedgerAccount, workbook::DataError> readLedgerAccount(const workbook::SheetView& chart,
                                                                   const QString& codeDigits);

}  // namespace ledgers
