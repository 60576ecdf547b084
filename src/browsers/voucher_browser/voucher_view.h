#pragma once
// What the voucher viewer shows of one voucher, and where its jump to the voucher sheet lands. The voucher
// is named by year, month and number (column B exactly, letter case counting); its lines are every dated
// row of that month with that number, in sheet order.

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block_view.h"

namespace browsers {

struct VoucherViewLine {
    int sheetRow = 0;
    QString summary;
    QString accountCode;
    QString accountName;
    QString debit;  // "Standard" format; empty for an empty cell
    QString credit;
};

struct VoucherView {
    std::vector<VoucherViewLine> lines;
    numeric::Decimal debitTotal;  // unrounded sums; an empty cell or one that is no number adds 0
    numeric::Decimal creditTotal;
    int day = 0;  // day of the month of the first line; 0 when no line matched

    bool found() const { return !lines.empty(); }
    // The totals rounded to the cent differ.
    bool unbalanced() const;
};

VoucherView voucherView(const spreadsheet::CellBlockView& block, int year, int month,
                        const QString& voucherNumber);

inline constexpr int VoucherViewColumns = 6;
inline constexpr int VoucherViewBodyRows = 9;
using VoucherViewRow = std::array<QString, VoucherViewColumns>;

// The grid's body rows (the header row not included): the lines numbered from 1, then the totals row, in
// at least nine rows: up to eight lines leave the totals in row 9 with an empty first column, more lines
// push it below them with the next number.
std::vector<VoucherViewRow> voucherViewRows(const VoucherView& view);

// "2023  年  5  月  7 日".
QString voucherViewDateLine(int year, int month, int day);

struct VoucherJump {
    int row = 0;         // the sheet row to select in column C
    bool found = false;  // a row holds the date and the number
};

// The row of the voucher sheet whose column A holds the date and whose column B the number, searched in
// columns A and B of the rows up to 60002 (block row r is sheet row r), skipping ahead 500 rows at a time
// while the row 500 ahead is dated before the voucher's month. Without a match: the first row without a
// date from the start of the scan, or the row after the last scanned.
VoucherJump findVoucherRow(const spreadsheet::CellBlockView& columnsAB, int usedRows, const QDate& date,
                           const QString& voucherNumber);

}  // namespace browsers
