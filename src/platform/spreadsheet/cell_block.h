#pragma once
// A rectangular block of cell values, as a range hands over its values in one call. Indexes are 1-based,
// like the rows and columns of the sheet and the arrays the spreadsheet hands to macros.

#include <cassert>
#include <vector>

#include "platform/spreadsheet/cell_value.h"

namespace spreadsheet {

// Large blocks (a voucher sheet of a million rows is most of a gigabyte of values) live in huge pages:
// touching that much fresh memory page by page costs more than reading the sheet.
template <typename T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
    T* allocate(std::size_t count);
    void deallocate(T* pointer, std::size_t count);
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) = default;
};

class CellBlock {
  public:
    CellBlock() = default;
    // A block of empty values.
    CellBlock(int rows, int columns)
        : rows_(rows),
          columns_(columns),
          cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
        assert(rows >= 0 && columns >= 0);
    }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool isEmpty() const { return cells_.empty(); }

    CellValue& at(int row, int column) { return cells_[offset(row, column)]; }
    const CellValue& at(int row, int column) const { return cells_[offset(row, column)]; }

    friend bool operator==(const CellBlock&, const CellBlock&) = default;

  private:
    std::size_t offset(int row, int column) const {
        assert(row >= 1 && row <= rows_ && column >= 1 && column <= columns_);
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column - 1);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<CellValue, LargeBlockAllocator<CellValue>> cells_;
};

// Allocation of the blocks' storage (cell_block.cpp).
void* allocateLargeBlock(std::size_t bytes);
void freeLargeBlock(void* pointer, std::size_t bytes);

template <typename T>
T* LargeBlockAllocator<T>::allocate(std::size_t count) {
    return static_cast<T*>(allocateLargeBlock(count * sizeof(T)));
}

template <typename T>
void LargeBlockAllocator<T>::deallocate(T* pointer, std::size_t count) {
    freeLargeBlock(pointer, count * sizeof(T));
}

}  // namespace spreadsheet
