/*
 * Turns the cells of a voucher line into the texts that are shown and searched. Whole numbers take
 * a short path through integer formatting; other numbers go through Decimal, and what cannot be
 * read as a number falls back to its text.
 */
#include "browsers/voucher_browser/voucher_list_texts.h"

#include "platform/numeric/decimal.h"
#include "workbook/cell_readers.h"

namespace browsers {
namespace {

std::optional<numeric::Decimal> amountOf(const spreadsheet::CellValue& cell) {
    if (cell.isNumber())
        return numeric::Decimal::fromDouble(cell.toNumber());
    if (cell.isText()) {
        const auto parsed = workbook::numberFromCell(cell);
        if (parsed && *parsed)
            return **parsed;
    }
    return std::nullopt;
}

// Whole numbers, most account codes and many amounts, need no decimal conversion.
std::optional<long long> wholeNumber(double value) {
    // The range is tested before the cast, because casting a double that long long cannot hold is
    // undefined. NaN fails the comparisons too.
    if (value > -1e15 && value < 1e15 && value == static_cast<double>(static_cast<long long>(value)))
        return static_cast<long long>(value);
    return std::nullopt;
}

}  // namespace

QString listDateText(const QDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString listCellText(const spreadsheet::CellValue& cell) {
    if (cell.isText())
        return cell.toText();
    if (cell.isNumber()) {
        if (const auto whole = wholeNumber(cell.toNumber()))
            return QString::number(*whole);
        if (const auto value = numeric::Decimal::fromDouble(cell.toNumber()))
            return QString::fromStdString(value->toString());
    }
    return cell.asText();
}

QString standardAmountText(const spreadsheet::CellValue& cell) {
    if (cell.isEmpty())
        return {};
    // 1234 becomes "1234.00" and is then grouped to "1,234.00".
    if (cell.isNumber())
        if (const auto whole = wholeNumber(cell.toNumber()))
            return workbook::groupThousands(QString::number(*whole) + QStringLiteral(".00"));
    // Reached by fractional numbers and by texts; a text that reads as a number is formatted like
    // one, any other is shown unchanged.
    if (const auto value = amountOf(cell))
        return standardAmountText(*value);
    return listCellText(cell);
}

}  // namespace browsers
