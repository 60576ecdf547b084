#pragma once
// The look the generated sheets share: a bold title, a header row with its fill and lines, grids of thin
// lines, column widths and whole rows of texts written in one block.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/worksheet.h"

namespace templates::generator {

// The voucher sheet's colours, the same the voucher-sheet format repair paints: title row, header row and
// the lines of the table.
inline constexpr std::uint32_t VoucherTitleFill = 0x00B0F0;   // RGB(0, 176, 240)
inline constexpr std::uint32_t VoucherHeaderFill = 0x92D050;  // RGB(146, 208, 80)
inline constexpr std::uint32_t VoucherGridColor = 0x00B0F0;
// The header rows of the other data sheets.
inline constexpr std::uint32_t HeaderFill = 0xDDEBF7;
inline constexpr std::uint32_t GridColor = 0x808080;

// The customary number formats of amounts, quantities, rates and dates.
inline const QString AmountFormat = QStringLiteral("#,##0.00_ ");
inline const QString RateFormat = QStringLiteral("0.00%");
inline const QString DateFormat = QStringLiteral("yyyy-mm-dd");
// Quantities and unit prices keep four decimals, zero shown as a dash.
inline const QString QuantityFormat =
    QStringLiteral("_ * #,##0.0000_ ;_ * -#,##0.0000_ ;_ * \"-\"??_ ;_ @_ ");

// Writes texts into one row from firstColumn on; an empty text leaves its cell empty.
void writeTexts(spreadsheet::Worksheet& sheet, int row, int firstColumn, const QStringList& texts);

// A bold title in its cell, font size points.
void styleTitle(spreadsheet::Worksheet& sheet, spreadsheet::CellAddress cell, double points = 16);
// Header cells: bold, centred, wrapped, filled and lined.
void styleHeader(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& area, std::uint32_t fill,
                 std::uint32_t lines = GridColor);
// Thin lines round every cell of the area.
void drawGrid(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& area, std::uint32_t color);
void fill(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& area, std::uint32_t color);

// Widths in characters from column 1 on.
void setColumnWidths(spreadsheet::Worksheet& sheet, std::initializer_list<double> widths);

// Prints landscape on A4, every column on one page width, rows firstTitleRow..lastTitleRow on every page.
void setLandscapePrint(spreadsheet::Worksheet& sheet, int firstTitleRow, int lastTitleRow);

// Whole columns first..last (1-based) take the number format.
void setColumnsFormat(spreadsheet::Worksheet& sheet, int first, int last, const QString& format);

}  // namespace templates::generator
