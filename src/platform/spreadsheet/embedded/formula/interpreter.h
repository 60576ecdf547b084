#pragma once
// Evaluates bound syntax trees against the workbook's stored cell values. Formula cells are read as
// stored, so the caller evaluates formulas in dependency order and stores each result before the next.

#include <functional>

#include "platform/spreadsheet/embedded/formula/calculation.h"
#include "platform/spreadsheet/embedded/formula/functions.h"
#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::formula {

class Interpreter {
  public:
    explicit Interpreter(const model::Workbook& workbook) : workbook_(workbook) {}

    // The value of a formula written in cell `at`. A reference result gives the cell in line with `at`;
    // an empty result stays empty (the caller decides how to store it).
    CellValue evaluate(const Node& root, const CellPosition& at);

    Operand evaluateOperand(const Node& node, const CellPosition& at);
    // A reference as one value: a single cell, or the cell of a one-row or one-column range in line with
    // `at`; otherwise #VALUE!.
    CellValue scalar(const Operand& operand, const CellPosition& at) const;
    CellValue cellValue(int sheet, int row, int column) const;
    // Visits the values of the range's stored, non-empty cells row by row; false when visit stopped it.
    bool forEachCell(const RangeArgument& argument, const std::function<bool(const CellValue&)>& visit) const;

  private:
    CellValue evaluateBinary(const Node& node, const CellPosition& at);
    CellValue valueOf(const model::Cell& cell) const;

    const model::Workbook& workbook_;
};

}  // namespace embedded::formula
