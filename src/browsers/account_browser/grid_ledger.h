#pragma once
// The grid ledger of the account browser: the ledger engine's three-column ledger of one account, detail or
// general, for the ledger year range, laid out as the nine columns of the browser's grid (row number,
// period, day, voucher number, summary, debit, credit, direction, balance) with four empty rows below it.
// It is one more request to the engine, so the grid and the ledger sheet never disagree.

#include "ledgers/ledger_engine.h"
#include "workbook/amount_text.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <variant>

namespace browsers {

// The kind of ledger a click shows, as the browser's Command2 caption says: "明细账" or "总账".
enum class BrowserLedgerMode { Detail, General };
inline constexpr QStringView DetailModeCaption = u"明细账";
inline constexpr QStringView GeneralModeCaption = u"总账";
// "总账" is the general ledger; any other caption the detail ledger.
BrowserLedgerMode browserLedgerModeFromCaption(QStringView caption);

ledgers::LedgerRequest gridLedgerRequest(const QString& accountCode, BrowserLedgerMode mode,
                                         const ledgers::LedgerYearRange& years);

inline constexpr int GridLedgerColumns = 9;
// Empty rows below the ledger, so that its last row never sits at the grid's bottom edge.
inline constexpr int GridFillerRows = 4;

struct GridLedger {
    std::vector<ledgers::LedgerRow> rows;
    QString title;           // the branch name, two blanks, "明细账" or "总分类账"
    QString accountCaption;  // "科目名称：    ", the code, two blanks and the full name
};

std::variant<GridLedger, workbook::DataError> computeGridLedger(const ledgers::LedgerRequest& request,
                                                                const ledgers::LedgerSources& sources);

// Grid rows: the ledger's rows, then the filler rows.
int gridRowCount(const GridLedger& ledger);
// The text of a cell, row and column from 0. Amounts show with thousands separators and two decimals;
// an amount or balance of 0 shows empty, as does every cell of a filler row but its number.
QString gridCellText(const GridLedger& ledger, int row, int column);
// Month-total and year-to-date rows are shaded.
bool isTotalRow(const GridLedger& ledger, int row);

// The voucher of a voucher line, for the viewer; nothing for any other row.
struct GridVoucher {
    QDate date;
    QString number;
};
std::optional<GridVoucher> voucherOfGridRow(const GridLedger& ledger, int row);

// "1,234.50", "-50.00": two decimals, halves to even, thousands separated.
using workbook::standardAmountText;

}  // namespace browsers
