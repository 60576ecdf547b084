#include "platform/spreadsheet/cell_value.h"

#include "platform/spreadsheet/common/decimal_digits.h"

#include <array>
#include <cmath>

namespace spreadsheet {
namespace {

constexpr std::array<const char*, 8> errorTexts = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                   "#NAME?", "#NUM!",   "#N/A",    "#GETTING_DATA"};

// Formulas turn numbers into text with at most 15 significant digits, so 0.1+0.2 reads "0.3"; beyond the
// range where plain digits stay short, E notation.
constexpr int kFirstScientificExponent = 15;
constexpr int kLastPlainSmallExponent = -9;

QString numberAsText(double value) {
    if (!std::isfinite(value))
        return errorText(CellError::Num);
    DecimalDigits digits = DecimalDigits::fromDouble(value);
    const int exponent = digits.exponent();
    if (digits.isZero() || (exponent >= kLastPlainSmallExponent && exponent < kFirstScientificExponent)) {
        return QString::fromStdString(digits.plainText());
    }
    digits.scale(-exponent);
    const QString sign = exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    return QString::fromStdString(digits.plainText()) + sign +
           QString::number(std::abs(exponent)).rightJustified(2, u'0');
}

}  // namespace

QString errorText(CellError error) {
    return QString::fromLatin1(errorTexts[static_cast<std::size_t>(error)]);
}

bool parseErrorText(const QString& text, CellError& error) {
    for (std::size_t i = 0; i < errorTexts.size(); ++i) {
        if (text.compare(QLatin1String(errorTexts[i]), Qt::CaseInsensitive) == 0) {
            error = static_cast<CellError>(i);
            return true;
        }
    }
    return false;
}

const QString& CellValue::toText() const {
    static const QString empty;
    return isText() ? std::get<QString>(data_) : empty;
}

QString CellValue::asText() const {
    switch (type()) {
        case Type::Empty:
            return {};
        case Type::Number:
            return numberAsText(std::get<double>(data_));
        case Type::Text:
            return std::get<QString>(data_);
        case Type::Boolean:
            return std::get<bool>(data_) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case Type::Error:
            return errorText(std::get<CellError>(data_));
    }
    return {};
}

}  // namespace spreadsheet
