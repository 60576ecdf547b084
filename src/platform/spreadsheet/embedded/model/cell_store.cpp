/*
 * Hands out blocks of cells to rows by bumping a pointer through chunks, and keeps given-up blocks
 * in lists keyed by exact capacity for the next request of that size. Rows own no memory
 * themselves: a block stays part of its chunk until the store is destroyed, so a row must not
 * outlive its store. Cells are moved as raw bytes, and slots between a row's size and its capacity
 * hold indeterminate data until an operation fills them.
 */
#include "platform/spreadsheet/embedded/model/cell_store.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/spreadsheet/cell_block.h"

namespace embedded::model {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kMaxChunkBytes = std::size_t{64} << 20;

std::size_t roundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

// Big blocks come from the spreadsheet's large-block allocation: a mapping of their own, with huge pages only
// where the block is big enough to fill them.
void* allocateLargeMemory(std::size_t bytes) {
    return spreadsheet::allocateLargeBlock(bytes);
}

void releaseLargeMemory(void* memory, std::size_t bytes) {
    spreadsheet::freeLargeBlock(memory, bytes);
}

CellStore::~CellStore() {
    // The size test must match the one in allocate, since it decides which way each chunk was
    // obtained.
    for (const Chunk& chunk : chunks_) {
        if (chunk.bytes >= kLargePage)
            releaseLargeMemory(chunk.memory, chunk.bytes);
        else
            ::operator delete(chunk.memory);
    }
}

Cell* CellStore::allocate(std::uint32_t capacity) {
    if (auto it = freeBlocks_.find(capacity); it != freeBlocks_.end() && !it->second.empty()) {
        Cell* block = it->second.back();
        it->second.pop_back();
        return block;
    }
    const std::size_t bytes = std::size_t{capacity} * sizeof(Cell);
    // Both pointers start out null, so the first request finds no room and opens a chunk.
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        // The rest of the current chunk is left unused; chunks grow so that big sheets need few of them.
        const std::size_t chunkBytes = std::max(nextChunkBytes_, roundUp(bytes, alignof(Cell)));
        void* memory =
            chunkBytes >= kLargePage ? allocateLargeMemory(chunkBytes) : ::operator new(chunkBytes);
        chunks_.push_back({memory, chunkBytes});
        next_ = static_cast<std::byte*>(memory);
        end_ = next_ + chunkBytes;
        nextChunkBytes_ = std::min(nextChunkBytes_ * 2, kMaxChunkBytes);
    }
    auto* block = reinterpret_cast<Cell*>(next_);
    next_ += bytes;
    return block;
}

void CellStore::release(Cell* block, std::uint32_t capacity) {
    if (block)
        freeBlocks_[capacity].push_back(block);
}

void CellStore::regrow(CellRow& row, std::uint32_t wanted, std::uint32_t offset) {
    // Doubling keeps repeated growth cheap: a full row of 6 that wants 7 gets 12, and the smallest
    // block is 4.
    const std::uint32_t capacity = std::max({wanted, row.capacity * 2, std::uint32_t{4}});
    Cell* block = allocate(capacity);
    std::uninitialized_default_construct_n(block, offset);
    if (row.size > 0)
        std::memcpy(static_cast<void*>(block + offset), row.data, row.size * sizeof(Cell));
    // Released only after the copy, since the old block still held the cells.
    release(row.data, row.capacity);
    row.data = block;
    row.capacity = capacity;
    row.size += offset;
}

// cells must not overlap the row's own block, which may be released before the copy and is written
// with memcpy.
void CellStore::assign(CellRow& row, std::span<const Cell> cells) {
    const auto size = static_cast<std::uint32_t>(cells.size());
    // A block is reused unless it is too small or wastefully big: for 10 cells, capacities 10 to
    // 24 are kept.
    if (row.capacity < size || row.capacity > 2 * size + 4) {
        release(row.data, row.capacity);
        row.data = size > 0 ? allocate(size) : nullptr;
        row.capacity = size;
    }
    if (size > 0)
        std::memcpy(static_cast<void*>(row.data), cells.data(), size * sizeof(Cell));
    row.size = size;
}

void CellStore::resize(CellRow& row, std::uint32_t size) {
    if (size > row.capacity)
        regrow(row, size, 0);
    // Slots beyond the old size may hold leftovers of earlier cells, so they are reset before they
    // become visible.
    if (size > row.size)
        std::uninitialized_default_construct_n(row.data + row.size, size - row.size);
    row.size = size;
}

void CellStore::insertFront(CellRow& row, std::uint32_t count) {
    if (row.size + count > row.capacity) {
        regrow(row, row.size + count, count);
        return;
    }
    std::memmove(static_cast<void*>(row.data + count), row.data, row.size * sizeof(Cell));
    std::uninitialized_default_construct_n(row.data, count);
    row.size += count;
}

// index may equal size, which appends, but not exceed it. cell must not refer into this row, whose
// cells shift before it is read.
void CellStore::insertAt(CellRow& row, std::uint32_t index, const Cell& cell) {
    if (row.size + 1 > row.capacity) {
        // Grows by a quarter, at least by one: 40 cells get room for 50, 3 get room for 4.
        const std::uint32_t capacity = std::max(row.size + 1, row.size + row.size / 4);
        Cell* block = allocate(capacity);
        if (row.size > 0)
            std::memcpy(static_cast<void*>(block), row.data, row.size * sizeof(Cell));
        release(row.data, row.capacity);
        row.data = block;
        row.capacity = capacity;
    }
    std::memmove(static_cast<void*>(row.data + index + 1), row.data + index,
                 (row.size - index) * sizeof(Cell));
    row.data[index] = cell;
    ++row.size;
}

void CellStore::eraseFront(CellRow& row, std::uint32_t count) {
    // Clamped so that the subtraction below cannot wrap; erasing everything leaves an empty row
    // that keeps its block.
    count = std::min(count, row.size);
    std::memmove(static_cast<void*>(row.data), row.data + count, (row.size - count) * sizeof(Cell));
    row.size -= count;
}

void CellStore::clear(CellRow& row) {
    release(row.data, row.capacity);
    row = CellRow{};
}

}  // namespace embedded::model
