/*
 * Finds the next cell of the voucher block whose text matches a parsed pattern, going row by row
 * and from left to right within a row. A cell is first turned into its search text, and the
 * pattern is then tested on that text. The search runs from the selection to the last row and may
 * then wrap round to the first data row. Nothing is kept between calls: the caller passes the
 * selection in and gets a position or nullopt back.
 */
#include "app/panel/voucher_search.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/dates.h"

namespace lanhe {

namespace {

// The wrap-around begins here, but a selection in row 1 or 2 is searched from where it stands.
constexpr int FirstDataRow = 3;

bool cellMatches(const spreadsheet::CellBlock& cells, int row, int column,
                 const VoucherSearchPattern& pattern, const QLocale& locale) {
    const std::optional<QString> text = voucherSearchText(cells.at(row, column), locale);
    return text && pattern.foundIn(*text);
}

std::optional<SheetCell> firstMatchInRow(const spreadsheet::CellBlock& cells, int row, int fromColumn,
                                         const VoucherSearchPattern& pattern, const QLocale& locale) {
    // A block with fewer than eleven columns is read up to its own last column, so at() is not
    // asked for a column beyond it.
    const int lastColumn = std::min(VoucherSearchColumns, cells.columns());
    for (int column = fromColumn; column <= lastColumn; ++column) {
        if (cellMatches(cells, row, column, pattern, locale))
            return SheetCell{row, column};
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> voucherSearchText(const spreadsheet::CellValue& value, const QLocale& locale) {
    switch (value.type()) {
        case spreadsheet::CellValue::Type::Empty:
        case spreadsheet::CellValue::Type::Error:
            return std::nullopt;
        case spreadsheet::CellValue::Type::Text:
            return value.toText();
        case spreadsheet::CellValue::Type::Boolean:
            return value.toBoolean() ? QStringLiteral("True") : QStringLiteral("False");
        case spreadsheet::CellValue::Type::Number:
            break;
    }
    // A date-formatted number without a valid date falls through to its plain number text.
    if (value.isDate()) {
        const double serial = value.toNumber();
        const QDate date = spreadsheet::dateFromSerial(serial);
        if (date.isValid()) {
            QString text = locale.toString(date, QLocale::ShortFormat);
            // The fraction of a serial is the time of day: 45000.5 gets a time appended, 45000
            // stays a bare date.
            if (serial != std::floor(serial))
                text += QLatin1Char(' ') +
                        spreadsheet::timeFromSerial(serial).toString(QStringLiteral("H:mm:ss"));
            return text;
        }
    }
    return value.asText();
}

std::optional<SheetCell> nextVoucherMatch(const spreadsheet::CellBlock& cells, SheetCell selected,
                                          const VoucherSearchPattern& pattern, const QLocale& locale) {
    const int usedRows = cells.rows();
    int startRow = selected.row;
    if (startRow > usedRows)
        startRow = FirstDataRow;

    for (int row = startRow; row <= usedRows; ++row) {
        int fromColumn = 1;
        // Selected column 10 starts at 11; selected column 11 leaves fromColumn at 1, so the
        // selected cell itself can match.
        if (row == startRow && selected.column <= VoucherSearchColumns - 1)
            fromColumn = selected.column + 1;
        if (std::optional<SheetCell> match = firstMatchInRow(cells, row, fromColumn, pattern, locale))
            return match;
    }
    // A start in row 3 or above has already taken in the later data rows, so no second pass
    // follows.
    if (startRow <= FirstDataRow)
        return std::nullopt;
    // The wrap-around takes the starting row in full, so a lone match in the selected cell is found again.
    for (int row = FirstDataRow; row <= std::min(startRow, usedRows); ++row) {
        if (std::optional<SheetCell> match = firstMatchInRow(cells, row, 1, pattern, locale))
            return match;
    }
    return std::nullopt;
}

}  // namespace lanhe
