#include "workbook/code_cell.h"

#include <cmath>

namespace workbook {
namespace {

// Doubles hold every whole number below 2^53 exactly; codes stop well before that at 14 digits.
constexpr double kExactCodeLimit = 1e15;

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return -1;
}

ParseResult<QString, AccountCodeError> digitsFromNumber(double value) {
    if (!std::isfinite(value))
        return AccountCodeError::NotANumber;
    if (value < 0)
        return AccountCodeError::Negative;
    if (value != std::floor(value))
        return AccountCodeError::NotWhole;
    if (value >= kExactCodeLimit)
        return AccountCodeError::TooLong;
    return QString::number(static_cast<qint64>(value));
}

ParseResult<QString, AccountCodeError> digitsFromText(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return AccountCodeError::Empty;
    bool negative = false;
    if (text.front() == u'-') {
        negative = true;
        text = text.mid(1);
    }
    QString digits;
    qsizetype pos = 0;
    for (; pos < text.size() && digitValue(text[pos]) >= 0; ++pos) {
        const int digit = digitValue(text[pos]);
        if (digit != 0 || !digits.isEmpty())
            digits += QChar(u'0' + digit);
    }
    if (pos == 0)
        return AccountCodeError::NotANumber;
    // A fraction of zeros is the same whole number ("1001.00"); any other fraction is not a code.
    if (pos < text.size() && (text[pos] == u'.' || text[pos] == u'．')) {
        bool fractionIsZero = true;
        for (++pos; pos < text.size() && digitValue(text[pos]) >= 0; ++pos)
            fractionIsZero &= digitValue(text[pos]) == 0;
        if (pos == text.size() && !fractionIsZero)
            return AccountCodeError::NotWhole;
    }
    if (pos != text.size())
        return AccountCodeError::NotANumber;
    if (digits.isEmpty())
        return QStringLiteral("0");
    if (negative)
        return AccountCodeError::Negative;
    return digits;
}

}  // namespace

ParseResult<QString, AccountCodeError> codeDigitsFromCell(const spreadsheet::CellValue& cell) {
    switch (cell.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return AccountCodeError::Empty;
        case spreadsheet::CellValue::Type::Number:
            return digitsFromNumber(cell.toNumber());
        case spreadsheet::CellValue::Type::Text:
            return digitsFromText(cell.toText());
        case spreadsheet::CellValue::Type::Boolean:
        case spreadsheet::CellValue::Type::Error:
            return AccountCodeError::NotANumber;
    }
    return AccountCodeError::NotANumber;
}

ParseResult<AccountCode, AccountCodeError> accountCodeFromCell(const spreadsheet::CellValue& cell) {
    const ParseResult<QString, AccountCodeError> digits = codeDigitsFromCell(cell);
    if (!digits)
        return digits.error();
    return AccountCode::fromDigits(*digits);
}

}  // namespace workbook
