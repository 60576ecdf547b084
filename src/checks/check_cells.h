#pragma once
// How the checks read the cells of the blocks they test. A check never writes a value back, so where the
// spreadsheet would first tidy a cell (blanks and thousands separators removed, codes stored as text turned
// into numbers), these readers take the cell as that tidying would leave it.

#include <QString>
#include <optional>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"

namespace checks {

// The cell, or an empty value outside the block.
const spreadsheet::CellValue& cellAt(const spreadsheet::CellBlock& block, int row, int column);
// The same for a view: the value is read, not referenced.
spreadsheet::CellValue cellAt(const spreadsheet::CellBlockView& block, int row, int column);
// Empty value or empty text; 0 is not empty.
bool isEmptyCell(const spreadsheet::CellValue& cell);
// A number, or a text that reads as a number once half-width blanks and "," are taken out.
bool isNumericCell(const spreadsheet::CellValue& cell);
// The key of a code cell: its digits after one blank, so 1001 and "1001" give the same key " 1001";
// nothing when the cell holds no whole number in digits.
std::optional<QString> codeKey(const spreadsheet::CellValue& cell);
// An amount as a two-decimal cell shows it: the display rounds halves away from zero (10.115 shows 10.12,
// -0.125 shows -0.13), unlike the books' own rounding.
numeric::Decimal amountAsShown(numeric::Decimal amount);

}  // namespace checks
