#include "platform/ui/units.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, FifteenTwipsMakeOnePixel) {
    EXPECT_EQ(ui::twips(0), 0);
    EXPECT_EQ(ui::twips(15), 1);
    EXPECT_EQ(ui::twips(1440), 96);
    EXPECT_EQ(ui::twips(22), 1);  // rounds to the nearest pixel
    EXPECT_EQ(ui::twips(23), 2);
    EXPECT_EQ(ui::twipsRect(150, 300, 1500, 600), QRect(10, 20, 100, 40));
    EXPECT_EQ(ui::toTwips(96), 1440);
}

TEST(VbColor, ReadsBlueGreenRed) {
    struct Case {
        std::int64_t value;
        QColor expected;
    };
    const Case cases[] = {
        {0x80C0FF, QColor(0xFF, 0xC0, 0x80)},                                        // selected selector
        {0xE0E0E0, QColor(0xE0, 0xE0, 0xE0)}, {0xFFC0C0, QColor(0xC0, 0xC0, 0xFF)},  // hover
        {0x0000FF, QColor(255, 0, 0)},        {0, QColor(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::vbColor(c.value), c.expected) << std::hex << c.value;
}

TEST(VbColor, SystemColoursComeFromThePalette) {
    EXPECT_TRUE(ui::vbColor(0x8000000F).isValid());
    EXPECT_TRUE(ui::vbColor(0x80000005).isValid());
}

}  // namespace
