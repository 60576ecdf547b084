#pragma once
// Error values between the spreadsheet's and the office's codes. The office cannot store an error as a
// value: a cell holds one as a formula of the error constant.

#include <optional>

#include "platform/spreadsheet/cell_value.h"

namespace libreoffice {

// The office's error code of a cell (FormulaError) as the spreadsheet shows it; codes the spreadsheet has
// no name for read as #VALUE!.
spreadsheet::CellError cellErrorFromOffice(int officeCode);

}  // namespace libreoffice
