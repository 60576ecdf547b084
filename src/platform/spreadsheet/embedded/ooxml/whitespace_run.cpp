#include "platform/spreadsheet/embedded/ooxml/whitespace_run.h"

namespace embedded::ooxml {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::size_t WhitespaceRun::feed(const char* bytes, std::size_t size, std::size_t limit) {
    std::size_t i = 0;
    while (i < size && isSpace(bytes[i]))
        ++i;
    if (i == size || run_ + i > limit)
        return run_ += i;
    // A run longer than limit holds one of every limit + 1 positions, so only those are looked at; a
    // white one is followed both ways to the ends of its run. Markup has text every few bytes: the look
    // mostly moves on at once.
    std::size_t from = i + 1;  // no run before this position is still open
    while (limit < size && from < size - limit) {
        const std::size_t probe = from + limit;
        if (!isSpace(bytes[probe])) {
            from = probe + 1;
            continue;
        }
        std::size_t start = probe;
        while (start > from && isSpace(bytes[start - 1]))
            --start;
        std::size_t end = probe + 1;
        while (end < size && isSpace(bytes[end]))
            ++end;
        if (end - start > limit || end == size)
            return run_ = end - start;
        from = end + 1;
    }
    std::size_t tail = size;
    while (tail > from && isSpace(bytes[tail - 1]))
        --tail;
    return run_ = size - tail;
}

}  // namespace embedded::ooxml
