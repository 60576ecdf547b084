#pragma once
// Reading the cells of the account set's sheets: amounts, whole numbers, code numbers and auxiliary item
// codes. Every reader says what an empty cell means and hands back nothing for a cell it cannot use, so
// that the caller can name the sheet, row and column. Dates are read by voucher_date.h.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/account_code.h"
#include "workbook/parse_result.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace workbook {

enum class CellNumberError { NotANumber };

// The number of a number cell or of a text that holds one (blanks around it allowed); no value for an
// empty cell or one of blanks only; NotANumber for any other text, a truth value or an error value.
ParseResult<std::optional<numeric::Decimal>, CellNumberError> numberFromCell(
    const spreadsheet::CellValue& cell);

// The amounts: one reading of a cell, three roundings of what it holds. Each gives 0 for an empty cell and
// nothing for a cell numberFromCell refuses.
// As the cell gives it, without rounding.
std::optional<numeric::Decimal> exactAmountFromCell(const spreadsheet::CellValue& cell);
// Rounded to the cent, halves to even, from the number as the cell shows it (0.125 gives 0.12).
std::optional<numeric::Decimal> roundedAmountFromCell(const spreadsheet::CellValue& cell);
// Amounts a cell holds to the exact cent lie below 2^46 (70,368,744,177,664) in magnitude: beyond it two
// neighbouring cents are the same number in a cell, so a result written back would lose cents unseen.
inline constexpr long long ExactCentsLimit = 70'368'744'177'664;
bool holdsExactCents(const numeric::Decimal& amount);
// An opening balance typed with a unit ("100元"): a text gives the number it begins with (leadingNumber).
std::optional<numeric::Decimal> leadingAmountFromCell(const spreadsheet::CellValue& cell);

// The number a text begins with: blanks, a sign, digits with a fraction and an exponent; 0 when it begins
// with none. Nothing when the number is beyond the decimal range.
std::optional<numeric::Decimal> leadingNumber(QStringView text);

// A value kept as a whole number (a setting, the closing account's report lines): 0 for an empty cell, a
// number or numeric text rounded half to even. Nothing for other text or a value beyond 32 bits.
std::optional<std::int32_t> wholeNumberFromCell(const spreadsheet::CellValue& cell);

// The report line a chart cell assigns (columns V, X, Z, AB): a number, or a text of one, that is whole.
// Lines compare as numbers, so a fraction names no line and gives nothing, as do other texts, truth and
// error values and an empty cell.
std::optional<std::int32_t> reportLineFromCell(const spreadsheet::CellValue& cell);

// The numeric value of a code cell (account codes, auxiliary item codes): 1001 and "1001" both give 1001.
ParseResult<std::uint64_t, AccountCodeError> codeValueFromCell(const spreadsheet::CellValue& cell);
// Number of decimal digits of a code value (4 for 1001).
int digitCount(std::uint64_t value);

// An auxiliary item code as text: a whole number gives its digits, a text its trimmed self, so "0101"
// keeps its leading zero and 101 reads "101"; empty for an empty cell.
QString itemCodeFromCell(const spreadsheet::CellValue& cell);

// True when the item code is the selected item or one of its sub-items (a longer code that begins with it).
bool isItemOrSubItem(QStringView itemCode, QStringView selectedCode);

// The text a text cell holds, as it stands; any other cell as its value reads as text.
QString cellText(const spreadsheet::CellValue& cell);

}  // namespace workbook
