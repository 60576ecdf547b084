#pragma once
// The voucher sheet "凭证表": title row, the exact header row, the table over the lines with five spare rows
// below them (as the voucher-sheet format repair keeps it), the column formats and the format marker column.

#include <QString>
#include <QStringView>
#include <span>

#include "platform/spreadsheet/worksheet.h"
#include "templates/data/voucher_line.h"

namespace templates::generator {

// Rows the table keeps below the last voucher line.
inline constexpr int VoucherSpareRows = 5;

// How column U is filled: with the marker formula, as the format repair writes it, or left to the caller
// (who writes the values the formulas would give).
enum class MarkerColumn { Formulas, LeftToCaller };

// Lays out the sheet for voucher lines down to lastLineRow (2 when there are none): A1 " 核算单位： " and
// the unit name, the header in row 2, the table A2:U(lastLineRow + 5) named tableName and, with formulas,
// U3 = 1 and the marker formula from U4 to the table's last row. The lines are written by the caller.
void layOutVoucherSheet(spreadsheet::Worksheet& sheet, QStringView unitName, int lastLineRow,
                        const QString& tableName, MarkerColumn markers = MarkerColumn::Formulas);

// Writes the lines from row 3 down in one block (columns A to Q; U is the layout's formula).
void writeVoucherLines(spreadsheet::Worksheet& sheet, std::span<const VoucherLine> lines);

}  // namespace templates::generator
