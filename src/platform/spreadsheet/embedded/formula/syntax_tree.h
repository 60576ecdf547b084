#pragma once
// The parsed form of one formula. The parser fills in names as written; the binder then resolves sheet
// names to sheet positions, inlines defined names and looks up functions, so evaluation never searches.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/cell_value.h"

namespace embedded::formula {

// A cell or a rectangle of cells, 1-based. A single cell has first == last.
struct Reference {
    std::string sheetName;  // as written, without quotes; empty for the formula's own sheet
    int sheet = -1;         // sheet position once bound
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool firstRowAbsolute = false, firstColumnAbsolute = false;
    bool lastRowAbsolute = false, lastColumnAbsolute = false;
    bool wholeColumns = false;  // "A:C": rows are not part of the text and never shift
    bool wholeRows = false;     // "2:5"
    bool isSingleCell() const { return firstRow == lastRow && firstColumn == lastColumn; }
};

enum class BinaryOperator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Concatenate,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual
};

enum class NodeKind : std::uint8_t {
    Constant,   // number, text, truth value or error literal
    Missing,    // an argument left out: IF(A1,,2)
    Reference,  // A1, 凭证表!A2:C9, 'a b'!A:A
    Name,       // a defined name, replaced by its definition when bound
    Negate,     // unary minus
    Identity,   // unary plus
    Percent,    // postfix %
    Binary,
    Function
};

struct Node {
    NodeKind kind = NodeKind::Constant;
    BinaryOperator binaryOperator = BinaryOperator::Add;
    spreadsheet::CellValue constant;
    std::string name;  // defined or function name as written (function names upper-cased)
    Reference reference;
    int function = -1;  // index into the function table once bound
    std::vector<Node> children;
};

}  // namespace embedded::formula
