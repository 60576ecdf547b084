#include "platform/spreadsheet/embedded/vba/module_source.h"

namespace embedded::vba {

namespace {

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::size_t> visibleIndexes(const std::vector<SourceLine>& lines) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].hidden)
            indexes.push_back(i);
    return indexes;
}

}  // namespace

bool isAttributeLine(std::string_view line) {
    constexpr std::string_view kKeyword = "ATTRIBUTE";
    if (!startsWithIgnoringAsciiCase(line, kKeyword) || line.size() == kKeyword.size() ||
        !isBlank(line[kKeyword.size()]))
        return false;
    std::size_t position = kKeyword.size();
    while (position < line.size() && isBlank(line[position]))
        ++position;
    std::string_view name = line.substr(position);
    // A member's attribute names the member first; the name may hold any characters of the code page.
    const std::size_t nameEnd = name.find_first_of(" \t=.");
    if (nameEnd != std::string_view::npos && name[nameEnd] == '.')
        name = name.substr(nameEnd + 1);
    return startsWithIgnoringAsciiCase(name, "VB_");
}

std::vector<SourceLine> splitSourceLines(std::string_view source) {
    std::vector<SourceLine> lines;
    std::size_t begin = 0;
    while (begin < source.size()) {
        std::size_t end = source.find_first_of("\r\n", begin);
        std::size_t next = 0;
        if (end == std::string_view::npos) {
            end = source.size();
            next = end;
        } else {
            next = end + 1;
            if (source[end] == '\r' && next < source.size() && source[next] == '\n')
                ++next;
        }
        lines.push_back({begin, end, next, isAttributeLine(source.substr(begin, end - begin))});
        begin = next;
    }
    return lines;
}

int visibleLineCount(std::string_view source) {
    int count = 0;
    for (const SourceLine& line : splitSourceLines(source))
        count += line.hidden ? 0 : 1;
    return count;
}

std::string visibleText(std::string_view source) {
    std::string text;
    bool first = true;
    for (const SourceLine& line : splitSourceLines(source)) {
        if (line.hidden)
            continue;
        if (!first)
            text += "\r\n";
        text += source.substr(line.begin, line.end - line.begin);
        first = false;
    }
    return text;
}

bool deleteVisibleLines(std::string& source, int first, int count) {
    const std::vector<SourceLine> lines = splitSourceLines(source);
    const std::vector<std::size_t> visible = visibleIndexes(lines);
    if (first < 1 || count < 0 || static_cast<std::size_t>(first) > visible.size() + (count == 0 ? 1 : 0) ||
        static_cast<std::size_t>(count) > visible.size() - static_cast<std::size_t>(first - 1))
        return false;
    if (count == 0)
        return true;
    const SourceLine& from = lines[visible[static_cast<std::size_t>(first - 1)]];
    const SourceLine& to = lines[visible[static_cast<std::size_t>(first - 1 + count - 1)]];
    source.erase(from.begin, to.next - from.begin);
    return true;
}

}  // namespace embedded::vba
