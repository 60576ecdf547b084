// Theme colours, by number and with tint-and-shade, against the colours the spreadsheet's palette shows.

#include <gtest/gtest.h>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/common/standard_theme.h"

namespace {

using spreadsheet::kStandardThemeColors;
using spreadsheet::tintedRgb;

TEST(StandardTheme, TintsMatchThePalettesLighterAndDarkerShades) {
    const struct {
        int theme;
        double tint;
        std::uint32_t shown;
    } cases[] = {
        {4, 0.79998168889431442, 0xDAE3F3},   // accent 1, lighter 80%
        {4, 0.39997558519241921, 0x8EA9DB},   // lighter 40%
        {4, -0.249977111117893, 0x2F5597},    // darker 25%
        {4, -0.499984740745262, 0x203864},    // darker 50%
        {5, 0.59999389629810485, 0xF8CBAD},   // accent 2, lighter 60%
        {0, -0.14999847407452621, 0xD9D9D9},  // light 1, darker 15%
        {1, 0.34998626667073579, 0x595959},   // dark 1, lighter 35%
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tint);
        const std::uint32_t tinted =
            tintedRgb(kStandardThemeColors[static_cast<std::size_t>(each.theme)], each.tint);
        // The palette's own arithmetic rounds in whole steps: a channel may differ by one.
        for (const int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((tinted >> shift) & 0xFF),
                        static_cast<int>((each.shown >> shift) & 0xFF), 1)
                << std::hex << tinted;
    }
    EXPECT_EQ(tintedRgb(0x4472C4, 0), 0x4472C4u);
    EXPECT_EQ(tintedRgb(0x4472C4, 1), 0xFFFFFFu);
    EXPECT_EQ(tintedRgb(0x4472C4, -1), 0x000000u);
}

}  // namespace

// Theme colours as users and macros number them: 1 is "background 1", white, not the dark text colour.
TEST(StandardTheme, ObjectModelNumbersNameThePalettesColours) {
    const std::uint32_t shown[] = {
        0xFFFFFF,  // 1 background 1 (white)
        0x000000,  // 2 text 1 (black)
        0xE7E6E6,  // 3 background 2
        0x44546A,  // 4 text 2
        0x4472C4,  // 5 accent 1
        0xED7D31,  // 6 accent 2
        0xA5A5A5,  // 7 accent 3
        0xFFC000,  // 8 accent 4
        0x5B9BD5,  // 9 accent 5
        0x70AD47,  // 10 accent 6
        0x0563C1,  // 11 hyperlink
        0x954F72,  // 12 followed hyperlink
    };
    for (int number = 1; number <= 12; ++number) {
        const spreadsheet::Color colour = spreadsheet::Color::fromThemeColor(number);
        ASSERT_TRUE(colour.theme) << number;
        EXPECT_EQ(kStandardThemeColors[static_cast<std::size_t>(*colour.theme)], shown[number - 1])
            << "theme colour " << number;
    }
}
