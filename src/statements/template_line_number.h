#pragma once
// The line number a statement template carries in a row: the whole part of a number, or of a text that
// holds one, as the template's number format hides any fraction. The balance-sheet fill and the sheet
// writer both place lines by it.

#include "platform/spreadsheet/cell_value.h"

#include <optional>

namespace statements {

// Nothing for an empty or non-numeric cell, and for a value beyond a billion either way.
std::optional<int> templateLineNumber(const spreadsheet::CellValue& cell);

}  // namespace statements
