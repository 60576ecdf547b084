#pragma once
// How formula values turn into one another: the number a text stands for, the text of a number, truth
// values, and the ordering that comparisons use. Errors always win: whatever meets an error becomes it.

#include <QString>
#include <optional>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/formula/syntax_tree.h"

namespace embedded::formula {

using spreadsheet::CellError;
using spreadsheet::CellValue;

// A converted value, or the error that stopped the conversion.
template <typename T>
struct OrError {
    T value{};
    std::optional<CellError> error;
    OrError(T v) : value(std::move(v)) {}
    OrError(CellError e) : error(e) {}
};

// Empty is 0, TRUE is 1, a text must read as a number ("12", " 1,234.5 ", "50%", "2024-02-29"), else
// #VALUE!.
OrError<double> toNumber(const CellValue& value);
// Numbers zero or not, texts TRUE/FALSE in any case, empty is FALSE; any other text is #VALUE!.
OrError<bool> toBoolean(const CellValue& value);
// Numbers in their general form, TRUE/FALSE, empty as "".
OrError<QString> toText(const CellValue& value);

// The number a text stands for, or nullopt.
std::optional<double> numberFromText(const QString& text);
// A number as the spreadsheet writes it into text: up to 15 significant digits, "1E+15" when large.
QString numberText(double value);

// The spreadsheet's tolerance for the last bits of a double: a sum that should be zero is zero.
bool approximatelyEqual(double a, double b);
double approximateAdd(double a, double b);

// Comparison of two values for =, <>, <, <=, >, >= (numbers < texts < truth values, texts without regard
// to case, empty taking the other side's kind); TRUE/FALSE or the first error.
CellValue compareValues(const CellValue& left, const CellValue& right, BinaryOperator op);

}  // namespace embedded::formula
