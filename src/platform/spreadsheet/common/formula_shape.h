#pragma once
// A quick check of a formula's shape before it is stored where no calculation would report it (a
// conditional format's rule): something to evaluate, parentheses that pair up, closed strings, and
// nothing the formula grammar has no place for.

#include <QString>

namespace spreadsheet {

// formula with or without its leading "=".
bool isWellFormedFormula(const QString& formula);

}  // namespace spreadsheet
