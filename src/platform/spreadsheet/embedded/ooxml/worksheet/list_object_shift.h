#pragma once
// List objects (table parts) of a sheet whose ranges follow inserted and deleted rows and columns. The
// table parts are carried as they were loaded; only their ref and their filter's ref change.

#include <map>
#include <string>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/reference_shift.h"

namespace embedded {

// The rewritten table parts (part name -> XML) for the shift. Throws SpreadsheetError, changing nothing,
// where the shift would delete a table or its header row, or add or remove columns inside a table: the
// program keeps its tables whole.
std::map<std::string, std::string> shiftedListObjects(const model::Workbook& workbook,
                                                      const model::Sheet& sheet, const StructureShift& shift);

}  // namespace embedded
