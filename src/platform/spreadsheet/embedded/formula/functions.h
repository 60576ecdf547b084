#pragma once
// The worksheet functions the evaluator knows. A function receives its arguments unevaluated, so that IF
// and IFERROR evaluate only the branch they return, and references stay references until a function
// asks for their cells.

#include <functional>
#include <span>
#include <string_view>
#include <variant>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/formula/coercion.h"

namespace embedded::formula {

class Interpreter;
struct CellPosition;

// A reference argument: cells of one sheet.
struct RangeArgument {
    int sheet = 0;
    spreadsheet::RangeAddress range;
};

using Operand = std::variant<CellValue, RangeArgument>;

class Arguments {
  public:
    Arguments(Interpreter& interpreter, const Node& call, const CellPosition& at)
        : interpreter_(interpreter), call_(call), at_(at) {}

    int count() const { return static_cast<int>(call_.children.size()); }
    bool isMissing(int index) const { return call_.children[index].kind == NodeKind::Missing; }
    // The argument as evaluated: a value, or the cells it refers to.
    Operand operand(int index) const;
    // The argument as one value; a reference gives the cell in the formula's row or column.
    CellValue value(int index) const;
    // Every value of every argument in order, telling values read from references apart from values given
    // directly (SUM skips a text in a cell but reads "5" given as an argument). A missing argument is an
    // empty direct value. Stops when visit returns false.
    void forEachValue(const std::function<bool(const CellValue&, bool fromReference)>& visit) const;

  private:
    Interpreter& interpreter_;
    const Node& call_;
    const CellPosition& at_;
};

struct FunctionInfo {
    std::string_view name;  // upper case
    int minArguments = 0;
    int maxArguments = 0;
    CellValue (*evaluate)(const Arguments& arguments) = nullptr;
};

// Index into the function table, or -1 for a function the evaluator lacks.
int findFunction(std::string_view upperCaseName);
const FunctionInfo& functionAt(int index);

// The functions of each group, joined into one table by findFunction.
std::span<const FunctionInfo> mathFunctions();
std::span<const FunctionInfo> logicalFunctions();
std::span<const FunctionInfo> textFunctions();
std::span<const FunctionInfo> dateFunctions();

}  // namespace embedded::formula
