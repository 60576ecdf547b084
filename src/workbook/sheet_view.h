#pragma once
// The values of a sheet in one block or view, addressed by sheet row and column whatever cell it starts
// at. Cells outside it read as empty: a used range ends at its last filled column, and a sheet whose
// later columns are all empty still has them. A sheet the workbook lacks is an empty view.

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"

#include <utility>

namespace workbook {

inline const spreadsheet::CellValue& emptyCell() {
    static const spreadsheet::CellValue empty;
    return empty;
}

// The cell of a block whose row n and column c are the sheet's, or an empty value outside the block.
inline const spreadsheet::CellValue& cellAt(const spreadsheet::CellBlock& block, int row, int column) {
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return emptyCell();
    return block.at(row, column);
}

// The same for a view; the value is read, not referenced.
inline spreadsheet::CellValue cellAt(const spreadsheet::CellBlockView& block, int row, int column) {
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return {};
    return block.at(row, column);
}

// The data rows of a sheet end before the first row whose key column is empty.
inline bool endsData(const spreadsheet::CellValue& cell) {
    return cell.isEmpty() || (cell.isText() && cell.toText().isEmpty());
}

// Rows and columns of a sheet read through a view, addressed as on the sheet. A view of a block the caller
// keeps does not own it; a view of a backend's cells reads them in place (see cell_block_view.h), so the
// computation reads everything it needs before anything writes into the viewed sheets.
class SheetView {
  public:
    SheetView() = default;
    // `block` holds the cells from (firstRow, firstColumn) of the sheet on.
    explicit SheetView(spreadsheet::CellBlockView block, int firstRow = 1, int firstColumn = 1)
        : block_(std::move(block)), firstRow_(firstRow), firstColumn_(firstColumn) {}

    // The last sheet row the view covers; below firstRow() for an empty view.
    int firstRow() const { return firstRow_; }
    int lastRow() const { return firstRow_ + block_.rows() - 1; }

    spreadsheet::CellValue at(int row, int column) const {
        return cellAt(block_, row - firstRow_ + 1, column - firstColumn_ + 1);
    }

  private:
    spreadsheet::CellBlockView block_;
    int firstRow_ = 1;
    int firstColumn_ = 1;
};

}  // namespace workbook
