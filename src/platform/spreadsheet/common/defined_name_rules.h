#pragma once
// What the spreadsheet accepts as a defined name, and the A1 text a name refers to when given in R1C1.

#include <QString>

namespace spreadsheet {

// Names are taken relative to the first cell, as there is no active cell to be relative to.
QString refersToA1(const QString& refersToR1C1);

// Throws SpreadsheetError unless the spreadsheet accepts name as a defined name: a letter, "_" or "\" first,
// then letters, digits, "_", "." or "\", and nothing that reads as a cell reference ("A1", "R1C1", "R").
void checkDefinedName(const QString& name);

}  // namespace spreadsheet
