#pragma once
// Text of a macro project is stored in the project's Windows code page (936 for Chinese workbooks).

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace embedded::vba {

// Whether this build can convert text of the code page (Qt converts through ICU).
bool canConvertCodePage(std::uint16_t codePage);

// Decoded text; bytes that the code page cannot hold become replacement characters. Without a converter
// for the code page each byte becomes the character of the same number.
QString decodeCodePage(std::uint16_t codePage, std::string_view bytes);

// A name in the code page; without a converter the bytes are shown in hex ("<C4A3BFE9>").
QString decodeName(std::uint16_t codePage, std::string_view bytes);

// nullopt when the text holds characters the code page cannot represent.
std::optional<std::string> encodeCodePage(std::uint16_t codePage, const QString& text);

}  // namespace embedded::vba
