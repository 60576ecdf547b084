#pragma once
// How the program reads the values of information-sheet settings whose cells may hold anything the user
// typed. Each reader says what an empty or unusable cell means; none of them fails.

#include "platform/spreadsheet/cell_value.h"

#include <optional>

namespace workbook {

enum class LedgerFormat : int {
    ThreeColumn = 1,
    QuantityAmount = 2,
    ForeignCurrency = 3,
    MultiColumn = 4,
};

// C35: 1 to 4; any other value, an empty cell included, counts as the three-column format.
LedgerFormat ledgerFormatFromCell(const spreadsheet::CellValue& cell);

// Flag cells (C17, C24, C38, C41, C55 to C57): on exactly when the cell holds 1 (as a number or a text).
bool infoFlagFromCell(const spreadsheet::CellValue& cell);

// C33 and C34: a year from 1900 to 9999; nothing for an empty cell or anything else, and the ledger range
// then follows the voucher years.
std::optional<int> ledgerYearFromCell(const spreadsheet::CellValue& cell);

// C74 to C88: a column width in twips, used only when it lies strictly between 200 and 10000.
std::optional<int> gridWidthFromCell(const spreadsheet::CellValue& cell);

// C22: the paper style 1 to 7; nothing for anything else.
std::optional<int> voucherPaperStyleFromCell(const spreadsheet::CellValue& cell);

// C26, C101, C102: a whole number (fractions rounded half to even); nothing for an empty cell or text
// that is no number.
std::optional<int> infoWholeNumberFromCell(const spreadsheet::CellValue& cell);

}  // namespace workbook
