#include "platform/spreadsheet/cell_block_view.h"

namespace spreadsheet {

CellBlock CellBlockView::toBlock() const {
    if (block_)
        return *block_;
    CellBlock block(rows_, columns_);
    for (int row = 1; row <= rows_; ++row)
        for (int column = 1; column <= columns_; ++column)
            block.at(row, column) = source_->at(row, column);
    return block;
}

}  // namespace spreadsheet
