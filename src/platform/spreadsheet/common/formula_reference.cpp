/*
 * Recognises one cell, row, column or range reference in formula text and converts it between A1
 * and R1C1 form. Reading has two stages: scanning checks the shape and keeps the parts as written,
 * then resolving turns relative R1C1 offsets into sheet positions around a base cell. Matching
 * needs only the first stage and so no base; parsing runs both and insists that the whole text is
 * used up. Writing starts from absolute positions, where 0 stands for an absent row or column.
 */
#include "platform/spreadsheet/common/formula_reference.h"

namespace spreadsheet {
namespace {

constexpr int kMaxColumnLetters = 3;
// Keeps toInt within range. Leading zeros count as digits, so "A01" is row 1 but an eight-digit
// "A00000001" is refused.
constexpr int kMaxIndexDigits = 7;

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Characters that continue a name, so that "A1B" or "LOG10(" is no reference.
bool continuesName(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\' || c == u'?' || c == u'$' ||
           c == u'(' || c == u'!' || c == u'[';
}

bool isSheetNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

// One side of a reference as written: for R1C1 a relative part holds its offset.
struct Side {
    ReferenceEnd end;
    bool hasRow = false;
    bool hasColumn = false;
    qsizetype length = 0;
};

// Moves i past the digits even when it fails, so a caller must give up on nullopt rather than scan
// on from i.
std::optional<int> readIndex(QStringView text, qsizetype& i, int limit) {
    const qsizetype start = i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    if (i == start || i - start > kMaxIndexDigits)
        return std::nullopt;
    const int value = text.mid(start, i - start).toInt();
    if (value < 1 || value > limit)
        return std::nullopt;
    return value;
}

std::optional<Side> scanA1Side(QStringView text, qsizetype pos) {
    Side side;
    qsizetype i = pos;
    // Whose "$" this is depends on what follows: the column's in "$A1", the row's in "$5".
    bool leadingDollar = false;
    if (i < text.size() && text[i] == u'$') {
        leadingDollar = true;
        ++i;
    }
    const qsizetype lettersStart = i;
    while (i < text.size() && isAsciiLetter(text[i]))
        ++i;
    const qsizetype letters = i - lettersStart;
    if (letters > kMaxColumnLetters)
        return std::nullopt;
    if (letters > 0) {
        side.hasColumn = true;
        side.end.columnAbsolute = leadingDollar;
        side.end.column = columnNumber(text.mid(lettersStart, letters).toString());
        // A column beyond the sheet, as in "XFE1", makes the text a plain name.
        if (side.end.column == 0)
            return std::nullopt;
        if (i < text.size() && text[i] == u'$') {
            side.end.rowAbsolute = true;
            ++i;
        }
    } else {
        side.end.rowAbsolute = leadingDollar;
    }
    if (i < text.size() && isAsciiDigit(text[i])) {
        const auto row = readIndex(text, i, kMaxRows);
        if (!row)
            return std::nullopt;
        side.hasRow = true;
        // Letters alone are a whole column, but a row "$" without digits, as in "A$", or no part
        // at all is no reference.
        side.end.row = *row;
    } else if (side.end.rowAbsolute || !side.hasColumn) {
        return std::nullopt;
    }
    side.length = i - pos;
    return side;
}

// "R", "R3", "R[-2]" (letter already consumed): the index, or the offset of a relative part.
std::optional<int> readR1C1Part(QStringView text, qsizetype& i, int limit, bool& absolute) {
    absolute = false;
    if (i < text.size() && text[i] == u'[') {
        const qsizetype close = text.indexOf(u']', i);
        // One character more than the digit limit leaves room for a minus sign.
        if (close < 0 || close - i - 1 > kMaxIndexDigits + 1)
            return std::nullopt;
        bool ok = false;
        const int offset = text.mid(i + 1, close - i - 1).toInt(&ok);
        // Two cells of one sheet are at most limit - 1 apart, so a larger offset could not resolve
        // from any base.
        if (!ok || offset <= -limit || offset >= limit)
            return std::nullopt;
        i = close + 1;
        return offset;
    }
    if (i < text.size() && isAsciiDigit(text[i])) {
        absolute = true;
        return readIndex(text, i, limit);
    }
    // A bare letter means the base's own row or column, which is offset 0.
    return 0;
}

std::optional<Side> scanR1C1Side(QStringView text, qsizetype pos) {
    Side side;
    qsizetype i = pos;
    if (i < text.size() && (text[i] == u'R' || text[i] == u'r')) {
        ++i;
        const auto row = readR1C1Part(text, i, kMaxRows, side.end.rowAbsolute);
        if (!row)
            return std::nullopt;
        side.hasRow = true;
        side.end.row = *row;
    }
    if (i < text.size() && (text[i] == u'C' || text[i] == u'c')) {
        ++i;
        const auto column = readR1C1Part(text, i, kMaxColumns, side.end.columnAbsolute);
        if (!column)
            return std::nullopt;
        side.hasColumn = true;
        side.end.column = *column;
    }
    // One letter is enough here, so "R" also matches the start of "ROW("; scanReference rejects
    // that because the "O" continues a name.
    if (!side.hasRow && !side.hasColumn)
        return std::nullopt;
    side.length = i - pos;
    return side;
}

struct ScannedReference {
    qsizetype prefixLength = 0;
    Side first;
    Side last;
    bool isRange = false;
    qsizetype length = 0;  // prefix and body
};

std::optional<ScannedReference> scanReference(QStringView text, qsizetype pos, ReferenceStyle style) {
    const auto scanSide = [&](qsizetype at) {
        return style == ReferenceStyle::A1 ? scanA1Side(text, at) : scanR1C1Side(text, at);
    };
    ScannedReference scanned;
    scanned.prefixLength = sheetPrefixLength(text, pos);
    const qsizetype bodyStart = pos + scanned.prefixLength;
    const auto first = scanSide(bodyStart);
    if (!first)
        return std::nullopt;
    scanned.first = *first;
    scanned.last = *first;
    qsizetype end = bodyStart + first->length;
    const auto sameShape = [](const Side& a, const Side& b) {
        return a.hasRow == b.hasRow && a.hasColumn == b.hasColumn;
    };
    // Both sides must name the same parts. In "A1:B" they differ, so only "A1" is taken and the
    // colon is left for the caller; continuesName does not list it.
    if (end < text.size() && text[end] == u':') {
        const auto last = scanSide(end + 1);
        if (last && sameShape(*first, *last)) {
            scanned.last = *last;
            scanned.isRange = true;
            end += 1 + last->length;
        }
    }
    const bool isCell = first->hasRow && first->hasColumn;
    // A lone "A" or "5" in A1 style is a name or a number and needs the range form, while "R3" or
    // "C" stands on its own in R1C1.
    if (!scanned.isRange && !(isCell || style == ReferenceStyle::R1C1))
        return std::nullopt;
    if (end < text.size() && continuesName(text[end]))
        return std::nullopt;
    scanned.length = end - pos;
    return scanned;
}

std::optional<int> resolve(int written, bool absolute, int base, int limit) {
    if (absolute)
        return written;
    // Widened so that the sum cannot overflow. R[1] from row 2 gives 3; R[-1] from row 1 gives 0
    // and fails.
    const long long value = static_cast<long long>(base) + written;
    if (value < 1 || value > limit)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<ReferenceEnd> resolveSide(const Side& side, ReferenceStyle style, CellAddress base) {
    ReferenceEnd end = side.end;
    // A1 text already holds positions; its "$" only marks what moves on copying.
    if (style == ReferenceStyle::A1)
        return end;
    // An absent part must stay 0, because that is what isWholeRows and isWholeColumns test later.
    if (side.hasRow) {
        const auto row = resolve(end.row, end.rowAbsolute, base.row, kMaxRows);
        if (!row)
            return std::nullopt;
        end.row = *row;
    }
    if (side.hasColumn) {
        const auto column = resolve(end.column, end.columnAbsolute, base.column, kMaxColumns);
        if (!column)
            return std::nullopt;
        end.column = *column;
    }
    return end;
}

QString dollar(bool absolute) {
    return absolute ? QStringLiteral("$") : QString();
}

QString a1Side(const ReferenceEnd& end) {
    QString text;
    if (end.column > 0)
        text += dollar(end.columnAbsolute) + columnLetters(end.column);
    if (end.row > 0)
        text += dollar(end.rowAbsolute) + QString::number(end.row);
    return text;
}

QString r1c1Part(QChar letter, int index, bool absolute, int base) {
    if (absolute)
        return letter + QString::number(index);
    // Row 3 seen from row 2 is "R[1]" and from row 3 plain "R"; the absolute form is "R3" from
    // anywhere.
    const int offset = index - base;
    if (offset == 0)
        return QString(letter);
    return letter + u'[' + QString::number(offset) + u']';
}

QString r1c1Side(const ReferenceEnd& end, CellAddress base) {
    QString text;
    if (end.row > 0)
        text += r1c1Part(u'R', end.row, end.rowAbsolute, base.row);
    if (end.column > 0)
        text += r1c1Part(u'C', end.column, end.columnAbsolute, base.column);
    return text;
}

}  // namespace

qsizetype sheetPrefixLength(QStringView formula, qsizetype pos) {
    qsizetype i = pos;
    if (i < formula.size() && formula[i] == u'\'') {
        for (++i; i < formula.size(); ++i) {
            if (formula[i] != u'\'')
                continue;
            // A doubled quote is part of the name, as in 'O''Brien'!, and does not close it.
            if (i + 1 < formula.size() && formula[i + 1] == u'\'') {
                ++i;
                continue;
            }
            // The length includes the "!"; quoted text without one after it is no prefix.
            return i + 1 < formula.size() && formula[i + 1] == u'!' ? i + 2 - pos : 0;
        }
        return 0;
    }
    if (i < formula.size() && formula[i] == u'[') {  // another workbook: "[1]Sheet1!"
        const qsizetype close = formula.indexOf(u']', i);
        if (close < 0)
            return 0;
        i = close + 1;
    }
    const qsizetype nameStart = i;
    // A colon is accepted after the first character for sheet spans such as Sheet1:Sheet3!. In
    // "A1:B2" the scan runs through the whole range, finds no "!" and yields 0.
    while (i < formula.size() && (isSheetNameChar(formula[i]) || (formula[i] == u':' && i > nameStart)))
        ++i;
    if (i == nameStart || i >= formula.size() || formula[i] != u'!' || formula[i - 1] == u':')
        return 0;
    return i + 1 - pos;
}

qsizetype matchReference(QStringView formula, qsizetype pos, ReferenceStyle style) {
    const auto scanned = scanReference(formula, pos, style);
    return scanned ? scanned->length : 0;
}

std::optional<FormulaReference> parseFormulaReference(QStringView text, ReferenceStyle style,
                                                      CellAddress base) {
    const auto scanned = scanReference(text, 0, style);
    // Unlike matchReference, which accepts a reference followed by other text, this takes only
    // text that is a reference to its end.
    if (!scanned || scanned->length != text.size())
        return std::nullopt;
    const auto first = resolveSide(scanned->first, style, base);
    const auto last = resolveSide(scanned->last, style, base);
    if (!first || !last)
        return std::nullopt;
    FormulaReference reference;
    reference.sheetPrefix = text.left(scanned->prefixLength).toString();
    reference.first = *first;
    reference.last = *last;
    reference.isRange = scanned->isRange;
    return reference;
}

QString formulaReferenceText(const FormulaReference& reference, ReferenceStyle style, CellAddress base) {
    // Tested on the resolved ends, so it holds whichever notation the reference came from: "C3" in
    // R1C1 has no range mark but must become "$C:$C".
    const bool lines = reference.isWholeRows() || reference.isWholeColumns();
    if (style == ReferenceStyle::A1) {
        // Whole rows and columns always take the range form in A1: "3:3", "$C:$C".
        if (!reference.isRange && !lines)
            return reference.sheetPrefix + a1Side(reference.first);
        return reference.sheetPrefix + a1Side(reference.first) + u':' + a1Side(reference.last);
    }
    const QString first = r1c1Side(reference.first, base);
    const QString last = r1c1Side(reference.last, base);
    // A single row or column reads "R3" or "C[1]" in R1C1, as the spreadsheet writes it.
    if (!reference.isRange || (lines && first == last))
        return reference.sheetPrefix + first;
    return reference.sheetPrefix + first + u':' + last;
}

}  // namespace spreadsheet
