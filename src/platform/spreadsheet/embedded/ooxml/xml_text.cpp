/*
 * Turns text held as UTF-8 into the form it has in a part's XML and back, and does the same for
 * numbers. The writing functions append to the caller's string and make both kinds of escape,
 * references and _xHHHH_, in one pass. Reading takes two steps, and their order matters:
 * appendDecodedXml first resolves references and line ends, then decodeControlEscapes resolves the
 * _xHHHH_ forms. The other way round, "_x0026_lt;" would become "&lt;" and then wrongly "<". The
 * functions share no state; the number parsers report bad input through an empty optional.
 */
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

#include <charconv>
#include <cmath>

namespace embedded::ooxml {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendControlEscape(std::string& out, std::uint32_t code) {
    out += "_x";
    // Takes four hex digits from the top down: 0x1F gives "_x001F_". Bits above the 16th would be
    // lost, but callers pass only bytes below 0x20 or values from three-byte sequences, which end
    // at 0xFFFF.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 0xF];
    out += '_';
}

// The length of a character XML forbids at text[i] that is held as UTF-8 (U+FFFE, U+FFFF, and surrogates
// that a decoded "_xD800_" leaves), or 0.
std::size_t forbiddenSequenceAt(std::string_view text, std::size_t i, std::uint32_t& code) {
    if (i + 3 > text.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    const bool nonCharacter = b0 == 0xEF && b1 == 0xBF && (b2 == 0xBE || b2 == 0xBF);
    // The lower bound 0xA0 matters: 0xED followed by 0x80 to 0x9F encodes the ordinary characters
    // U+D000 to U+D7FF.
    const bool surrogate = b0 == 0xED && b1 >= 0xA0 && b1 <= 0xBF && (b2 & 0xC0) == 0x80;
    if (!nonCharacter && !surrogate)
        return 0;
    // Joins the 4, 6 and 6 payload bits: EF BF BE gives 0xFFFE, ED A0 80 gives 0xD800.
    code = (std::uint32_t{b0 & 0x0Fu} << 12) | (std::uint32_t{b1 & 0x3Fu} << 6) | (b2 & 0x3Fu);
    return 3;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that isHex accepted. The tests rely on the ASCII order of digits, then
// capitals, then small letters.
int hexValue(char c) {
    if (c <= '9')
        return c - '0';
    if (c >= 'a')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// "_x000D_" at text[i]: its code point, or -1.
long escapeAt(std::string_view text, std::size_t i) {
    // The escape is exactly seven characters long, so the length test has to come first to keep
    // the later indexes inside the text.
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
        return -1;
    long value = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        if (!isHex(text[k]))
            return -1;
        value = value * 16 + hexValue(text[k]);
    }
    // Lies between 0 and 0xFFFF. "_x0000_" gives a valid 0, which is why callers test for a
    // negative result.
    return value;
}

// Encodes surrogates like any other three-byte code instead of refusing them; forbiddenSequenceAt
// recognizes them when the text is written again.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void appendEscapedText(std::string& out, std::string_view text) {
    // First byte not copied yet. Bytes that need no change stay in the run (continue), and a
    // replacement first flushes the run before it: for "a<b" the output grows by "a", "&lt;" and,
    // after the loop, "b".
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char* replacement = nullptr;
        switch (c) {
            case '&':
                replacement = "&amp;";
                break;
            case '<':
                replacement = "&lt;";
                break;
            case '>':
                replacement = "&gt;";
                break;
            // A raw CR would come back as LF, since XML readers normalize line ends; a reference
            // keeps it.
            case '\r':
                replacement = "&#13;";
                break;
            case '_':
                // A literal "_x0041_" would read back as "A": escape its underscore.
                if (escapeAt(text, i) < 0)
                    continue;
                // Only this underscore is replaced. The closing one is tested again when the loop
                // reaches it, so "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
                replacement = "_x005F_";
                break;
            case 0xED:
            case 0xEF: {
                std::uint32_t code = 0;
                const std::size_t length = forbiddenSequenceAt(text, i, code);
                if (length == 0)
                    continue;
                // Written raw, these would make the part ill-formed; the format's escape keeps them.
                out.append(text.data() + plainStart, i - plainStart);
                appendControlEscape(out, code);
                // Stops on the last byte of the sequence, because the loop's own increment steps
                // past it.
                i += length - 1;
                plainStart = i + 1;
                continue;
            }
            default:
                if (c >= 0x20 || c == '\t' || c == '\n')
                    continue;
        }
        out.append(text.data() + plainStart, i - plainStart);
        // Without a replacement, c is a control character other than tab, LF and CR.
        if (replacement)
            out += replacement;
        else
            appendControlEscape(out, c);
        plainStart = i + 1;
    }
    out.append(text.data() + plainStart, text.size() - plainStart);
}

void appendEscapedAttribute(std::string& out, std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Line ends and tabs go out as references, because a parser turns raw ones in an
            // attribute value into spaces.
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                if (c < 0x20)
                    continue;  // not representable in XML 1.0 attributes
                out += ch;
        }
    }
}

