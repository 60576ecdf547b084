#pragma once
// What rows inserted into a sheet take from their neighbours, as in the spreadsheet: the formats and height
// of the row above, and, inside a table, the formulas of its calculated columns.

namespace embedded {

class EmbeddedWorksheet;

// After rows at..at+count-1 were inserted and every reference has moved.
void fillInsertedRows(EmbeddedWorksheet& worksheet, int at, int count);

}  // namespace embedded
