#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"

namespace embedded::vba {
namespace {

std::string hexBytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// The published examples of the format: text without repeats and text with them.
TEST(OvbaCompression, MatchesThePublishedExamples) {
    const std::string plain = "abcdefghijklmnopqrstuv.";
    const std::string plainCompressed =
        hexBytes({0x01, 0x19, 0xB0, 0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x00, 0x69, 0x6A,
                  0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x00, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x2E});
    EXPECT_EQ(compressContainer(plain), plainCompressed);
    EXPECT_EQ(decompressContainer(plainCompressed), plain);

    const std::string repeating = "#aaabcdefaaaaghijaaaaaklaaamnopqaaaaaaaaaaaarstuvwxyzaaa";
    const std::string repeatingCompressed =
        hexBytes({0x01, 0x2F, 0xB0, 0x00, 0x23, 0x61, 0x61, 0x61, 0x62, 0x63, 0x64, 0x65, 0x82,
                  0x66, 0x00, 0x70, 0x61, 0x67, 0x68, 0x69, 0x6A, 0x01, 0x38, 0x08, 0x61, 0x6B,
                  0x6C, 0x00, 0x20, 0x6D, 0x6E, 0x6F, 0x70, 0x06, 0x71, 0x02, 0x70, 0x04, 0x00,
                  0x72, 0x73, 0x74, 0x75, 0x76, 0x10, 0x77, 0x78, 0x79, 0x7A, 0x00, 0x2C});
    EXPECT_EQ(compressContainer(repeating), repeatingCompressed);
    EXPECT_EQ(decompressContainer(repeatingCompressed), repeating);
}

TEST(OvbaCompression, RoundTripsAcrossChunkBoundaries) {
    const std::string line = "    Cells(i, 2).Value = Cells(i, 2).Value + 合计\r\n";
    std::string text;
    while (text.size() < 20000)
        text += line + std::to_string(text.size());
    struct Case {
        const char* label;
        std::string data;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"three equal bytes", "aaa"},
        {"text of exactly one chunk", text.substr(0, 4096)},
        {"one byte past a chunk", text.substr(0, 4097)},
        {"two chunks", text.substr(0, 8192)},
        {"long text", text},
        {"one repeated byte", std::string(100000, 'a')},
        {"repeated pattern",
         [] {
             std::string s;
             for (int i = 0; i < 3000; ++i)
                 s += "abc";
             return s;
         }()},
        {"random of exactly one chunk", randomBytes(4096, 1)},
        {"random, short last chunk that fits as literals", randomBytes(4096 + 3000, 2)},
        {"random, short last chunk too big for literals", randomBytes(4096 + 4000, 3)},
        {"random, long", randomBytes(50000, 4)},
    };
    for (const Case& c : cases) {
        const std::string compressed = compressContainer(c.data);
        EXPECT_EQ(decompressContainer(compressed), c.data) << c.label;
    }
    EXPECT_LT(compressContainer(std::string(100000, 'a')).size(), 200u);
    EXPECT_LT(compressContainer(text).size(), text.size() / 3);
}

TEST(OvbaCompression, IncompressibleFullChunkIsStoredRaw) {
    const std::string data = randomBytes(4096, 7);
    const std::string compressed = compressContainer(data);
    ASSERT_EQ(compressed.size(), 1u + 2u + 4096u);
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(compressed[2]), 0x3F);
}

TEST(OvbaCompression, RefusesDamagedContainers) {
    struct Case {
        const char* label;
        std::string container;
    };
    const Case cases[] = {
        {"empty", ""},
        {"wrong signature byte", hexBytes({0x02, 0x19, 0xB0, 0x00, 0x61})},
        {"chunk header cut short", hexBytes({0x01, 0x19})},
        {"wrong chunk signature", hexBytes({0x01, 0x19, 0x80, 0x00, 0x61})},
        {"copy token before any byte", hexBytes({0x01, 0x02, 0xB0, 0x01, 0x00, 0x00})},
        {"copy token reaching before the chunk", hexBytes({0x01, 0x03, 0xB0, 0x02, 0x61, 0x00, 0x10})},
        {"copy token cut short", hexBytes({0x01, 0x02, 0xB0, 0x02, 0x61, 0x00})},
        // Literal 'a', then a token copying 4098 bytes: more than a chunk may hold.
        {"chunk inflating past 4096 bytes", hexBytes({0x01, 0x03, 0xB0, 0x02, 0x61, 0xFF, 0x0F})},
    };
    for (const Case& c : cases)
        EXPECT_THROW(decompressContainer(c.container), FormatError) << c.label;

    const std::string big = compressContainer(std::string(100000, 'a'));
    EXPECT_THROW(decompressContainer(big, 50000), FormatError);
    EXPECT_EQ(decompressContainer(big, 100000).size(), 100000u);
}

}  // namespace
}  // namespace embedded::vba
