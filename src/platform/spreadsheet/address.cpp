#include "platform/spreadsheet/address.h"

#include <algorithm>

namespace spreadsheet {
namespace {

constexpr int kMaxColumnLetters = 3;
constexpr int kMaxRowDigits = 7;

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One side of an A1 range: a cell, a bare column ("$C") or a bare row ("12").
struct A1Side {
    int row = 0;
    int column = 0;
};

std::optional<A1Side> parseA1Side(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text[i] == u'$')
        ++i;
    const qsizetype lettersStart = i;
    while (i < n && isAsciiLetter(text[i]))
        ++i;
    const qsizetype letterCount = i - lettersStart;
    bool rowDollar = false;
    if (letterCount > 0 && i < n && text[i] == u'$') {
        rowDollar = true;
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    const qsizetype digitCount = i - digitsStart;
    if (i != n || (letterCount == 0 && digitCount == 0) || (rowDollar && digitCount == 0))
        return std::nullopt;
    if (letterCount > kMaxColumnLetters || digitCount > kMaxRowDigits)
        return std::nullopt;

    A1Side side;
    if (letterCount > 0) {
        side.column = columnNumber(text.mid(lettersStart, letterCount).toString());
        if (side.column == 0)
            return std::nullopt;
    }
    if (digitCount > 0) {
        side.row = text.mid(digitsStart, digitCount).toInt();
        if (side.row < 1 || side.row > kMaxRows)
            return std::nullopt;
    }
    return side;
}

RangeAddress ordered(int row1, int column1, int row2, int column2) {
    return {std::min(row1, row2), std::min(column1, column2), std::max(row1, row2),
            std::max(column1, column2)};
}

// One R1C1 coordinate ("R", "R3", "R[-2]") resolved against the base; the letter is already consumed.
std::optional<int> parseR1C1Coordinate(QStringView text, qsizetype& i, int base, int limit) {
    const qsizetype n = text.size();
    if (i < n && text[i] == u'[') {
        const qsizetype close = text.indexOf(u']', i);
        if (close < 0)
            return std::nullopt;
        bool ok = false;
        const int offset = text.mid(i + 1, close - i - 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        i = close + 1;
        const long long resolved = static_cast<long long>(base) + offset;
        if (resolved < 1 || resolved > limit)
            return std::nullopt;
        return static_cast<int>(resolved);
    }
    const qsizetype start = i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    if (i == start)
        return base;
    if (i - start > kMaxRowDigits)
        return std::nullopt;
    const int value = text.mid(start, i - start).toInt();
    if (value < 1 || value > limit)
        return std::nullopt;
    return value;
}

// One side of an R1C1 range: 0 in row or column marks the part that is absent ("R2" is a whole row).
std::optional<A1Side> parseR1C1Side(QStringView text, CellAddress base) {
    qsizetype i = 0;
    A1Side side;
    if (i < text.size() && (text[i] == u'R' || text[i] == u'r')) {
        ++i;
        const auto row = parseR1C1Coordinate(text, i, base.row, kMaxRows);
        if (!row)
            return std::nullopt;
        side.row = *row;
    }
    if (i < text.size() && (text[i] == u'C' || text[i] == u'c')) {
        ++i;
        const auto column = parseR1C1Coordinate(text, i, base.column, kMaxColumns);
        if (!column)
            return std::nullopt;
        side.column = *column;
    }
    if (i != text.size() || (side.row == 0 && side.column == 0))
        return std::nullopt;
    return side;
}

// Joins two sides of the same shape into a range: cells, whole rows or whole columns.
std::optional<RangeAddress> joinSides(const A1Side& first, const A1Side& last) {
    const bool firstCell = first.row > 0 && first.column > 0;
    const bool lastCell = last.row > 0 && last.column > 0;
    if (firstCell && lastCell)
        return ordered(first.row, first.column, last.row, last.column);
    if (firstCell || lastCell)
        return std::nullopt;
    if (first.row > 0 && last.row > 0)
        return ordered(first.row, 1, last.row, kMaxColumns);
    if (first.column > 0 && last.column > 0)
        return ordered(1, first.column, kMaxRows, last.column);
    return std::nullopt;
}

bool isWholeRows(const RangeAddress& range) {
    return range.firstColumn == 1 && range.lastColumn == kMaxColumns;
}
bool isWholeColumns(const RangeAddress& range) {
    return range.firstRow == 1 && range.lastRow == kMaxRows;
}

QString dollar(bool absolute) {
    return absolute ? QStringLiteral("$") : QString();
}

// "A1", "AB12", "R2C3", "R", "C" and names starting with a digit would read back as something else.
bool looksLikeReference(const QString& name) {
    if (name.isEmpty() || isAsciiDigit(name[0]))
        return true;
    qsizetype i = 0;
    while (i < name.size() && isAsciiLetter(name[i]))
        ++i;
    if (i >= 1 && i <= kMaxColumnLetters && i < name.size()) {
        qsizetype j = i;
        while (j < name.size() && isAsciiDigit(name[j]))
            ++j;
        if (j == name.size())
            return true;
    }
    const QString upper = name.toUpper();
    qsizetype k = 0;
    const auto digits = [&] {
        while (k < upper.size() && isAsciiDigit(upper[k]))
            ++k;
    };
    if (k < upper.size() && upper[k] == u'R') {
        ++k;
        digits();
    }
    if (k < upper.size() && upper[k] == u'C') {
        ++k;
        digits();
    }
    return k == upper.size();
}

}  // namespace

int columnNumber(const QString& letters) {
    if (letters.isEmpty() || letters.size() > kMaxColumnLetters)
        return 0;
    int number = 0;
    for (const QChar c : letters) {
        if (!isAsciiLetter(c))
            return 0;
        number = number * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return number <= kMaxColumns ? number : 0;
}

QString columnLetters(int column) {
    Q_ASSERT(column >= 1 && column <= kMaxColumns);
    QString letters;
    while (column > 0) {
        const int remainder = (column - 1) % 26;
        letters.prepend(QChar(u'A' + remainder));
        column = (column - 1) / 26;
    }
    return letters;
}

std::optional<CellAddress> parseA1Cell(const QString& text) {
    const auto side = parseA1Side(text);
    if (!side || side->row == 0 || side->column == 0)
        return std::nullopt;
    return CellAddress{side->row, side->column};
}

std::optional<RangeAddress> parseA1Range(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        const auto cell = parseA1Cell(text);
        if (!cell)
            return std::nullopt;
        return RangeAddress{cell->row, cell->column, cell->row, cell->column};
    }
    const QStringView view(text);
    const auto first = parseA1Side(view.left(colon));
    const auto last = parseA1Side(view.mid(colon + 1));
    if (!first || !last)
        return std::nullopt;
    return joinSides(*first, *last);
}

std::optional<SheetRange> parseA1Reference(const QString& text) {
    SheetRange result;
    QString rest = text;
    if (text.startsWith(u'\'')) {
        qsizetype i = 1;
        QString name;
        for (;; ++i) {
            if (i >= text.size())
                return std::nullopt;
            if (text[i] == u'\'') {
                if (i + 1 < text.size() && text[i + 1] == u'\'') {
                    name += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            name += text[i];
        }
        if (name.isEmpty() || i + 1 >= text.size() || text[i + 1] != u'!')
            return std::nullopt;
        result.sheet = name;
        rest = text.mid(i + 2);
    } else if (const qsizetype bang = text.lastIndexOf(u'!'); bang >= 0) {
        if (bang == 0)
            return std::nullopt;
        result.sheet = text.left(bang);
        rest = text.mid(bang + 1);
    }
    const auto range = parseA1Range(rest);
    if (!range)
        return std::nullopt;
    result.range = *range;
    return result;
}

std::optional<RangeAddress> parseR1C1Range(const QString& text, CellAddress base) {
    const QStringView view(text);
    const qsizetype colon = view.indexOf(u':');
    const auto first = parseR1C1Side(colon < 0 ? view : view.left(colon), base);
    if (!first)
        return std::nullopt;
    if (colon < 0)
        return joinSides(*first, *first);
    const auto last = parseR1C1Side(view.mid(colon + 1), base);
    if (!last)
        return std::nullopt;
    return joinSides(*first, *last);
}

QString a1(CellAddress cell, bool absolute) {
    return dollar(absolute) + columnLetters(cell.column) + dollar(absolute) + QString::number(cell.row);
}

QString a1(const RangeAddress& range, bool absolute) {
    if (isWholeRows(range)) {
        return dollar(absolute) + QString::number(range.firstRow) + u':' + dollar(absolute) +
               QString::number(range.lastRow);
    }
    if (isWholeColumns(range)) {
        return dollar(absolute) + columnLetters(range.firstColumn) + u':' + dollar(absolute) +
               columnLetters(range.lastColumn);
    }
    const QString first = a1(CellAddress{range.firstRow, range.firstColumn}, absolute);
    if (range.rows() == 1 && range.columns() == 1)
        return first;
    return first + u':' + a1(CellAddress{range.lastRow, range.lastColumn}, absolute);
}

QString a1WithSheet(const QString& sheet, const RangeAddress& range, bool absolute) {
    if (sheet.isEmpty())
        return a1(range, absolute);
    return quotedSheetName(sheet) + u'!' + a1(range, absolute);
}

QString r1c1(const RangeAddress& range) {
    const auto rowPart = [](int row) { return u'R' + QString::number(row); };
    const auto columnPart = [](int column) { return u'C' + QString::number(column); };
    if (isWholeRows(range)) {
        if (range.firstRow == range.lastRow)
            return rowPart(range.firstRow);
        return rowPart(range.firstRow) + u':' + rowPart(range.lastRow);
    }
    if (isWholeColumns(range)) {
        if (range.firstColumn == range.lastColumn)
            return columnPart(range.firstColumn);
        return columnPart(range.firstColumn) + u':' + columnPart(range.lastColumn);
    }
    const QString first = rowPart(range.firstRow) + columnPart(range.firstColumn);
    if (range.rows() == 1 && range.columns() == 1)
        return first;
    return first + u':' + rowPart(range.lastRow) + columnPart(range.lastColumn);
}

bool sheetNameNeedsQuotes(const QString& sheet) {
    for (const QChar c : sheet) {
        if (!(c.isLetter() || c.isDigit() || c == u'_'))
            return true;
    }
    return looksLikeReference(sheet);
}

QString quotedSheetName(const QString& sheet) {
    if (!sheetNameNeedsQuotes(sheet))
        return sheet;
    QString doubled = sheet;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

}  // namespace spreadsheet
