#pragma once
// Little-endian integers in byte strings. Reads are bounds-checked and throw FormatError, so a short or
// damaged structure can never be read past its end.

#include "platform/spreadsheet/embedded/vba/format_error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace embedded::vba {

inline void requireBytes(std::string_view bytes, std::size_t offset, std::size_t count, const char* what) {
    if (offset > bytes.size() || count > bytes.size() - offset)
        throw FormatError(QStringLiteral("%1在数据末尾之外").arg(QString::fromUtf8(what)));
}

template <typename Integer>
Integer readLittleEndian(std::string_view bytes, std::size_t offset, const char* what) {
    requireBytes(bytes, offset, sizeof(Integer), what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Integer); ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    return static_cast<Integer>(value);
}

inline std::uint16_t readU16(std::string_view bytes, std::size_t offset, const char* what) {
    return readLittleEndian<std::uint16_t>(bytes, offset, what);
}
inline std::uint32_t readU32(std::string_view bytes, std::size_t offset, const char* what) {
    return readLittleEndian<std::uint32_t>(bytes, offset, what);
}
inline std::uint64_t readU64(std::string_view bytes, std::size_t offset, const char* what) {
    return readLittleEndian<std::uint64_t>(bytes, offset, what);
}

template <typename Integer>
void appendLittleEndian(std::string& out, Integer value) {
    for (std::size_t i = 0; i < sizeof(Integer); ++i)
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

template <typename Integer>
void writeLittleEndian(std::string& out, std::size_t offset, Integer value) {
    for (std::size_t i = 0; i < sizeof(Integer); ++i)
        out[offset + i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

}  // namespace embedded::vba
