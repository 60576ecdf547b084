#pragma once
// Reading a data sheet in one call: rows 1 to its last used row, so that row n and column c of the block
// are the sheet's. The computations then read plain values and never touch the spreadsheet.

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

#include <QStringView>
#include <optional>

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace workbook {

// Columns A to lastColumn, or to the used range's last column when lastColumn is 0. A sheet without data
// gives an empty block. Throws SpreadsheetError.
spreadsheet::CellBlock readSheetBlock(spreadsheet::Worksheet& sheet, int lastColumn = 0);

// The same for a sheet named in the workbook; nothing when the workbook lacks it.
std::optional<spreadsheet::CellBlock> readSheetBlock(const spreadsheet::Workbook& workbook, QStringView sheet,
                                                     int lastColumn = 0);

// The same rows and columns as a read-only view: no copy where the spreadsheet reads its cells in place.
// The workbook must stay open and the sheet in it while the view is read; read before writing.
spreadsheet::CellBlockView viewSheetBlock(spreadsheet::Worksheet& sheet, int lastColumn = 0);
std::optional<spreadsheet::CellBlockView> viewSheetBlock(const spreadsheet::Workbook& workbook,
                                                         QStringView sheet, int lastColumn = 0);

}  // namespace workbook
