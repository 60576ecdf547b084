#pragma once
// Evaluates the formulas of an in-memory workbook and stores each result as the formula cell's value.
//
// The evaluator is our own: parser, binder (sheets, defined names, functions), dependency order and
// interpreter all live in this folder. libixion 0.17 was the first choice but cannot carry the templates:
// it lacks AND, OR, NOT, ROUND, ABS, DATE, YEAR, MONTH, DAY, TRUE and FALSE, has no truth values or
// percent, ends a whole calculation with an exception at the first missing function, and its dependency
// sort overflows the stack on a column of running balances 100,000 rows long.

#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::formula {

struct CellPosition {
    int sheet = 0;  // position in the workbook, 0-based
    int row = 0;    // 1-based, as the model counts
    int column = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The value of every formula on a circle of formulas that read each other.
constexpr spreadsheet::CellError kCircularReferenceError = spreadsheet::CellError::Ref;

struct CalculationReport {
    // Formulas that could not be evaluated (a function the evaluator lacks, text it cannot read, an
    // unknown sheet or name, an array formula): they keep their stored value. In sheet order, then by row.
    std::vector<CellPosition> unevaluated;
    std::vector<std::string> unevaluatedReasons;  // why, one for each entry of unevaluated
};

// Recalculates every formula of the workbook.
CalculationReport calculate(model::Workbook& workbook);

// Whether the evaluator reads the formula text and knows all its functions (sheets and defined names are
// not checked: they depend on the workbook).
bool isFormulaEvaluable(std::string_view formulaText);

}  // namespace embedded::formula