bool needsSpacePreserve(std::string_view text) {
    if (text.empty())
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return blank(text.front()) || blank(text.back());
}

void appendWithLineEndsNormalized(std::string& out, std::string_view text) {
    std::size_t cr = text.find('\r');
    if (cr == std::string_view::npos) {
        out.append(text);
        return;
    }
    std::size_t start = 0;
    while (cr != std::string_view::npos) {
        out.append(text.data() + start, cr - start);
        out += '\n';
        start = cr + 1;
        // CR LF counts as one line end: "a\r\nb" gives "a\nb", while "\r\r\n" gives two LF.
        if (start < text.size() && text[start] == '\n')
            ++start;
        cr = text.find('\r', start);
    }
    out.append(text.data() + start, text.size() - start);
}

// When this returns false, out already holds what was decoded before the bad reference, so the
// caller must not use it as the full text.
bool appendDecodedXml(std::string& out, std::string_view raw) {
    std::size_t plain = 0;
    while (plain < raw.size() && raw[plain] != '&')
        ++plain;
    if (plain == raw.size()) {
        appendWithLineEndsNormalized(out, raw);
        return true;
    }
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            appendWithLineEndsNormalized(out, raw.substr(i));
            break;
        }
        // Each stretch between references is normalized on its own, so a raw CR followed by
        // "&#10;" stays two line ends.
        appendWithLineEndsNormalized(out, raw.substr(i, amp - i));
        // The distance limit leaves room for the longest plain code point form, "&#x10FFFF;",
        // whose semicolon is 9 bytes after the ampersand, and keeps a stray "&" from pairing with
        // a distant semicolon.
        const std::size_t semi = raw.find(';', amp);
        if (semi == std::string_view::npos || semi - amp > 12)
            return false;
        const std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
        if (entity == "amp") {
            out += '&';
        } else if (entity == "lt") {
            out += '<';
        } else if (entity == "gt") {
            out += '>';
        } else if (entity == "quot") {
            out += '"';
        } else if (entity == "apos") {
            out += '\'';
        } else if (entity.size() >= 2 && entity[0] == '#') {
            std::uint32_t code = 0;
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const char* first = entity.data() + (hex ? 2 : 1);
            const char* last = entity.data() + entity.size();
            const auto result = std::from_chars(first, last, code, hex ? 16 : 10);
            // from_chars stops at the first character that is no digit, so the end pointer must be
            // compared too: "&#12a;" is refused, as are "&#x;", "&#0;" and values that overflow.
            if (result.ec != std::errc() || result.ptr != last || first == last || code > 0x10FFFF ||
                code == 0)
                return false;
            appendUtf8(out, code);
        } else {
            return false;
        }
        // Goes on behind the semicolon, so a decoded character is not read again: "&amp;lt;" gives
        // "&lt;", not "<".
        i = semi + 1;
    }
    return true;
}

void decodeControlEscapes(std::string& text) {
    if (text.find("_x") == std::string::npos)
        return;
    std::string decoded;
    decoded.reserve(text.size());
    // The output is not scanned again: "_x005F_x0041_" yields "_" and then the plain "x0041_",
    // which restores the literal "_x0041_".
    for (std::size_t i = 0; i < text.size();) {
        const long code = escapeAt(text, i);
        if (code < 0) {
            decoded += text[i++];
            continue;
        }
        // A character beyond U+FFFF is escaped as its UTF-16 pair: "_xD83D__xDE00_".
        if (const long low = escapeAt(text, i + 7);
            code >= 0xD800 && code <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
            // For that pair: 0x3D << 10 is 0xF400, the low half adds 0x200, and with 0x10000 this
            // makes U+1F600.
            appendUtf8(decoded, 0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) +
                                    (static_cast<std::uint32_t>(low) - 0xDC00));
            i += 14;
            continue;
        }
        // A surrogate without its partner also ends here and is kept as three bytes, which
        // appendEscapedText turns back into an escape.
        appendUtf8(decoded, static_cast<std::uint32_t>(code));
        i += 7;
    }
    text = std::move(decoded);
}

void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value))
        value = 0;  // not representable in a cell; the spreadsheet shows #NUM!
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

namespace {

// Numbers in XML may stand between white space (the schema collapses it).
std::string_view withoutSurroundingSpace(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    text = withoutSurroundingSpace(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "1.5x" fails, as does an out-of-range "1e999".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    // from_chars also reads "inf" and "nan", which no cell can hold.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = withoutSurroundingSpace(text);
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace embedded::ooxml
