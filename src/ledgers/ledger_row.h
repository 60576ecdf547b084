#pragma once
// One row of a ledger as the engine hands it to the sheet writers and the browser grid: its kind, period,
// voucher fields, movements, running balances and, in a multi-column ledger, the amounts of its key
// columns. The kind is a field, so nobody has to tell rows apart by an empty voucher number.

#include "ledgers/ledger_cells.h"
#include "platform/spreadsheet/cell_value.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ledgers {

enum class LedgerRowKind { Opening, VoucherLine, MonthTotal, YearTotal };

// The summary texts that mark the rows that are not voucher lines. Sheets and grids compare them as whole
// texts, so the leading blanks are part of them: 20 on "明细账" and in the grid, 8 on "数量金额明细账".
enum class RowKindTextStyle { LedgerSheet, QuantitySheet };
inline constexpr QStringView OpeningRowText = u"                    期初余额";
inline constexpr QStringView MonthTotalRowText = u"                    本月合计";
inline constexpr QStringView YearTotalRowText = u"                    本年累计";
inline constexpr QStringView QuantityOpeningRowText = u"        期初余额";
inline constexpr QStringView QuantityMonthTotalRowText = u"        本月合计";
inline constexpr QStringView QuantityYearTotalRowText = u"        本年累计";

// The marker text of a kind; empty for a voucher line, whose summary is its own.
QStringView rowKindText(LedgerRowKind kind, RowKindTextStyle style = RowKindTextStyle::LedgerSheet);
// The kind a summary text marks, in either style; nothing for any other text (a summary that merely
// contains "本月合计" included).
std::optional<LedgerRowKind> rowKindFromText(QStringView text);

// The period of a row: the year, "-" and the month with two digits ("2024-03").
QString periodKey(int year, int month);
// The year of a period key.
int periodYear(QStringView periodKey);

// Debit and credit of one figure (amount, quantity or foreign amount). On a voucher line a side is empty
// when its cell is; on a total row both sides are the sums, 0 included.
struct Movement {
    OptionalDecimal debit;
    OptionalDecimal credit;
};

// The side a row's balance stands on: the account's direction, or level when the balance is 0.
enum class BalanceSide : std::uint8_t { Debit, Credit, Level };
// "借", "贷" or "平".
QStringView balanceSideText(BalanceSide side);

// The figures only the quantity-amount and foreign-currency ledgers show.
struct QuantityFigures {
    Movement quantity;
    Movement foreign;
    // Amount per unit: a voucher line's price column when it has one, else amount / quantity.
    OptionalDecimal debitUnitPrice;
    OptionalDecimal creditUnitPrice;
    // Running balances in the sense of the account's direction.
    Decimal quantityBalance;
    Decimal foreignBalance;
};

// Rows are many and written once, so a row keeps what every format shows inline and the rest behind a
// pointer that only the quantity-amount and foreign-currency formats fill.
struct LedgerRow {
    LedgerRowKind kind = LedgerRowKind::VoucherLine;
    BalanceSide side = BalanceSide::Level;
    int year = 0;
    int month = 0;
    int day = 0;         // the date's day on a voucher line, 1 on an opening row, 0 on total rows
    int voucherRow = 0;  // the voucher sheet row of a voucher line, so a grid can open its voucher
    spreadsheet::CellValue voucherNumber;  // voucher column B as read
    spreadsheet::CellValue summary;        // voucher column C as read; see summaryCell for the other kinds
    Movement amount;
    Decimal balance;  // running balance in the sense of the account's direction
    // Quantity-amount and foreign-currency formats only.
    std::shared_ptr<const QuantityFigures> quantities;
    // Multi-column ledgers: one entry per key column (empty entries leave the cell empty).
    std::vector<OptionalDecimal> keyAmounts;

    QString period() const { return periodKey(year, month); }
};

// Figures the quantity sheet derives from a row; nothing where the divisor is empty or 0, and nothing for
// a row without quantity figures. Balance / quantity balance, unrounded:
OptionalDecimal balanceUnitPrice(const LedgerRow& row);
// Exchange rates of the foreign-currency format: local amount / foreign amount, rounded to 4 places.
OptionalDecimal debitRate(const LedgerRow& row);
OptionalDecimal creditRate(const LedgerRow& row);
OptionalDecimal balanceRate(const LedgerRow& row);

// What column D (summary) of a sheet shows for the row.
spreadsheet::CellValue summaryCell(const LedgerRow& row,
                                   RowKindTextStyle style = RowKindTextStyle::LedgerSheet);

}  // namespace ledgers
