#include "platform/spreadsheet/cell_block.h"

#include <sys/mman.h>
#include <cstdlib>
#include <new>

namespace spreadsheet {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = 2 * kHugePage;

std::size_t roundedToHugePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* allocateLargeBlock(std::size_t bytes) {
    if (bytes < kLargeBlock)
        return ::operator new(bytes);
    const std::size_t size = roundedToHugePages(bytes);
    void* pointer = std::aligned_alloc(kHugePage, size);
    if (!pointer)
        throw std::bad_alloc();
    // Only advice: where the system has no huge pages to give, the block is made of ordinary ones.
    ::madvise(pointer, size, MADV_HUGEPAGE);
    return pointer;
}

void freeLargeBlock(void* pointer, std::size_t bytes) {
    if (bytes < kLargeBlock)
        ::operator delete(pointer);
    else
        std::free(pointer);
}

}  // namespace spreadsheet
