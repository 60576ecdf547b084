#include "ledgers/ledger_cells.h"

#include "workbook/code_cell.h"

#include <cmath>

namespace ledgers {

QString notANumberProblem(const spreadsheet::CellValue& cell) {
    return QStringLiteral("的“%1”不是数字").arg(cell.asText());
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
