#pragma once
// Deflating a large part on several threads: deflating is most of the time of saving a big sheet. The text
// is cut into blocks that each end on a byte boundary (a sync flush), so the blocks joined, with an empty
// final block behind them, form one deflate stream that the archive takes as it is.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

class DeflatedStore;

struct DeflatedPart {
    DeflatedPart();
    ~DeflatedPart();
    DeflatedPart(DeflatedPart&&) noexcept;
    DeflatedPart& operator=(DeflatedPart&&) noexcept;

    std::vector<std::string_view> blocks;  // the deflate stream in order; views into store
    std::uint64_t size = 0;                // bytes before deflating
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;  // CRC-32 of the bytes before deflating
    std::unique_ptr<DeflatedStore> store;
};

// Runs producer to its end, deflating what it produces at level (1-9). Throws std::bad_alloc.
DeflatedPart deflateInParallel(ChunkProducer& producer, int level);

}  // namespace embedded::ooxml
