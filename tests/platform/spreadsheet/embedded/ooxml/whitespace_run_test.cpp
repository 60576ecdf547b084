// The longest run of white space, told from pieces: the quick look agrees with a byte-by-byte count however
// the part is cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/spreadsheet/embedded/ooxml/whitespace_run.h"

namespace embedded::ooxml {
namespace {

std::size_t longestRun(const std::string& text) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : text) {
        run = (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(WhitespaceRun, FindsARunPastTheLimitHoweverThePartIsCut) {
    std::uint32_t state = 99;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        while (text.size() < 3000) {
            const std::size_t length = next() % (round % 2 ? 40 : 400);
            text += next() % 3 ? std::string(length, " \t\n\r"[next() % 4]) : std::string(length % 7, 'x');
        }
        const std::size_t limit = 1 + next() % 120;
        const std::size_t piece = 1 + next() % 700;
        WhitespaceRun run;
        bool refused = false;
        for (std::size_t at = 0; at < text.size() && !refused; at += piece)
            refused = run.feed(text.data() + at, std::min(piece, text.size() - at), limit) > limit;
        ASSERT_EQ(refused, longestRun(text) > limit) << "round " << round;
    }
}

}  // namespace
}  // namespace embedded::ooxml
