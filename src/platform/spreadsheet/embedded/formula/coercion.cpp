#include "platform/spreadsheet/embedded/formula/coercion.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/spreadsheet/common/decimal_digits.h"
#include "platform/spreadsheet/dates.h"

namespace embedded::formula {
namespace {

std::optional<double> dateFromText(const QString& text) {
    static const QRegularExpression datePattern(
        QStringLiteral("^(\\d{4})(?:[-/](\\d{1,2})[-/](\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日)$"));
    const auto match = datePattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool dashed = !match.captured(2).isEmpty();
    const QDate date(match.captured(1).toInt(), match.captured(dashed ? 2 : 4).toInt(),
                     match.captured(dashed ? 3 : 5).toInt());
    return spreadsheet::serialFromDate(date);
}

std::optional<double> parseDouble(const std::string& text) {
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int typeRank(const CellValue& value) {
    switch (value.type()) {
        case CellValue::Type::Number:
            return 0;
        case CellValue::Type::Text:
            return 1;
        default:
            return 2;  // truth values
    }
}

// Empty takes the kind of the other side: 0, "" or FALSE.
CellValue emptyLike(const CellValue& other) {
    switch (other.type()) {
        case CellValue::Type::Text:
            return CellValue::text(QString());
        case CellValue::Type::Boolean:
            return CellValue::boolean(false);
        default:
            return CellValue::number(0);
    }
}

int compareOrder(const CellValue& left, const CellValue& right) {
    if (left.isEmpty() && right.isEmpty())
        return 0;
    if (left.isEmpty())
        return compareOrder(emptyLike(right), right);
    if (right.isEmpty())
        return compareOrder(left, emptyLike(left));
    const int rankDifference = typeRank(left) - typeRank(right);
    if (rankDifference != 0)
        return rankDifference;
    if (left.isNumber()) {
        const double a = left.toNumber(), b = right.toNumber();
        if (approximatelyEqual(a, b))
            return 0;
        return a < b ? -1 : 1;
    }
    if (left.isText())
        return QString::compare(left.toText(), right.toText(), Qt::CaseInsensitive);
    return static_cast<int>(left.toBoolean()) - static_cast<int>(right.toBoolean());
}

}  // namespace

std::optional<double> numberFromText(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto serial = dateFromText(trimmed))
        return serial;
    const bool percent = trimmed.endsWith(QLatin1Char('%'));
    if (percent)
        trimmed = trimmed.chopped(1).trimmed();
    // Group separators are accepted only where they group thousands.
    static const QRegularExpression numberPattern(
        QStringLiteral("^[+-]?(?:\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.\\d*)?(?:[eE][+-]?\\d+)?$"));
    if (!numberPattern.match(trimmed).hasMatch())
        return std::nullopt;
    std::string plain = trimmed.remove(QLatin1Char(',')).toStdString();
    if (!plain.empty() && plain.front() == '+')
        plain.erase(0, 1);
    const auto value = parseDouble(plain);
    if (!value)
        return std::nullopt;
    return percent ? *value / 100 : *value;
}

QString numberText(double value) {
    const auto digits = spreadsheet::DecimalDigits::fromDouble(value);
    const int exponent = digits.exponent();
    if (digits.isZero() || (exponent >= -10 && exponent < 15))
        return QString::fromStdString(digits.plainText());
    const std::string& significant = digits.significantDigits();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "." + a std::string temporary.
    std::string text = digits.isNegative() ? "-" : "";
    text.append(significant, 0, 1);
    if (significant.size() > 1) {
        text += '.';
        text.append(significant, 1, std::string::npos);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += exponentText;
    return QString::fromStdString(text);
}

OrError<double> toNumber(const CellValue& value) {
    switch (value.type()) {
        case CellValue::Type::Empty:
            return 0.0;
        case CellValue::Type::Number:
            return value.toNumber();
        case CellValue::Type::Boolean:
            return value.toBoolean() ? 1.0 : 0.0;
        case CellValue::Type::Error:
            return value.toError();
        case CellValue::Type::Text:
            if (const auto number = numberFromText(value.toText()))
                return *number;
            return CellError::Value;
    }
    return CellError::Value;
}

OrError<bool> toBoolean(const CellValue& value) {
    switch (value.type()) {
        case CellValue::Type::Empty:
            return false;
        case CellValue::Type::Number:
            return value.toNumber() != 0;
        case CellValue::Type::Boolean:
            return value.toBoolean();
        case CellValue::Type::Error:
            return value.toError();
        case CellValue::Type::Text:
            if (value.toText().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return true;
            if (value.toText().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                return false;
            return CellError::Value;
    }
    return CellError::Value;
}

OrError<QString> toText(const CellValue& value) {
    switch (value.type()) {
        case CellValue::Type::Empty:
            return QString();
        case CellValue::Type::Number:
            return numberText(value.toNumber());
        case CellValue::Type::Boolean:
            return value.toBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case CellValue::Type::Error:
            return value.toError();
        case CellValue::Type::Text:
            return value.toText();
    }
    return CellError::Value;
}

bool approximatelyEqual(double a, double b) {
    if (a == b)
        return true;
    const double difference = std::fabs(a - b);
    if (!std::isfinite(difference))
        return false;
    constexpr double tolerance = 1.0 / (1LL << 48);
    return difference < std::fabs(a) * tolerance && difference < std::fabs(b) * tolerance;
}

double approximateAdd(double a, double b) {
    if (((a < 0 && b > 0) || (a > 0 && b < 0)) && approximatelyEqual(a, -b))
        return 0;
    return a + b;
}

CellValue compareValues(const CellValue& left, const CellValue& right, BinaryOperator op) {
    if (left.isError())
        return left;
    if (right.isError())
        return right;
    const int order = compareOrder(left, right);
    switch (op) {
        case BinaryOperator::Equal:
            return CellValue::boolean(order == 0);
        case BinaryOperator::NotEqual:
            return CellValue::boolean(order != 0);
        case BinaryOperator::Less:
            return CellValue::boolean(order < 0);
        case BinaryOperator::LessEqual:
            return CellValue::boolean(order <= 0);
        case BinaryOperator::Greater:
            return CellValue::boolean(order > 0);
        case BinaryOperator::GreaterEqual:
            return CellValue::boolean(order >= 0);
        default:
            break;
    }
    return CellValue::error(CellError::Value);
}

}  // namespace embedded::formula
