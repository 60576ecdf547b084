#include "balances/cell_readers.h"

#include "workbook/code_cell.h"

#include <cmath>
#include <limits>
#include <string>

namespace balances {
namespace {

// Below this magnitude a double's spacing is finer than a cent, so a number that lands exactly on a cent
// after scaling is that cent and no other.
constexpr double kFastCentsLimit = 1e13;
// The largest code value a cell holds exactly (codes stop at 14 digits).
constexpr int kMaxCodeDigits = 15;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<numeric::Decimal> decimalFromText(QStringView text) {
    return numeric::Decimal::fromString(text.toString().toStdString());
}

}  // namespace

std::optional<Cents> roundedAmountFromNumber(double value) {
    if (std::fabs(value) < kFastCentsLimit) {
        const double cents = std::nearbyint(value * 100.0);
        // The double nearest to cents/100 is the value itself: its decimal text has at most two
        // fractional digits and rounding leaves it as it is.
        if (cents / 100.0 == value)
            return Cents::fromCount(static_cast<std::int64_t>(cents));
    }
    const std::optional<numeric::Decimal> exact = numeric::Decimal::fromDouble(value);
    if (!exact)
        return std::nullopt;
    return Cents::fromRoundedDecimal(numeric::roundAmount(*exact));
}

std::optional<Cents> roundedAmountFromCell(const spreadsheet::CellValue& cell) {
    switch (cell.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return Cents();
        case spreadsheet::CellValue::Type::Number:
            return roundedAmountFromNumber(cell.toNumber());
        case spreadsheet::CellValue::Type::Text: {
            const QStringView text = QStringView(cell.toText()).trimmed();
            if (text.isEmpty())
                return Cents();
            const std::optional<numeric::Decimal> exact = decimalFromText(text);
            if (!exact)
                return std::nullopt;
            return Cents::fromRoundedDecimal(numeric::roundAmount(*exact));
        }
        case spreadsheet::CellValue::Type::Boolean:
        case spreadsheet::CellValue::Type::Error:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<numeric::Decimal> leadingNumber(QStringView text) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    const qsizetype start = pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    qsizetype digits = 0;
    for (; pos < text.size() && isAsciiDigit(text[pos]); ++pos)
        ++digits;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        for (; pos < text.size() && isAsciiDigit(text[pos]); ++pos)
            ++digits;
    }
    if (digits == 0)
        return numeric::Decimal();
    // An exponent counts only when digits follow it: "12e" is 12.
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        qsizetype exponentEnd = pos + 1;
        if (exponentEnd < text.size() && (text[exponentEnd] == u'+' || text[exponentEnd] == u'-'))
            ++exponentEnd;
        const qsizetype exponentDigitsStart = exponentEnd;
        while (exponentEnd < text.size() && isAsciiDigit(text[exponentEnd]))
            ++exponentEnd;
        if (exponentEnd > exponentDigitsStart)
            pos = exponentEnd;
    }
    QString number = text.mid(start, pos - start).toString();
    // "5." and ".5" read as numbers; a lone "." after the sign has no digits and was handled above.
    return decimalFromText(number);
}

std::optional<numeric::Decimal> openingAmountFromCell(const spreadsheet::CellValue& cell) {
    switch (cell.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return numeric::Decimal();
        case spreadsheet::CellValue::Type::Number:
            return numeric::Decimal::fromDouble(cell.toNumber());
        case spreadsheet::CellValue::Type::Text:
            return leadingNumber(cell.toText());
        case spreadsheet::CellValue::Type::Boolean:
        case spreadsheet::CellValue::Type::Error:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::int32_t> wholeNumberFromCell(const spreadsheet::CellValue& cell) {
    std::optional<numeric::Decimal> value;
    if (cell.isEmpty())
        return 0;
    if (cell.isNumber()) {
        value = numeric::Decimal::fromDouble(cell.toNumber());
    } else if (cell.isText()) {
        const QStringView text = QStringView(cell.toText()).trimmed();
        if (text.isEmpty())
            return 0;
        value = decimalFromText(text);
    }
    if (!value)
        return std::nullopt;
    const numeric::Decimal whole = value->roundHalfEven(0);
    if (whole < numeric::Decimal::fromInteger(std::numeric_limits<std::int32_t>::min()) ||
        whole > numeric::Decimal::fromInteger(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::stol(whole.toString()));
}

workbook::ParseResult<std::uint64_t, workbook::AccountCodeError> codeValueFromCell(
    const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        // Most code cells are plain whole numbers; they need no text at all.
        const double number = cell.toNumber();
        if (number >= 0 && number < 1e15 && number == std::floor(number))
            return static_cast<std::uint64_t>(number);
    }
    const workbook::ParseResult<QString, workbook::AccountCodeError> digits =
        workbook::codeDigitsFromCell(cell);
    if (!digits)
        return digits.error();
    if (digits->size() > kMaxCodeDigits)
        return workbook::AccountCodeError::TooLong;
    return digits->toULongLong();
}

int digitCount(std::uint64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

}  // namespace balances
