#include "platform/spreadsheet/embedded/ooxml/sheet_data_pieces.h"

#include <cstring>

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
    const void* found = memmem(text.data(), text.size(), needle.data(), needle.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                 : std::string_view::npos;
}

bool holdsMarkup(std::string_view text) {
    return findText(text, "<!") != std::string_view::npos;
}

}  // namespace embedded::ooxml
