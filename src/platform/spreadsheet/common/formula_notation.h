#pragma once
// Formulas between A1 and R1C1 notation, relative to the cell that holds them: at A2,
// ="x"&账套基础信息表!R[1]C[2] is ="x"&账套基础信息表!C3. Strings, names, functions and numbers stay as
// written.

#include "platform/spreadsheet/address.h"

#include <QString>

namespace spreadsheet {

// Both take the formula with its leading "="; text without one is a constant and comes back unchanged.
// A relative R1C1 reference that leaves the sheet becomes #REF!, as the spreadsheet shows it.
QString formulaToR1C1(const QString& a1Formula, CellAddress base);
QString formulaToA1(const QString& r1c1Formula, CellAddress base);

}  // namespace spreadsheet
