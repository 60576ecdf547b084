#pragma once
// The sheet elements the model carries as XML but whose cell ranges follow inserted and deleted rows and
// columns: merges, conditional formats (their ranges and rule formulas), data validations and hyperlinks.

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/embedded/reference_shift.h"

namespace embedded {

// Ranges whose cells are all deleted go, with the elements left empty (a merge shrunk to one cell goes).
void shiftPreservedReferences(model::Sheet& sheet, const StructureShift& shift);

}  // namespace embedded
