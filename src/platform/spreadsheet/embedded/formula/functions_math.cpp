// Sums, extremes, counts and rounding.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/spreadsheet/common/decimal_digits.h"
#include "platform/spreadsheet/embedded/formula/functions.h"

namespace embedded::formula {
namespace {

// Numbers as SUM, MIN, MAX and AVERAGE take them: from references only numbers; given directly, truth
// values and numeric texts too. Returns the first error met.
std::optional<CellError> forEachNumber(const Arguments& arguments, const std::function<void(double)>& use) {
    std::optional<CellError> error;
    arguments.forEachValue([&](const CellValue& value, bool fromReference) {
        if (value.isError()) {
            error = value.toError();
            return false;
        }
        if (fromReference) {
            if (value.isNumber())
                use(value.toNumber());
            return true;
        }
        const auto number = toNumber(value);
        if (number.error) {
            error = number.error;
            return false;
        }
        use(number.value);
        return true;
    });
    return error;
}

CellValue sum(const Arguments& arguments) {
    // Compensated summation, and a total that is only rounding noise of its terms is zero, so that a
    // balanced column of amounts sums to exactly 0.
    double total = 0, compensation = 0, largest = 0;
    const auto error = forEachNumber(arguments, [&](double x) {
        const double next = total + x;
        compensation += std::fabs(total) >= std::fabs(x) ? (total - next) + x : (x - next) + total;
        total = next;
        largest = std::max(largest, std::fabs(x));
    });
    if (error)
        return CellValue::error(*error);
    const double result = total + compensation;
    if (std::fabs(result) < largest / (1LL << 48))
        return CellValue::number(0);
    return CellValue::number(result);
}

CellValue extreme(const Arguments& arguments, bool maximum) {
    std::optional<double> best;
    const auto error = forEachNumber(arguments, [&](double x) {
        if (!best || (maximum ? x > *best : x < *best))
            best = x;
    });
    if (error)
        return CellValue::error(*error);
    return CellValue::number(best.value_or(0));
}

CellValue average(const Arguments& arguments) {
    double total = 0;
    int count = 0;
    const auto error = forEachNumber(arguments, [&](double x) {
        total += x;
        ++count;
    });
    if (error)
        return CellValue::error(*error);
    if (count == 0)
        return CellValue::error(CellError::Div0);
    return CellValue::number(total / count);
}

CellValue count(const Arguments& arguments) {
    int counted = 0;
    arguments.forEachValue([&](const CellValue& value, bool fromReference) {
        if (value.isNumber() || (!fromReference && value.isBoolean()) ||
            (!fromReference && value.isText() && numberFromText(value.toText())))
            ++counted;
        return true;
    });
    return CellValue::number(counted);
}

CellValue countNonEmpty(const Arguments& arguments) {
    int counted = 0;
    arguments.forEachValue([&](const CellValue& value, bool) {
        if (!value.isEmpty())
            ++counted;
        return true;
    });
    return CellValue::number(counted);
}

enum class Rounding { HalfAwayFromZero, AwayFromZero, TowardZero };

std::optional<double> parseDecimal(const std::string& text) {
    double result = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec != std::errc() || !std::isfinite(result))
        return std::nullopt;
    return result;
}

// Rounds on the value's 15 significant decimal digits, as the spreadsheet does, so that 2.675 (stored as
// 2.67499999...) rounds to 2.68.
std::optional<double> roundToDecimals(double value, int decimals, Rounding mode) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return value;
    auto digits = spreadsheet::DecimalDigits::fromDouble(value);
    if (mode == Rounding::HalfAwayFromZero) {
        digits.roundToDecimals(decimals);
        return parseDecimal(digits.plainText());
    }
    const std::string& significant = digits.significantDigits();  // without trailing zeros
    const long long keep = static_cast<long long>(digits.pointPosition()) + decimals;
    if (keep >= static_cast<long long>(significant.size()))
        return value;
    long long kept = keep > 0 ? std::stoll(significant.substr(0, static_cast<std::size_t>(keep))) : 0;
    if (mode == Rounding::AwayFromZero)
        ++kept;  // the digits dropped are never all zero
    std::string text = digits.isNegative() ? "-" : "";
    text += std::to_string(kept);
    text += 'e';
    text += std::to_string(-decimals);
    return parseDecimal(text);
}

CellValue roundFunction(const Arguments& arguments, Rounding mode) {
    const auto value = toNumber(arguments.value(0));
    if (value.error)
        return CellValue::error(*value.error);
    const auto digits = arguments.count() > 1 ? toNumber(arguments.value(1)) : OrError<double>(0.0);
    if (digits.error)
        return CellValue::error(*digits.error);
    const int wholeDigits = static_cast<int>(std::clamp(std::trunc(digits.value), -400.0, 400.0));
    const auto rounded = roundToDecimals(value.value, wholeDigits, mode);
    if (!rounded)
        return CellValue::error(CellError::Num);
    return CellValue::number(*rounded);
}

// Applies a function of one number.
template <typename F>
CellValue unaryNumeric(const Arguments& arguments, F apply) {
    const auto value = toNumber(arguments.value(0));
    if (value.error)
        return CellValue::error(*value.error);
    return CellValue::number(apply(value.value));
}

CellValue modulo(const Arguments& arguments) {
    const auto dividend = toNumber(arguments.value(0));
    if (dividend.error)
        return CellValue::error(*dividend.error);
    const auto divisor = toNumber(arguments.value(1));
    if (divisor.error)
        return CellValue::error(*divisor.error);
    if (divisor.value == 0)
        return CellValue::error(CellError::Div0);
    // The result takes the divisor's sign.
    return CellValue::number(dividend.value - divisor.value * std::floor(dividend.value / divisor.value));
}

constexpr int kUnlimited = 255;

const FunctionInfo kMathFunctions[] = {
    {"SUM", 1, kUnlimited, sum},
    {"MIN", 1, kUnlimited, [](const Arguments& a) { return extreme(a, false); }},
    {"MAX", 1, kUnlimited, [](const Arguments& a) { return extreme(a, true); }},
    {"AVERAGE", 1, kUnlimited, average},
    {"COUNT", 1, kUnlimited, count},
    {"COUNTA", 1, kUnlimited, countNonEmpty},
    {"ROUND", 2, 2, [](const Arguments& a) { return roundFunction(a, Rounding::HalfAwayFromZero); }},
    {"ROUNDUP", 2, 2, [](const Arguments& a) { return roundFunction(a, Rounding::AwayFromZero); }},
    {"ROUNDDOWN", 2, 2, [](const Arguments& a) { return roundFunction(a, Rounding::TowardZero); }},
    {"ABS", 1, 1, [](const Arguments& a) { return unaryNumeric(a, [](double x) { return std::fabs(x); }); }},
    {"INT", 1, 1, [](const Arguments& a) { return unaryNumeric(a, [](double x) { return std::floor(x); }); }},
    {"MOD", 2, 2, modulo},
};

}  // namespace

std::span<const FunctionInfo> mathFunctions() {
    return kMathFunctions;
}

}  // namespace embedded::formula
