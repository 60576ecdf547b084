#include "compound_file.h"

#include <cstdint>
#include <cstring>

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

}  // namespace embedded::ooxml::testing
