#pragma once
// Reads the A1 text of a formula (English function names, comma separators, no leading "=") into a syntax
// tree. Parts the evaluator does not handle (array constants, table references, 3-D and union references)
// are reported as errors so that such formulas keep their stored value.

#include <string>
#include <string_view>
#include <variant>

#include "platform/spreadsheet/embedded/formula/syntax_tree.h"

namespace embedded::formula {

struct ParseError {
    std::string message;
};

std::variant<Node, ParseError> parseFormula(std::string_view text);

// Upper-cases ASCII letters only: function, defined and sheet names compare this way.
std::string upperAscii(std::string_view text);

}  // namespace embedded::formula
