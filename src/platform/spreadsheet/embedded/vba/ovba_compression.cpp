#include "platform/spreadsheet/embedded/vba/ovba_compression.h"

#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/little_endian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace embedded::vba {

namespace {

constexpr std::size_t kChunkSize = 4096;
constexpr std::size_t kMaxChunkBytes = kChunkSize + 2;  // header and data of one compressed chunk
constexpr std::uint16_t kChunkSignature = 0x3000;
constexpr std::uint16_t kCompressedFlag = 0x8000;
constexpr std::size_t kMinMatch = 3;

// How the 16 bits of a copy token split between offset and length depends on how far into its chunk the
// token sits: the further in, the more bits the offset needs.
struct TokenShape {
    unsigned offsetBits;
    std::uint16_t lengthMask;
    std::size_t maxLength;
};

TokenShape tokenShape(std::size_t positionInChunk) {
    const auto offsetBits = std::max<unsigned>(4, static_cast<unsigned>(std::bit_width(positionInChunk - 1)));
    const auto lengthMask = static_cast<std::uint16_t>(0xFFFFu >> offsetBits);
    return {offsetBits, lengthMask, std::size_t{lengthMask} + kMinMatch};
}

// Finds the longest earlier match in the chunk through chains of positions that share their first three
// bytes; among equally long matches the nearest wins.
class MatchFinder {
  public:
    MatchFinder(std::string_view chunk) : chunk_(chunk), previous_(chunk.size(), kNone) { head_.fill(kNone); }

    void insert(std::size_t position) {
        if (position + kMinMatch > chunk_.size())
            return;
        const std::size_t bucket = hash(position);
        previous_[position] = head_[bucket];
        head_[bucket] = static_cast<std::uint16_t>(position);
    }

    // Returns {offset, length}; length 0 when no match of at least three bytes exists.
    std::pair<std::size_t, std::size_t> find(std::size_t position, std::size_t maxLength) const {
        std::size_t bestLength = 0;
        std::size_t bestOffset = 0;
        if (position + kMinMatch > chunk_.size())
            return {0, 0};
        const std::size_t limit = std::min(maxLength, chunk_.size() - position);
        for (std::uint16_t candidate = head_[hash(position)]; candidate != kNone;
             candidate = previous_[candidate]) {
            std::size_t length = 0;
            while (length < limit && chunk_[candidate + length] == chunk_[position + length])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestOffset = position - candidate;
                if (length == limit)
                    break;
            }
        }
        if (bestLength < kMinMatch)
            return {0, 0};
        return {bestOffset, bestLength};
    }

  private:
    static constexpr std::uint16_t kNone = 0xFFFF;
    std::size_t hash(std::size_t position) const {
        const auto byte = [this](std::size_t i) {
            return std::uint32_t{static_cast<unsigned char>(chunk_[i])};
        };
        const std::uint32_t key = byte(position) << 16 | byte(position + 1) << 8 | byte(position + 2);
        return (key * 2654435761u) >> 20;
    }
    std::string_view chunk_;
    std::array<std::uint16_t, 4096> head_;
    std::vector<std::uint16_t> previous_;
};

// Encodes chunk into out as flag bytes with up to eight tokens each; returns how many bytes were taken.
// Stops before the encoding could outgrow one compressed chunk.
std::size_t encodeTokens(std::string_view chunk, std::string& out) {
    MatchFinder finder(chunk);
    std::size_t position = 0;
    while (position < chunk.size()) {
        // The next flag byte with its tokens must fit even if every token is a two-byte copy.
        if (out.size() + 1 + 2 * std::min<std::size_t>(8, chunk.size() - position) > kMaxChunkBytes - 2)
            break;
        const std::size_t flagAt = out.size();
        out.push_back('\0');
        std::uint8_t flags = 0;
        for (int bit = 0; bit < 8 && position < chunk.size(); ++bit) {
            // The first byte of a chunk has nothing before it to copy.
            const TokenShape shape = tokenShape(std::max<std::size_t>(position, 1));
            const auto [offset, length] = position == 0 ? std::pair<std::size_t, std::size_t>{0, 0}
                                                        : finder.find(position, shape.maxLength);
            if (length == 0) {
                out.push_back(chunk[position]);
                finder.insert(position);
                ++position;
                continue;
            }
            const auto token =
                static_cast<std::uint16_t>(((offset - 1) << (16 - shape.offsetBits)) | (length - kMinMatch));
            appendLittleEndian(out, token);
            flags = static_cast<std::uint8_t>(flags | (1u << bit));
            for (std::size_t i = 0; i < length; ++i)
                finder.insert(position + i);
            position += length;
        }
        out[flagAt] = static_cast<char>(flags);
    }
    return position;
}

