#include "platform/spreadsheet/embedded/ooxml/sheet_data_pieces.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace embedded::ooxml {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool rowTagHasNumber(std::string_view tag) {
    std::size_t i = 4;  // after "<row"
    const std::size_t n = tag.size();
    for (;;) {
        while (i < n && blank(tag[i]))
            ++i;
        if (i >= n || tag[i] == '>' || tag[i] == '/')
            return false;
        const std::size_t nameStart = i;
        while (i < n && tag[i] != '=' && !blank(tag[i]) && tag[i] != '>')
            ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < n && blank(tag[i]))
            ++i;
        if (i >= n || tag[i] != '=')
            return false;
        ++i;
        while (i < n && blank(tag[i]))
            ++i;
        if (i >= n || (tag[i] != '"' && tag[i] != '\''))
            return false;
        const char quote = tag[i++];
        while (i < n && tag[i] != quote)
            ++i;
        if (i >= n)
            return false;
        ++i;
        if (name == "r")
            return true;
    }
}

std::size_t lastNumberedRowStart(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t at = text.rfind("<row", end - 1);
        if (at == std::string_view::npos || at == 0)
            return 0;
        end = at;
        if (at + 4 >= text.size() || !blank(text[at + 4]))
            continue;
        const std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            continue;  // the tag runs on past the text
        if (rowTagHasNumber(text.substr(at, close + 1 - at)))
            return at;
    }
    return 0;
}

std::size_t findText(std::string_view text, std::string_view needle) {
    if (needle.size() < 4) {
        const void* found = memmem(text.data(), text.size(), needle.data(), needle.size());
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                     : std::string_view::npos;
    }
    // Skips up to the needle's length at a time: several times faster than memmem on row XML.
    const auto found = std::search(text.begin(), text.end(),
                                   std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

bool holdsMarkup(std::string_view text) {
    // '!' is rare in row XML, '<' is everywhere: look for the one and check the byte before it.
    if (text.size() < 2)
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* at = begin + 1; at < end;) {
        const auto* bang = static_cast<const char*>(std::memchr(at, '!', static_cast<std::size_t>(end - at)));
        if (!bang)
            return false;
        if (bang[-1] == '<')
            return true;
        at = bang + 1;
    }
    return false;
}

}  // namespace embedded::ooxml
