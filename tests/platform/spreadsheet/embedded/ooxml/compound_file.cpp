#include "compound_file.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace embedded::ooxml::testing {
namespace {

void put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(&bytes[offset], &value, 4);
}
void put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    std::memcpy(&bytes[offset], &value, 2);
}

}  // namespace

std::string compoundFile(const std::vector<std::u16string>& streamNames) {
    // Header, then sector 0 (the allocation table) and sector 1 (the directory), 512 bytes each.
    std::string bytes(512 * 3, '\0');
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(bytes.data(), signature, 8);
    put16(bytes, 0x18, 0x3E);
    put16(bytes, 0x1A, 3);
    put16(bytes, 0x1C, 0xFFFE);
    put16(bytes, 0x1E, 9);
    put16(bytes, 0x20, 6);
    put32(bytes, 0x2C, 1);  // one allocation-table sector
    put32(bytes, 0x30, 1);  // the directory starts at sector 1
    put32(bytes, 0x38, 4096);
    put32(bytes, 0x3C, 0xFFFFFFFE);  // no mini table
    put32(bytes, 0x44, 0xFFFFFFFE);  // no further table lists
    put32(bytes, 0x4C, 0);           // the table is sector 0
    for (int i = 1; i < 109; ++i)
        put32(bytes, 0x4C + 4 * i, 0xFFFFFFFF);
    const std::size_t table = 512;
    for (std::size_t i = 0; i < 128; ++i)
        put32(bytes, table + 4 * i, 0xFFFFFFFF);
    put32(bytes, table, 0xFFFFFFFD);      // sector 0 holds the table
    put32(bytes, table + 4, 0xFFFFFFFE);  // sector 1 ends the directory chain
    std::vector<std::u16string> names = {u"Root Entry"};
    names.insert(names.end(), streamNames.begin(), streamNames.end());
    for (std::size_t i = 0; i < names.size() && i < 4; ++i) {
        const std::size_t entry = 1024 + 128 * i;
        for (std::size_t k = 0; k < names[i].size() && k < 31; ++k)
            put16(bytes, entry + 2 * k, names[i][k]);
        put16(bytes, entry + 0x40, static_cast<std::uint16_t>(2 * (names[i].size() + 1)));
        bytes[entry + 0x42] = i == 0 ? 5 : 2;
    }
    return bytes;
}

std::string compoundFileWithStreams(const std::vector<std::pair<std::u16string, std::string>>& streams) {
    constexpr std::size_t kSector = 512;
    constexpr std::uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kTableSector = 0xFFFFFFFD;
    auto sectorsOf = [](std::size_t bytes) { return (bytes + kSector - 1) / kSector; };
    // Sectors: the allocation table, one directory sector, then each stream in turn.
    std::size_t dataSectors = 1;
    for (const auto& [name, bytes] : streams) {
        if (bytes.size() < 4096 || name.size() > 31)
            throw std::invalid_argument("stream too small for regular sectors, or name too long");
        dataSectors += sectorsOf(bytes.size());
    }
    if (streams.size() > 3)
        throw std::invalid_argument("one directory sector holds the root and three streams");
    std::size_t tableSectors = 1;
    while (tableSectors * 128 < tableSectors + dataSectors)
        ++tableSectors;
    if (tableSectors > 109)
        throw std::invalid_argument("too many sectors for the header's table list");
    const std::size_t total = tableSectors + dataSectors;

    std::string bytes = compoundFile({});
    bytes.resize(kSector * (1 + total), '\0');
    put32(bytes, 0x2C, static_cast<std::uint32_t>(tableSectors));
    put32(bytes, 0x30, static_cast<std::uint32_t>(tableSectors));  // the directory follows the table
    std::vector<std::uint32_t> table(tableSectors * 128, kFree);
    for (std::size_t i = 0; i < tableSectors; ++i) {
        put32(bytes, 0x4C + 4 * i, static_cast<std::uint32_t>(i));
        table[i] = kTableSector;
    }
    table[tableSectors] = kEnd;

    std::string directory(kSector, '\0');
    auto entry = [&](std::size_t index, std::u16string_view name, std::uint8_t type, std::uint32_t start,
                     std::uint32_t size) {
        const std::size_t at = 128 * index;
        for (std::size_t k = 0; k < name.size(); ++k)
            put16(directory, at + 2 * k, name[k]);
        put16(directory, at + 0x40, static_cast<std::uint16_t>(2 * (name.size() + 1)));
        directory[at + 0x42] = static_cast<char>(type);
        directory[at + 0x43] = 1;  // black
        put32(directory, at + 0x44, kFree);
        // The streams hang as a chain of right siblings under the root.
        put32(directory, at + 0x48, type == 2 && index < streams.size() ? std::uint32_t(index + 1) : kFree);
        put32(directory, at + 0x4C, type == 5 && !streams.empty() ? 1 : kFree);
        put32(directory, at + 0x74, start);
        put32(directory, at + 0x78, size);
    };
    entry(0, u"Root Entry", 5, kEnd, 0);
    std::size_t next = tableSectors + 1;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::string& data = streams[i].second;
        const std::size_t count = sectorsOf(data.size());
        entry(i + 1, streams[i].first, 2, static_cast<std::uint32_t>(next),
              static_cast<std::uint32_t>(data.size()));
        for (std::size_t k = 0; k < count; ++k)
            table[next + k] = k + 1 < count ? static_cast<std::uint32_t>(next + k + 1) : kEnd;
        std::memcpy(&bytes[kSector * (1 + next)], data.data(), data.size());
        next += count;
    }
    for (std::size_t i = 0; i < table.size(); ++i)
        put32(bytes, kSector + 4 * i, table[i]);
    std::memcpy(&bytes[kSector * (1 + tableSectors)], directory.data(), kSector);
    return bytes;
}

}  // namespace embedded::ooxml::testing
