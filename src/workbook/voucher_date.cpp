#include "workbook/voucher_date.h"

#include <QRegularExpression>

#include "platform/spreadsheet/dates.h"

namespace lanhe {

std::optional<QDate> dateFromText(const QString& text) {
    // Year, month, day separated by "-", "/" or "." or written with 年/月/日; a trailing time is ignored
    // because the voucher date only ever contributes its year and month.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})\s*(?:[-/.]|年)\s*(\d{1,2})\s*(?:[-/.]|月)\s*(\d{1,2})\s*日?(?:\s+\d{1,2}:\d{2}(?::\d{2})?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<VoucherDay> voucherDay(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        // A serial without a date format still counts: the spreadsheet's YEAR() reads any number as a date.
        const std::optional<spreadsheet::SerialDate> date = spreadsheet::serialDate(cell.toNumber());
        if (!date)
            return std::nullopt;
        return VoucherDay{date->year, date->month, date->day};
    }
    if (cell.isText()) {
        const std::optional<QDate> date = dateFromText(cell.toText());
        if (!date)
            return std::nullopt;
        return VoucherDay{date->year(), date->month(), date->day()};
    }
    return std::nullopt;
}

std::optional<VoucherMonth> voucherMonth(const spreadsheet::CellValue& cell) {
    const std::optional<VoucherDay> day = voucherDay(cell);
    if (!day)
        return std::nullopt;
    return VoucherMonth{day->year, day->month};
}

}  // namespace lanhe
