// Conditions, truth values and tests of a value's kind.

#include "platform/spreadsheet/embedded/formula/functions.h"

namespace embedded::formula {
namespace {

// A left-out branch gives 0, as in IF(A1,,1).
CellValue branch(const Arguments& arguments, int index) {
    if (arguments.isMissing(index))
        return CellValue::number(0);
    return arguments.value(index);
}

CellValue ifFunction(const Arguments& arguments) {
    const auto condition = toBoolean(arguments.value(0));
    if (condition.error)
        return CellValue::error(*condition.error);
    if (condition.value)
        return branch(arguments, 1);
    if (arguments.count() < 3)
        return CellValue::boolean(false);
    return branch(arguments, 2);
}

CellValue ifError(const Arguments& arguments) {
    CellValue value = arguments.value(0);
    if (!value.isError())
        return value;
    return branch(arguments, 1);
}

// AND and OR: from references only numbers and truth values count; nothing to count is #VALUE!.
CellValue combine(const Arguments& arguments, bool isAnd) {
    bool result = isAnd;
    bool counted = false;
    std::optional<CellError> error;
    arguments.forEachValue([&](const CellValue& value, bool fromReference) {
        if (value.isError()) {
            error = value.toError();
            return false;
        }
        if (fromReference && !value.isNumber() && !value.isBoolean())
            return true;
        const auto truth = toBoolean(value);
        if (truth.error) {
            error = truth.error;
            return false;
        }
        counted = true;
        result = isAnd ? result && truth.value : result || truth.value;
        return true;
    });
    if (error)
        return CellValue::error(*error);
    if (!counted)
        return CellValue::error(CellError::Value);
    return CellValue::boolean(result);
}

CellValue notFunction(const Arguments& arguments) {
    const auto truth = toBoolean(arguments.value(0));
    if (truth.error)
        return CellValue::error(*truth.error);
    return CellValue::boolean(!truth.value);
}

template <CellValue::Type type>
CellValue isKind(const Arguments& arguments) {
    return CellValue::boolean(arguments.value(0).type() == type);
}

const FunctionInfo kLogicalFunctions[] = {
    {"IF", 2, 3, ifFunction},
    {"IFERROR", 2, 2, ifError},
    {"AND", 1, 255, [](const Arguments& a) { return combine(a, true); }},
    {"OR", 1, 255, [](const Arguments& a) { return combine(a, false); }},
    {"NOT", 1, 1, notFunction},
    {"TRUE", 0, 0, [](const Arguments&) { return CellValue::boolean(true); }},
    {"FALSE", 0, 0, [](const Arguments&) { return CellValue::boolean(false); }},
    {"ISBLANK", 1, 1, isKind<CellValue::Type::Empty>},
    {"ISERROR", 1, 1, isKind<CellValue::Type::Error>},
    {"ISNUMBER", 1, 1, isKind<CellValue::Type::Number>},
    {"ISTEXT", 1, 1, isKind<CellValue::Type::Text>},
};

}  // namespace

std::span<const FunctionInfo> logicalFunctions() {
    return kLogicalFunctions;
}

}  // namespace embedded::formula
