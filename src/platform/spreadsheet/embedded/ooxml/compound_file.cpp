#include "platform/spreadsheet/embedded/ooxml/compound_file.h"

#include <algorithm>
#include <cstring>

namespace embedded::ooxml {
namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kMaxSectorsWalked = std::size_t{1} << 20;
constexpr std::uint64_t kMiniCutoff = 4096;
constexpr unsigned kMiniShift = 6;

std::uint32_t le32(const char* p) {
    std::uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

std::uint16_t le16(const char* p) {
    std::uint16_t value;
    std::memcpy(&value, p, 2);
    return value;
}

char16_t folded(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

}  // namespace

CompoundFile::CompoundFile(ReadAt read) : read_(std::move(read)) {
    char header[512];
    if (!read_(0, header, sizeof header) || std::memcmp(header, kSignature, 8) != 0)
        return;
    shift_ = le16(header + 0x1E);
    if (shift_ != 9 && shift_ != 12)
        return;
    const std::size_t sectorSize = std::size_t{1} << shift_;
    const std::size_t perSector = sectorSize / 4;
    std::vector<char> sector(sectorSize);
    auto readSector = [&](std::uint32_t number) {
        return read_((std::uint64_t{number} + 1) << shift_, sector.data(), sectorSize);
    };

    // The allocation table's sectors: 109 in the header, the rest in a chain of further lists.
    std::vector<std::uint32_t> tableSectors;
    const std::uint32_t tableSectorCount = std::min<std::uint32_t>(le32(header + 0x2C), 1u << 20);
    for (int i = 0; i < 109 && tableSectors.size() < tableSectorCount; ++i)
        tableSectors.push_back(le32(header + 0x4C + 4 * i));
    std::uint32_t list = le32(header + 0x44);
    for (std::size_t walked = 0;
         list <= kLastRegularSector && tableSectors.size() < tableSectorCount && walked < kMaxSectorsWalked;
         ++walked) {
        if (!readSector(list))
            break;
        for (std::size_t i = 0; i + 1 < perSector && tableSectors.size() < tableSectorCount; ++i)
            tableSectors.push_back(le32(sector.data() + 4 * i));
        list = le32(sector.data() + sectorSize - 4);
    }
    for (const std::uint32_t number : tableSectors) {
        // A table sector past the end (a truncated file) leaves its part of the table free.
        const bool ok = number <= kLastRegularSector && readSector(number);
        for (std::size_t i = 0; i < perSector; ++i)
            table_.push_back(ok ? le32(sector.data() + 4 * i) : 0xFFFFFFFF);
    }

    const Stream directory = readChain(table_, le32(header + 0x30), ~std::uint64_t{0}, 64u << 20, false);
    for (std::size_t at = 0; at + 128 <= directory.bytes.size(); at += 128) {
        const char* p = directory.bytes.data() + at;
        Entry entry;
        const std::size_t nameBytes = std::min<std::size_t>(le16(p + 0x40), 64);
        const std::size_t characters = nameBytes >= 2 ? nameBytes / 2 - 1 : 0;  // less the closing zero
        for (std::size_t i = 0; i < characters; ++i)
            entry.name += static_cast<char16_t>(le16(p + 2 * i));
        entry.type = static_cast<std::uint8_t>(p[0x42]);
        entry.start = le32(p + 0x74);
        entry.size = le32(p + 0x78);
        if (shift_ == 12)
            entry.size |= std::uint64_t{le32(p + 0x7C)} << 32;
        entries_.push_back(std::move(entry));
    }
    if (entries_.empty() || entries_[0].type != 5)
        return;
    const Stream miniTable = readChain(table_, le32(header + 0x3C),
                                       std::uint64_t{le32(header + 0x40)} << shift_, 64u << 20, false);
    for (std::size_t at = 0; at + 4 <= miniTable.bytes.size(); at += 4)
        miniTable_.push_back(le32(miniTable.bytes.data() + at));
    miniStream_ = readChain(table_, entries_[0].start, entries_[0].size, 256u << 20, false);
    valid_ = true;
}

std::uint32_t CompoundFile::next(const std::vector<std::uint32_t>& table, std::uint32_t sector) const {
    return sector < table.size() ? table[sector] : kEndOfChain;
}

CompoundFile::Stream CompoundFile::readChain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                             std::uint64_t size, std::size_t maxBytes, bool mini) const {
    Stream stream;
    const std::size_t sectorSize = std::size_t{1} << (mini ? kMiniShift : shift_);
    const std::uint64_t wanted = std::min<std::uint64_t>(size, maxBytes);
    std::vector<char> sector(sectorSize);
    std::uint32_t current = start;
    for (std::size_t walked = 0; stream.bytes.size() < wanted && walked < kMaxSectorsWalked; ++walked) {
        if (current > kLastRegularSector)
            break;
        bool ok = false;
        if (mini) {
            const std::uint64_t offset = std::uint64_t{current} << kMiniShift;
            ok = offset + sectorSize <= miniStream_.bytes.size();
            if (ok)
                std::memcpy(sector.data(), miniStream_.bytes.data() + offset, sectorSize);
        } else {
            ok = read_((std::uint64_t{current} + 1) << shift_, sector.data(), sectorSize);
        }
        if (!ok) {
            stream.complete = false;
            return stream;
        }
        stream.bytes.append(sector.data(), std::min<std::uint64_t>(sectorSize, wanted - stream.bytes.size()));
        current = next(table, current);
    }
    // A directory chain has no size: it ends where its chain does. A stream must reach its size.
    if (size != ~std::uint64_t{0} && stream.bytes.size() < wanted)
        stream.complete = false;
    return stream;
}

std::optional<CompoundFile::Stream> CompoundFile::stream(std::u16string_view name,
                                                         std::size_t maxBytes) const {
    if (!valid_)
        return std::nullopt;
    for (const Entry& entry : entries_) {
        if (entry.type != 2 || !sameName(entry.name, name))
            continue;
        const bool mini = entry.size < kMiniCutoff;
        Stream stream = readChain(mini ? miniTable_ : table_, entry.start, entry.size, maxBytes, mini);
        if (mini && !miniStream_.complete)
            stream.complete = false;
        return stream;
    }
    return std::nullopt;
}

}  // namespace embedded::ooxml
