#pragma once
// How the balance computations read the cells of the blocks they are given: amounts, opening balances,
// code numbers, whole numbers. Each reader says what an empty cell means and hands back nothing for a
// cell it cannot use, so that the caller reports the sheet, row and column.

#include "balances/cents.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/account_code.h"
#include "workbook/parse_result.h"

#include <QStringView>
#include <cstdint>
#include <optional>

namespace balances {

// The cell, or an empty value when the block is narrower or shorter: a used range ends at its last
// filled column, and a sheet whose later columns are all empty still has them.
inline const spreadsheet::CellValue& cellAt(const spreadsheet::CellBlock& block, int row, int column) {
    static const spreadsheet::CellValue empty;
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return empty;
    return block.at(row, column);
}

// The data rows of a sheet end before the first row whose key column is empty.
inline bool endsData(const spreadsheet::CellValue& cell) {
    return cell.isEmpty() || (cell.isText() && cell.toText().isEmpty());
}

// A voucher amount rounded to the cent, halves to even, from its decimal value: a number as the cell
// shows it (0.125 gives 0.12, 0.375 gives 0.38), a text holding a number, 0 for an empty cell. Nothing
// for any other text, a truth value or an error value.
std::optional<Cents> roundedAmountFromCell(const spreadsheet::CellValue& cell);
// The same for a number; split out so that the common case of a cell already in cents stays cheap.
std::optional<Cents> roundedAmountFromNumber(double value);

// The number a text begins with, as an opening balance typed with a unit ("100元") is read: blanks,
// a sign, digits with a fraction and an exponent; 0 when it begins with none. Nothing when the number is
// beyond the decimal range.
std::optional<numeric::Decimal> leadingNumber(QStringView text);
// An opening balance cell: a number, a text read by leadingNumber, 0 for an empty cell. Nothing for a
// truth value, an error value or a number out of range.
std::optional<numeric::Decimal> openingAmountFromCell(const spreadsheet::CellValue& cell);

// A whole number such as a statement line: 0 for an empty cell, a number or numeric text rounded half to
// even. Nothing for other text or a value beyond 32 bits.
std::optional<std::int32_t> wholeNumberFromCell(const spreadsheet::CellValue& cell);

// The numeric value of a code cell (account codes, auxiliary item codes): 1001 and "1001" both give 1001.
workbook::ParseResult<std::uint64_t, workbook::AccountCodeError> codeValueFromCell(
    const spreadsheet::CellValue& cell);
// Number of decimal digits of a code value (4 for 1001).
int digitCount(std::uint64_t value);

}  // namespace balances
