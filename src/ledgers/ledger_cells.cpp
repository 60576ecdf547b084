#include "ledgers/ledger_cells.h"

#include "platform/spreadsheet/dates.h"
#include "workbook/code_cell.h"
#include "workbook/voucher_date.h"

#include <cmath>

namespace ledgers {

workbook::ParseResult<OptionalDecimal, CellNumberError> numberFromCell(const spreadsheet::CellValue& cell) {
    switch (cell.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return OptionalDecimal{};
        case spreadsheet::CellValue::Type::Number: {
            const OptionalDecimal value = Decimal::fromDouble(cell.toNumber());
            if (!value)
                return CellNumberError::NotANumber;
            return value;
        }
        case spreadsheet::CellValue::Type::Text: {
            const QString trimmed = cell.toText().trimmed();
            // A cell cleared with a blank is an empty cell to the user.
            if (trimmed.isEmpty())
                return OptionalDecimal{};
            const OptionalDecimal value = Decimal::fromString(trimmed.toStdString());
            if (!value)
                return CellNumberError::NotANumber;
            return value;
        }
        case spreadsheet::CellValue::Type::Boolean:
        case spreadsheet::CellValue::Type::Error:
            return CellNumberError::NotANumber;
    }
    return CellNumberError::NotANumber;
}

QString notANumberProblem(const spreadsheet::CellValue& cell) {
    return QStringLiteral("的“%1”不是数字").arg(cell.asText());
}

std::optional<LineDate> lineDateFromCell(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        const std::optional<spreadsheet::SerialDate> date = spreadsheet::serialDate(cell.toNumber());
        if (!date)
            return std::nullopt;
        return LineDate{date->year, date->month, date->day};
    }
    if (cell.isText()) {
        const std::optional<QDate> date = lanhe::dateFromText(cell.toText());
        if (!date)
            return std::nullopt;
        return LineDate{date->year(), date->month(), date->day()};
    }
    return std::nullopt;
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

AccountCodeMatcher::AccountCodeMatcher(const QString& digits)
    : digits_(digits), number_(digits.toLongLong()) {}

bool AccountCodeMatcher::matches(const spreadsheet::CellValue& cell) const {
    if (cell.isNumber()) {
        double value = cell.toNumber();
        if (!(value >= 1 && value < 1e15) || value != std::floor(value))
            return false;
        // Drop trailing digits until the number is as long as the ledger code.
        long long number = static_cast<long long>(value);
        const qsizetype length = digits_.size();
        long long limit = 1;
        for (qsizetype i = 0; i < length; ++i)
            limit *= 10;
        if (number < limit / 10)
            return false;
        while (number >= limit)
            number /= 10;
        return number == number_;
    }
    if (!cell.isText())
        return false;
    const auto code = workbook::codeDigitsFromCell(cell);
    return code.ok() && code->startsWith(digits_);
}

}  // namespace ledgers
