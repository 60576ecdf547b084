#pragma once
// A formula split into tokens whose texts, joined, give back the formula exactly. References are told apart
// from names, functions, strings and numbers, so that they can be rewritten in another notation or moved
// when rows are inserted, while everything else is kept as written.

#include "platform/spreadsheet/common/formula_reference.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace spreadsheet {

enum class FormulaTokenKind : std::uint8_t {
    Whitespace,
    Operator,   // + - * / ^ & = < > <= >= <> % : @ #
    Separator,  // , and ;
    OpenParen,
    CloseParen,
    OpenBrace,
    CloseBrace,
    Number,
    String,     // "..." with doubled quotes inside
    Error,      // #REF!, #N/A, possibly after a sheet: Sheet1!#REF!
    Function,   // a name directly followed by "("
    Name,       // defined names, TRUE/FALSE, table references, possibly after a sheet
    Reference,  // a cell, range, whole rows or columns, possibly after a sheet
    Other,      // anything the grammar has no place for, kept as it stands
};

struct FormulaToken {
    FormulaTokenKind kind = FormulaTokenKind::Other;
    QString text;
    qsizetype position = 0;  // of the first character in the formula
    friend bool operator==(const FormulaToken&, const FormulaToken&) = default;
};

// Splits the whole text, including its leading "=".
std::vector<FormulaToken> tokenizeFormula(const QString& formula, ReferenceStyle style);

QString joinFormulaTokens(const std::vector<FormulaToken>& tokens);

}  // namespace spreadsheet
