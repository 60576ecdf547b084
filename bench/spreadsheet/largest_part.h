#pragma once
// The deflated bytes of a package's largest part, and zlib inflating them in pieces as a part of unknown
// size is read: the yardstick a load is measured against.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct RawPart {
    std::vector<unsigned char> compressed;
    std::size_t size = 0;  // inflated; 0 when the part could not be read
};

RawPart readLargestPart(const QString& packagePath);

// Inflates the part with zlib into a 1 MiB piece at a time; returns the CRC so the work is not optimised out.
std::uint32_t zlibInflateInPieces(const RawPart& part);

}  // namespace bench