void appendChunk(std::string_view chunk, std::string& out) {
    std::string body;
    const std::size_t taken = encodeTokens(chunk, body);
    if (taken == chunk.size()) {
        appendLittleEndian(
            out, static_cast<std::uint16_t>((body.size() + 2 - 3) | kChunkSignature | kCompressedFlag));
        out += body;
        return;
    }
    if (chunk.size() == kChunkSize) {
        // Incompressible: the chunk is stored as it is.
        appendLittleEndian(out, static_cast<std::uint16_t>((kChunkSize - 1) | kChunkSignature));
        out += chunk;
        return;
    }
    // A short last chunk that does not compress would be padded with zeros if stored, changing the data;
    // it is split into two compressed chunks instead.
    appendLittleEndian(out,
                       static_cast<std::uint16_t>((body.size() + 2 - 3) | kChunkSignature | kCompressedFlag));
    out += body;
    appendChunk(chunk.substr(taken), out);
}

}  // namespace

std::string compressContainer(std::string_view data) {
    std::string out(1, '\x01');
    out.reserve(data.size() + data.size() / 8 + 16);
    for (std::size_t start = 0; start < data.size(); start += kChunkSize)
        appendChunk(data.substr(start, kChunkSize), out);
    return out;
}

std::string decompressContainer(std::string_view container, std::size_t limit) {
    if (container.empty() || container[0] != '\x01')
        throw FormatError(QStringLiteral("压缩数据的签名不对"));
    std::string out;
    std::size_t position = 1;
    while (position < container.size()) {
        const std::uint16_t header = readU16(container, position, "压缩块头");
        if ((header & 0x7000) != kChunkSignature)
            throw FormatError(QStringLiteral("压缩块头的签名不对"));
        const std::size_t chunkEnd = std::min(container.size(), position + (header & 0x0FFF) + 3);
        const std::size_t chunkStart = out.size();
        position += 2;
        if ((header & kCompressedFlag) == 0) {
            if (chunkEnd - position > limit - out.size())
                throw FormatError(QStringLiteral("压缩数据解压后过大"));
            out.append(container.substr(position, chunkEnd - position));
            position = chunkEnd;
            continue;
        }
        while (position < chunkEnd) {
            const auto flags = static_cast<std::uint8_t>(container[position++]);
            for (int bit = 0; bit < 8 && position < chunkEnd; ++bit) {
                if (out.size() - chunkStart >= kChunkSize || out.size() >= limit)
                    throw FormatError(out.size() >= limit ? QStringLiteral("压缩数据解压后过大")
                                                          : QStringLiteral("压缩块解压后超过 4096 字节"));
                if ((flags & (1u << bit)) == 0) {
                    out.push_back(container[position++]);
                    continue;
                }
                if (position + 2 > chunkEnd)
                    throw FormatError(QStringLiteral("压缩块在复制标记中间结束"));
                const std::uint16_t token = readU16(container, position, "复制标记");
                position += 2;
                const std::size_t written = out.size() - chunkStart;
                const TokenShape shape = tokenShape(std::max<std::size_t>(written, 1));
                const std::size_t length = (token & shape.lengthMask) + kMinMatch;
                const std::size_t offset = (token >> (16 - shape.offsetBits)) + 1;
                if (offset > written)
                    throw FormatError(QStringLiteral("复制标记指向压缩块之前"));
                if (written + length > kChunkSize || out.size() + length > limit)
                    throw FormatError(QStringLiteral("压缩块解压后超过 4096 字节"));
                const std::size_t from = out.size() - offset;
                for (std::size_t i = 0; i < length; ++i)
                    out.push_back(out[from + i]);
            }
        }
    }
    return out;
}

}  // namespace embedded::vba
