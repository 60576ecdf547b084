#include "platform/spreadsheet/cell_block.h"

#include <sys/mman.h>
#include <cstddef>
#include <cstdint>
#include <new>

namespace spreadsheet {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Blocks from here on get a mapping of their own, so that neither they nor their advice stay in the heap
// when they are freed (advice on heap memory makes later small allocations there take huge pages).
constexpr std::size_t kLargeBlock = 2 * kHugePage;
// Huge pages are advised only from here on: blocks of a few dozen megabytes, made and dropped for each read
// of a sheet, took many times their use in huge pages (a ledger export of 100,000 voucher lines peaked at
// 750 MiB instead of 165 MiB); whole voucher sheets of a million lines gain speed from them.
constexpr std::size_t kHugePageAdvice = 16 * kLargeBlock;

std::size_t roundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* allocateLargeBlock(std::size_t bytes) {
    if (bytes < kLargeBlock)
        return ::operator new(bytes);
    const std::size_t mapped = roundUp(bytes, kHugePage);
    // Over-map by one huge page so the block can start on a huge-page boundary.
    void* raw =
        ::mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(raw);
    auto* aligned = reinterpret_cast<std::byte*>(roundUp(reinterpret_cast<std::uintptr_t>(start), kHugePage));
    if (aligned > start)
        ::munmap(start, static_cast<std::size_t>(aligned - start));
    std::byte* tail = aligned + mapped;
    std::byte* mappedEnd = start + mapped + kHugePage;
    if (mappedEnd > tail)
        ::munmap(tail, static_cast<std::size_t>(mappedEnd - tail));
    // Only advice: where the system has no huge pages to give, the block is made of ordinary ones.
    if (bytes >= kHugePageAdvice)
        ::madvise(aligned, mapped, MADV_HUGEPAGE);
    return aligned;
}

void freeLargeBlock(void* pointer, std::size_t bytes) {
    if (bytes < kLargeBlock)
        ::operator delete(pointer);
    else
        ::munmap(pointer, roundUp(bytes, kHugePage));
}

}  // namespace spreadsheet
