#pragma once
// Where a sheet keeps its cells. Rows take their blocks from large chunks owned by the sheet instead of one
// heap allocation per row: a sheet of a million rows then costs a few hundred chunks, and the chunks can be
// backed by large memory pages, which makes first touching the memory of a big sheet several times cheaper.

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/embedded/model/cell.h"

namespace embedded::model {

// Memory of at least bytes, from the operating system in large pages where it offers them; release with
// releaseLargeMemory and the same size. Throws std::bad_alloc.
void* allocateLargeMemory(std::size_t bytes);
void releaseLargeMemory(void* memory, std::size_t bytes);

// A standard allocator that takes big arrays (a million rows) from large pages and small ones from the heap.
template <typename T>
struct LargePageAllocator {
    using value_type = T;
    static constexpr std::size_t kLargeBytes = std::size_t{4} << 20;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLargeBytes)
            return static_cast<T*>(allocateLargeMemory(bytes));
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLargeBytes)
            releaseLargeMemory(p, bytes);
        else
            ::operator delete(p);
    }
    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

// The cells of one row: a block of the sheet's CellStore holding size cells (room for capacity).
struct CellRow {
    Cell* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;

    bool empty() const { return size == 0; }
    Cell& operator[](std::size_t i) { return data[i]; }
    const Cell& operator[](std::size_t i) const { return data[i]; }
    Cell* begin() { return data; }
    Cell* end() { return data + size; }
    const Cell* begin() const { return data; }
    const Cell* end() const { return data + size; }
};

class CellStore {
  public:
    CellStore() = default;
    ~CellStore();
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;

    // The row holds exactly cells afterwards (in a block of that size: rows loaded whole rarely grow).
    void assign(CellRow& row, std::span<const Cell> cells);
    // Grows or shrinks the row at its end; new cells are empty.
    void resize(CellRow& row, std::uint32_t size);
    // Puts count empty cells before the row's first.
    void insertFront(CellRow& row, std::uint32_t count);
    // Puts cell at index, moving the cells from there one on; the block grows by little, since rows kept
    // sparse gain a cell now and then.
    void insertAt(CellRow& row, std::uint32_t index, const Cell& cell);
    // Removes the row's first count cells.
    void eraseFront(CellRow& row, std::uint32_t count);
    void clear(CellRow& row);

  private:
    Cell* allocate(std::uint32_t capacity);
    void release(Cell* block, std::uint32_t capacity);
    // Moves the row into a block of at least wanted cells, leaving offset empty cells before its first.
    void regrow(CellRow& row, std::uint32_t wanted, std::uint32_t offset);

    struct Chunk {
        void* memory;
        std::size_t bytes;
    };
    std::vector<Chunk> chunks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextChunkBytes_ = std::size_t{16} << 10;
    std::unordered_map<std::uint32_t, std::vector<Cell*>> freeBlocks_;  // by capacity
};

}  // namespace embedded::model
