#pragma once
// The values of a sheet's used range as copied in one call, addressed by sheet row and column whatever
// cell the used range starts at. Cells outside the copy read as empty, and a sheet the workbook lacks is an
// empty view. It does not own the block: the caller keeps the copy alive while the ledger is computed.

#include "platform/spreadsheet/cell_block.h"

namespace ledgers {

class SheetView {
  public:
    SheetView() = default;
    // `block` holds the cells from (firstRow, firstColumn) of the sheet on.
    explicit SheetView(const spreadsheet::CellBlock& block, int firstRow = 1, int firstColumn = 1)
        : block_(&block), firstRow_(firstRow), firstColumn_(firstColumn) {}

    // The last sheet row the copy covers; below firstRow() for an empty view.
    int firstRow() const { return firstRow_; }
    int lastRow() const { return block_ ? firstRow_ + block_->rows() - 1 : firstRow_ - 1; }

    const spreadsheet::CellValue& at(int row, int column) const {
        const int blockRow = row - firstRow_ + 1;
        const int blockColumn = column - firstColumn_ + 1;
        if (!block_ || blockRow < 1 || blockRow > block_->rows() || blockColumn < 1 ||
            blockColumn > block_->columns())
            return empty_;
        return block_->at(blockRow, blockColumn);
    }

  private:
    static inline const spreadsheet::CellValue empty_{};

    const spreadsheet::CellBlock* block_ = nullptr;
    int firstRow_ = 1;
    int firstColumn_ = 1;
};

}  // namespace ledgers
