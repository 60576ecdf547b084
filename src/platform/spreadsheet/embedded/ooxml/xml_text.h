#pragma once
// Text as it stands in the XML of a part: escaping for element text and attributes, decoding entities and
// the _xHHHH_ escapes that spreadsheets use for control characters, and numbers in their shortest form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace embedded::ooxml {

// Appends text escaped for element content; control characters become _xHHHH_ escapes.
void appendEscapedText(std::string& out, std::string_view text);
// Appends text escaped for a double-quoted attribute value.
void appendEscapedAttribute(std::string& out, std::string_view text);
// True when text needs xml:space="preserve" to keep its leading or trailing blanks.
bool needsSpacePreserve(std::string_view text);

// Appends text read from a file with its line ends as XML reads them: CR LF and a lone CR become LF.
void appendWithLineEndsNormalized(std::string& out, std::string_view text);
// Appends raw XML text with its entity and character references decoded (and its line ends normalized);
// a CR written as "&#13;" stays. False when a reference is malformed.
bool appendDecodedXml(std::string& out, std::string_view raw);
// Replaces _xHHHH_ escapes by their characters (and _x005F_ before an escape by "_").
void decodeControlEscapes(std::string& text);

// The shortest text that reads back as the same double ("0.1", "1E+20" style aside: to_chars form).
void appendNumber(std::string& out, double value);
void appendInteger(std::string& out, std::int64_t value);
std::optional<double> parseNumber(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

// "x:sheetData" -> "sheetData".
inline std::string_view localName(std::string_view qualifiedName) {
    // Names are short and mostly unprefixed: a plain loop beats a search call.
    for (std::size_t i = 0; i < qualifiedName.size(); ++i)
        if (qualifiedName[i] == ':')
            return qualifiedName.substr(i + 1);
    return qualifiedName;
}

}  // namespace embedded::ooxml
