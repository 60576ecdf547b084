#pragma once
// What columns inserted into a sheet take from their neighbour, as in the spreadsheet: the formats and width
// of the column on their left (as inserted rows take the row above).

namespace embedded {

class EmbeddedWorksheet;

// After columns at..at+count-1 were inserted and every reference has moved.
void fillInsertedColumns(EmbeddedWorksheet& worksheet, int at, int count);

}  // namespace embedded
