#pragma once
// The voucher paper styles of info cell C22: which print template each uses and the geometry of its
// ready-made voucher forms (blocks), one block per printed voucher page.

#include <QString>

#include "platform/spreadsheet/cell_value.h"

namespace vouchers {

inline constexpr int FirstPaperStyle = 1;
inline constexpr int LastPaperStyle = 7;

struct PaperStyle {
    int number = 1;        // the style as C22 holds it, 1 to 7 (any other value reads as 7's layout)
    QString templateName;  // "凭证打印模板", "凭证打印模板02", ...
    int blockHeight = 15;  // rows of one voucher form
    int linesPerBlock = 5;
    bool pageBreakAfterEveryBlock = false;  // style 7: one voucher on each sheet of paper
};

// The style of C22 taken as a whole number; an empty cell is style 1, and every value but 2 to 6 prints on
// the first template ("凭证打印模板").
PaperStyle paperStyleFromCell(const spreadsheet::CellValue& cell);
PaperStyle paperStyle(int number);

// The name the spreadsheet gives the fresh copy of a template ("凭证打印模板 (2)").
QString templateCopyName(const PaperStyle& style);

// Rows of a block, counted from 1 at the block's top row.
inline constexpr int BlockDateRow = 3;         // column C
inline constexpr int BlockUnitRow = 4;         // column A unit, column F voucher number
inline constexpr int BlockLinesHeaderRow = 5;  // header of the lines table
inline constexpr int BlockFirstLineRow = 6;    // lines from here, linesPerBlock of them
inline int blockTotalsRow(const PaperStyle& style) {
    return style.linesPerBlock + 6;
}
inline int blockSignatoryRow(const PaperStyle& style) {
    return style.blockHeight - 3;
}

// Columns of the print sheet.
inline constexpr int PrintSummaryColumn = 1;  // A
inline constexpr int PrintAccountColumn = 2;  // B
inline constexpr int PrintDateColumn = 3;     // C
inline constexpr int PrintExtraColumn = 4;    // D: foreign currency or quantity
inline constexpr int PrintDebitColumn = 5;    // E
inline constexpr int PrintCreditColumn = 6;   // F
inline constexpr int PrintNumberColumn = 6;   // F of the unit row
inline constexpr int PrintLastColumn = 6;

}  // namespace vouchers
