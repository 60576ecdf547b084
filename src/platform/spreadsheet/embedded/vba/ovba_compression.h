#pragma once
// The run-length compression of macro projects: a container of chunks, each holding up to 4096 bytes as
// literals and copy tokens that point back into the same chunk.

#include <cstddef>
#include <string>
#include <string_view>

namespace embedded::vba {

inline constexpr std::size_t kDefaultDecompressedLimit = std::size_t{64} << 20;

std::string compressContainer(std::string_view data);

// Throws FormatError for a damaged container or one that would inflate beyond limit bytes.
std::string decompressContainer(std::string_view container, std::size_t limit = kDefaultDecompressedLimit);

}  // namespace embedded::vba
