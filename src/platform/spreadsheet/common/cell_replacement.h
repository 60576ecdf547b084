#pragma once
// Replace works out every change before it makes the first, so that a cell the sheet's protection refuses
// stops the whole replace with nothing written, as the spreadsheet's dialog does.

#include <QString>
#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/common/find_pattern.h"

namespace spreadsheet {

class Worksheet;

// What one cell holds after the replace: a formula (with its "=") or a constant.
struct CellReplacement {
    CellAddress cell;
    std::optional<QString> formula;
    CellValue value;
};

// The new content of a cell that holds formula (its text with "=") or else the constant; std::nullopt when
// the pattern does not match it or the cell is not one that replace touches.
std::optional<CellReplacement> replacementFor(CellAddress cell, const std::optional<QString>& formula,
                                              const CellValue& constant, const FindPattern& pattern,
                                              const QString& replacement, FindIn lookIn);

// Writes the replacements through the sheet's own cell writes; returns how many cells changed.
int applyReplacements(Worksheet& sheet, const std::vector<CellReplacement>& replacements);

}  // namespace spreadsheet
