#pragma once
// Which way an autofill runs: the destination must extend the source block in one direction, as the fill
// handle drags it.

#include <optional>

#include "platform/spreadsheet/address.h"

namespace spreadsheet {

enum class FillDirection { Down, Up, Right, Left };

// Throws SpreadsheetError naming both ranges when the destination does not extend the source along its own
// rows or columns. A destination equal to the source counts as Down (nothing to fill).
FillDirection fillDirection(const RangeAddress& source, const RangeAddress& destination);

// The cells of destination that a fill writes: those outside the source; std::nullopt when there are none.
// Throws as fillDirection does.
std::optional<RangeAddress> filledPart(const RangeAddress& source, const RangeAddress& destination);

}  // namespace spreadsheet
