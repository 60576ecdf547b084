#pragma once
// Cell and range addresses in A1 ("B3", "$A$2:$U$9", "'科目余额表'!A1") and R1C1 ("R3C2", "R[1]C[-2]")
// notation. Rows and columns are 1-based.

#include <QString>
#include <optional>

namespace spreadsheet {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct CellAddress {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

struct RangeAddress {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    int rows() const { return lastRow - firstRow + 1; }
    int columns() const { return lastColumn - firstColumn + 1; }
    long long cellCount() const { return static_cast<long long>(rows()) * columns(); }
    bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    friend bool operator==(const RangeAddress&, const RangeAddress&) = default;
};

// A range reference with its optional sheet name ("凭证表!A2:U2" gives sheet "凭证表").
struct SheetRange {
    QString sheet;  // empty when the reference names no sheet
    RangeAddress range;
};

// "A" -> 1, "XFD" -> 16384; 0 when not a column name.
int columnNumber(const QString& letters);
// 1 -> "A", 16384 -> "XFD".
QString columnLetters(int column);

// "B3" -> (3, 2). "$" markers are accepted. Whole columns ("A:C") and rows ("2:5") parse as ranges.
std::optional<CellAddress> parseA1Cell(const QString& text);
std::optional<RangeAddress> parseA1Range(const QString& text);
std::optional<SheetRange> parseA1Reference(const QString& text);

// R1C1 references relative to a base cell: "R3C2" absolute, "R[1]C[-1]" relative, "RC" the base itself.
std::optional<RangeAddress> parseR1C1Range(const QString& text, CellAddress base);

// (3, 2) -> "B3"; absolute -> "$B$3".
QString a1(CellAddress cell, bool absolute = false);
// "A2:U2", "B3" when the range is one cell, "2:5" or "A:C" when it spans whole rows or columns.
QString a1(const RangeAddress& range, bool absolute = false);
// The reference with its sheet, quoted when the name needs it: "'科目 余额'!$A$1".
QString a1WithSheet(const QString& sheet, const RangeAddress& range, bool absolute = true);
// Absolute R1C1: "R3C2", "R2C1:R2C21", "R2:R5", "C4".
QString r1c1(const RangeAddress& range);

// Whether a sheet name must be quoted in a reference: it holds anything but letters, digits, CJK characters
// and "_", or could itself be read as a reference or a number ("A1", "R2C3", "2024").
bool sheetNameNeedsQuotes(const QString& sheet);
// The name as written before "!": "凭证表", "'科目 余额'", "'O''Brien'".
QString quotedSheetName(const QString& sheet);

}  // namespace spreadsheet
