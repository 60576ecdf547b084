#pragma once
// List objects (tables) over the data sheets of a generated workbook. The spreadsheet interface reads the
// tables a workbook carries but does not make new ones, so the generator writes the table part itself into
// the embedded workbook it builds.

#include <QString>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/worksheet.h"

namespace templates::generator {

// Adds a table over area, whose first row is the header: its column names are the header cells' texts,
// which must be distinct and not empty. name is the table's name in the workbook ("VoucherTable"); it must be
// unused. Throws SpreadsheetError when the sheet does not belong to the embedded backend or the header is
// not fit for a table.
void addListObject(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& area, const QString& name);

}  // namespace templates::generator
