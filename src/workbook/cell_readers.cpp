#include "workbook/cell_readers.h"

#include "workbook/code_cell.h"

#include <cmath>
#include <limits>
#include <string>

namespace workbook {
namespace {

using numeric::Decimal;

// The largest code value a cell holds exactly (codes stop at 14 digits).
constexpr int kMaxCodeDigits = 15;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<Decimal> decimalFromText(QStringView text) {
    return Decimal::fromString(text.toString().toStdString());
}

}  // namespace

ParseResult<std::optional<Decimal>, CellNumberError> numberFromCell(const spreadsheet::CellValue& cell) {
    std::optional<Decimal> value;
    switch (cell.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return std::optional<Decimal>{};
        case spreadsheet::CellValue::Type::Number:
            value = Decimal::fromDouble(cell.toNumber());
            break;
        case spreadsheet::CellValue::Type::Text: {
            const QStringView trimmed = QStringView(cell.toText()).trimmed();
            // A cell cleared with a blank is an empty cell to the user.
            if (trimmed.isEmpty())
                return std::optional<Decimal>{};
            value = decimalFromText(trimmed);
            break;
        }
        case spreadsheet::CellValue::Type::Boolean:
        case spreadsheet::CellValue::Type::Error:
            break;
    }
    if (!value)
        return CellNumberError::NotANumber;
    return value;
}

std::optional<Decimal> exactAmountFromCell(const spreadsheet::CellValue& cell) {
    const ParseResult<std::optional<Decimal>, CellNumberError> number = numberFromCell(cell);
    if (!number)
        return std::nullopt;
    return number->value_or(Decimal());
}

std::optional<Decimal> roundedAmountFromCell(const spreadsheet::CellValue& cell) {
    const std::optional<Decimal> exact = exactAmountFromCell(cell);
    if (!exact)
        return std::nullopt;
    return numeric::roundAmount(*exact);
}

bool holdsExactCents(const Decimal& amount) {
    static const Decimal limit = Decimal::fromInteger(ExactCentsLimit);
    return amount.abs() < limit;
}

std::optional<Decimal> leadingAmountFromCell(const spreadsheet::CellValue& cell) {
    switch (cell.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return Decimal();
        case spreadsheet::CellValue::Type::Number:
            return Decimal::fromDouble(cell.toNumber());
        case spreadsheet::CellValue::Type::Text:
            return leadingNumber(cell.toText());
        case spreadsheet::CellValue::Type::Boolean:
        case spreadsheet::CellValue::Type::Error:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Decimal> leadingNumber(QStringView text) {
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
        return Decimal();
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
    // "5." and ".5" read as numbers; a lone "." after the sign has no digits and was handled above.
    return decimalFromText(text.mid(start, pos - start));
}

std::optional<std::int32_t> wholeNumberFromCell(const spreadsheet::CellValue& cell) {
    const std::optional<Decimal> value = exactAmountFromCell(cell);
    if (!value)
        return std::nullopt;
    const Decimal whole = value->roundHalfEven(0);
    if (whole < Decimal::fromInteger(std::numeric_limits<std::int32_t>::min()) ||
        whole > Decimal::fromInteger(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::stol(whole.toString()));
}

std::optional<std::int32_t> reportLineFromCell(const spreadsheet::CellValue& cell) {
    const ParseResult<std::optional<Decimal>, CellNumberError> number = numberFromCell(cell);
    if (!number || !*number)
        return std::nullopt;
    const Decimal& value = **number;
    if (value.roundHalfEven(0) != value ||
        value < Decimal::fromInteger(std::numeric_limits<std::int32_t>::min()) ||
        value > Decimal::fromInteger(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::stol(value.toString()));
}

ParseResult<std::uint64_t, AccountCodeError> codeValueFromCell(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        // Most code cells are plain whole numbers; they need no text at all.
        const double number = cell.toNumber();
        if (number >= 0 && number < 1e15 && number == std::floor(number))
            return static_cast<std::uint64_t>(number);
    }
    const ParseResult<QString, AccountCodeError> digits = codeDigitsFromCell(cell);
    if (!digits)
        return digits.error();
    if (digits->size() > kMaxCodeDigits)
        return AccountCodeError::TooLong;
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

QString itemCodeFromCell(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        const double value = cell.toNumber();
        if (value >= 0 && value < 1e15 && value == std::floor(value))
            return QString::number(static_cast<qint64>(value));
        return cell.asText();
    }
    if (cell.isText())
        return cell.toText().trimmed();
    return {};
}

bool isItemOrSubItem(QStringView itemCode, QStringView selectedCode) {
    return !selectedCode.isEmpty() && itemCode.startsWith(selectedCode);
}

QString cellText(const spreadsheet::CellValue& cell) {
    return cell.isText() ? cell.toText() : cell.asText();
}

}  // namespace workbook
