#pragma once
// Writing a bulk tool's changes into one column of a sheet: only the cells that change, each run of
// neighbouring rows as one block, so that formulas and values in the cells between are kept. Before
// anything is written, a protected sheet is asked whether every cell may change, so that a refusal never
// leaves the column half-written.

#include <QString>
#include <optional>
#include <vector>

#include "platform/spreadsheet/cell_value.h"

namespace spreadsheet {
class Worksheet;
}

namespace vouchers {

struct CellWrite {
    int row = 0;
    spreadsheet::CellValue value;
};

// The first row of the writes (rows ascending) whose cell in the column is locked on a protected sheet;
// nothing when the sheet is not protected or every cell is unlocked.
std::optional<int> firstLockedRow(spreadsheet::Worksheet& sheet, int column,
                                  const std::vector<CellWrite>& writes);

// Writes the values, rows ascending. Throws SpreadsheetError when the sheet refuses.
void writeColumnCells(spreadsheet::Worksheet& sheet, int column, const std::vector<CellWrite>& writes);

// "提示：凭证表第 12 行 E 列处于保护中，...": the message for a locked cell the tool had to change.
QString lockedCellMessage(const QString& sheet, int row, int column);

}  // namespace vouchers
