// Joining and cutting texts. Lengths count characters as the spreadsheet does (UTF-16 units).

#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/embedded/formula/functions.h"

namespace embedded::formula {
namespace {

CellValue concatenate(const Arguments& arguments) {
    QString joined;
    for (int i = 0; i < arguments.count(); ++i) {
        const auto text = toText(arguments.value(i));
        if (text.error)
            return CellValue::error(*text.error);
        joined += text.value;
    }
    return CellValue::text(std::move(joined));
}

CellValue length(const Arguments& arguments) {
    const auto text = toText(arguments.value(0));
    if (text.error)
        return CellValue::error(*text.error);
    return CellValue::number(static_cast<double>(text.value.size()));
}

// A character count argument: whole, not negative; absent gives fallback.
OrError<qsizetype> countArgument(const Arguments& arguments, int index, qsizetype fallback) {
    if (index >= arguments.count())
        return fallback;
    const auto number = toNumber(arguments.value(index));
    if (number.error)
        return *number.error;
    if (number.value < 0)
        return CellError::Value;
    return static_cast<qsizetype>(std::min(std::trunc(number.value), 1e9));
}

CellValue leftOrRight(const Arguments& arguments, bool fromLeft) {
    const auto text = toText(arguments.value(0));
    if (text.error)
        return CellValue::error(*text.error);
    const auto count = countArgument(arguments, 1, 1);
    if (count.error)
        return CellValue::error(*count.error);
    return CellValue::text(fromLeft ? text.value.left(count.value) : text.value.right(count.value));
}

CellValue middle(const Arguments& arguments) {
    const auto text = toText(arguments.value(0));
    if (text.error)
        return CellValue::error(*text.error);
    const auto start = toNumber(arguments.value(1));
    if (start.error)
        return CellValue::error(*start.error);
    if (start.value < 1)
        return CellValue::error(CellError::Value);
    const auto count = countArgument(arguments, 2, 0);
    if (count.error)
        return CellValue::error(*count.error);
    const auto from = static_cast<qsizetype>(std::min(std::trunc(start.value), 1e9)) - 1;
    if (from >= text.value.size())
        return CellValue::text(QString());
    return CellValue::text(text.value.mid(from, count.value));
}

const FunctionInfo kTextFunctions[] = {
    {"CONCATENATE", 1, 255, concatenate},
    {"LEN", 1, 1, length},
    {"LEFT", 1, 2, [](const Arguments& a) { return leftOrRight(a, true); }},
    {"RIGHT", 1, 2, [](const Arguments& a) { return leftOrRight(a, false); }},
    {"MID", 3, 3, middle},
};

}  // namespace

std::span<const FunctionInfo> textFunctions() {
    return kTextFunctions;
}

}  // namespace embedded::formula
