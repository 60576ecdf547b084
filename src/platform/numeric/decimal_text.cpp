// Decimal to and from text: the parser serves both typed text and the shortest text of a double, so a
// number read from a cell and the same number typed as text give the same value.

#include "platform/numeric/decimal.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace numeric {
namespace {

// A number as written: its significant digits (no leading zeros; empty for zero) times 10^exponent.
struct WrittenNumber {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits of the integer part, with "," allowed only between groups of three after a first group of one to
// three digits. Returns false on a misplaced comma.
bool readIntegerPart(std::string_view text, std::size_t& pos, std::string& digits) {
    std::size_t groupLength = 0;
    bool grouped = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (isDigit(c)) {
            digits += c;
            ++groupLength;
        } else if (c == ',') {
            if (groupLength == 0 || groupLength > 3 || (grouped && groupLength != 3))
                return false;
            grouped = true;
            groupLength = 0;
        } else {
            break;
        }
        ++pos;
    }
    return !grouped || groupLength == 3;
}

// Exponents are capped far beyond the range, so a long run of exponent digits cannot overflow.
constexpr long long kExponentCap = 1'000'000;

bool readExponent(std::string_view text, std::size_t& pos, long long& exponent) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t first = pos;
    long long value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = std::min(value * 10 + (text[pos] - '0'), kExponentCap);
        ++pos;
    }
    if (pos == first)
        return false;
    exponent = negative ? -value : value;
    return true;
}

std::optional<WrittenNumber> scanNumber(std::string_view text) {
    text = trimmed(text);
    WrittenNumber number;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        number.negative = text[pos++] == '-';

    std::string digits;
    if (!readIntegerPart(text, pos, digits))
        return std::nullopt;
    const std::size_t integerDigits = digits.size();
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            digits += text[pos++];
    }
    if (digits.empty())
        return std::nullopt;  // a lone sign, a lone point or nothing at all
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (!readExponent(text, pos, exponent))
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;

    number.exponent = exponent - static_cast<long long>(digits.size() - integerDigits);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant != std::string::npos)
        number.digits = digits.substr(firstSignificant);
    return number;
}

// Accumulates decimal digits; false when the value leaves 128 bits.
bool accumulate(std::string_view digits, UInt128& value) {
    for (const char c : digits) {
        if (__builtin_mul_overflow(value, UInt128{10}, &value))
            return false;
        if (__builtin_add_overflow(value, UInt128(c - '0'), &value))
            return false;
    }
    return true;
}

constexpr int kMaxUInt128Digits = 39;

// The magnitude in units of 10^-scale, rounded half to even; empty when it does not fit in 128 bits.
std::optional<UInt128> scaledMagnitude(const WrittenNumber& number, int scale) {
    if (number.digits.empty())
        return UInt128{0};
    const long long shift = number.exponent + scale;
    const auto length = static_cast<long long>(number.digits.size());
    UInt128 value = 0;
    if (shift >= 0) {
        if (length + shift > kMaxUInt128Digits)
            return std::nullopt;
        if (!accumulate(number.digits, value))
            return std::nullopt;
        if (__builtin_mul_overflow(value, wide::powerOfTen(static_cast<int>(shift)), &value))
            return std::nullopt;
        return value;
    }
    const long long kept = length + shift;
    if (kept < 0)
        return UInt128{0};  // below a tenth of the smallest unit
    if (kept > kMaxUInt128Digits)
        return std::nullopt;
    const std::string_view digits(number.digits);
    if (!accumulate(digits.substr(0, static_cast<std::size_t>(kept)), value))
        return std::nullopt;
    const std::string_view dropped = digits.substr(static_cast<std::size_t>(kept));
    const bool aboveHalf = dropped[0] > '5' ||
                           (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos);
    const bool exactHalf = dropped[0] == '5' && !aboveHalf;
    if (aboveHalf || (exactHalf && (value & 1) != 0)) {
        if (__builtin_add_overflow(value, UInt128{1}, &value))
            return std::nullopt;
    }
    return value;
}

// Decimal digits of a magnitude, at least minimumDigits long (padded with leading zeros).
std::string magnitudeDigits(UInt128 value, std::size_t minimumDigits) {
    constexpr std::uint64_t kChunk = 1'000'000'000'000'000'000ULL;  // 10^18: one 64-bit division per chunk
    std::string reversed;
    do {
        auto chunk = static_cast<std::uint64_t>(value % kChunk);
        value /= kChunk;
        for (int i = 0; i < 18 && (chunk != 0 || value != 0); ++i) {
            reversed += static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    } while (value != 0);
    if (reversed.size() < minimumDigits)
        reversed.append(minimumDigits - reversed.size(), '0');
    return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

std::optional<Decimal> Decimal::fromString(std::string_view text) {
    const std::optional<WrittenNumber> number = scanNumber(text);
    if (!number)
        return std::nullopt;
    const std::optional<UInt128> units = scaledMagnitude(*number, kScale);
    if (!units || *units > static_cast<UInt128>(kInt128Max))
        return std::nullopt;
    return fromMagnitude(number->negative, *units);
}

std::optional<Decimal> Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // Shortest round-trip digits: the decimal text the cell showed when the user typed the number.
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    assert(written.ec == std::errc());
    return fromString(std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())));
}

double Decimal::toDouble() const {
    const std::string text = toString();
    double value = 0;
    // from_chars rounds correctly to the nearest double.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    assert(parsed.ec == std::errc());
    (void)parsed;
    return value;
}

std::string Decimal::toString() const {
    std::string digits = magnitudeDigits(magnitude(), kScale + 1);
    const std::size_t point = digits.size() - kScale;
    const std::size_t lastFractional = digits.find_last_not_of('0');
    std::string text = units_ < 0 ? "-" : "";
    text.append(digits, 0, point);
    if (lastFractional != std::string::npos && lastFractional >= point) {
        text += '.';
        text.append(digits, point, lastFractional + 1 - point);
    }
    return text;
}

std::string Decimal::toString(int places) const {
    assert(places >= 0);
    places = std::max(places, 0);
    const Decimal rounded = roundHalfEven(places);
    std::string digits = magnitudeDigits(rounded.magnitude(), kScale + 1);
    const std::size_t point = digits.size() - kScale;
    std::string text = rounded.units_ < 0 ? "-" : "";
    text.append(digits, 0, point);
    if (places > 0) {
        text += '.';
        const auto shown = std::min<std::size_t>(static_cast<std::size_t>(places), kScale);
        text.append(digits, point, shown);
        text.append(static_cast<std::size_t>(places) - shown, '0');
    }
    return text;
}

}  // namespace numeric
