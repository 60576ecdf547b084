#pragma once
// A read-only view of a rectangle of cell values, indexed like a CellBlock (1-based, (1, 1) is the
// top-left cell). It reads either a block (one the caller keeps, or one the view holds) or the cells a
// spreadsheet backend keeps in memory, in place: a report over a voucher sheet of a million rows then
// needs no second copy of the sheet.
//
// A view over a backend's cells reads them as they are when at() is called: the workbook must stay open
// and the sheet must stay in it while the view is read, and the computation should read before it writes.

#include <cassert>
#include <memory>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"

namespace spreadsheet {

// The cells a backend reads for a view; (1, 1) is the top-left cell of the viewed range.
class CellSource {
  public:
    virtual ~CellSource() = default;
    virtual CellValue at(int row, int column) const = 0;
};

class CellBlockView {
  public:
    CellBlockView() = default;
    // Views a block the caller keeps alive and unchanged while the view is read.
    CellBlockView(const CellBlock& block) : block_(&block), rows_(block.rows()), columns_(block.columns()) {}
    // Keeps the block: a temporary block converts without dangling.
    CellBlockView(CellBlock&& block)
        : owned_(std::make_shared<const CellBlock>(std::move(block))),
          block_(owned_.get()),
          rows_(block_->rows()),
          columns_(block_->columns()) {}
    CellBlockView(std::shared_ptr<const CellSource> source, int rows, int columns)
        : source_(std::move(source)), rows_(rows), columns_(columns) {
        assert(source_ && rows >= 0 && columns >= 0);
    }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool isEmpty() const { return rows_ == 0 || columns_ == 0; }

    CellValue at(int row, int column) const {
        assert(row >= 1 && row <= rows_ && column >= 1 && column <= columns_);
        return block_ ? block_->at(row, column) : source_->at(row, column);
    }

    // The values copied into a block of their own.
    CellBlock toBlock() const;

  private:
    std::shared_ptr<const CellBlock> owned_;
    const CellBlock* block_ = nullptr;
    std::shared_ptr<const CellSource> source_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace spreadsheet
