// The year row of the period selectors: how the reports tab fills it and how the paging labels move it,
// and which neighbours a hovered selector sets back.

#include <gtest/gtest.h>

#include "app/panel/period_selectors.h"

namespace lanhe {
namespace {

// The row as text: each shown year, "-" for a hidden label.
std::string describe(const YearRow& row) {
    std::string text;
    for (const YearSlot& slot : row) {
        if (!text.empty())
            text += ' ';
        // Only the visibility of a hidden slot counts, whatever year it still holds: 2023 and 2024
        // followed by two hidden slots read "2023 2024 - -".
        text += slot.visible ? std::to_string(slot.year) : "-";
    }
    return text;
}

// The row starts at the later of the first voucher year and the last year minus three, and fills
// from the left. For 2015 to 2024 that is 2021, giving 2021 to 2024; for 2023 to 2024 the two
// slots on the right stay hidden.
TEST(YearRowTest, FillEndsAtTheLastVoucherYearWithAtMostFourYears) {
    struct Case {
        std::int32_t first;
        std::int32_t last;
        const char* row;
    };
    const Case cases[] = {
        {2024, 2024, "2024 - - -"},
        {2023, 2024, "2023 2024 - -"},
        {2022, 2024, "2022 2023 2024 -"},
        {2021, 2024, "2021 2022 2023 2024"},
        {2015, 2024, "2021 2022 2023 2024"},
        // Dates out of order in the voucher sheet: the last voucher year alone.
        {2026, 2024, "2024 - - -"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(describe(fillYearRow(testCase.first, testCase.last)), testCase.row)
            << testCase.first << "-" << testCase.last;
    }
}

TEST(YearRowTest, PagingWalksBackToTheFirstVoucherYearAndForwardToTheLast) {
    const std::int32_t last = 2024;
    // Ten years, 2015 to 2024, make two full pages of four and a rest of two, so the last step
    // back meets a partly filled row.
    const std::int32_t first = last - 9;
    YearRow row = fillYearRow(first, last);
    EXPECT_FALSE(pageYearRowForward(row, last));

    ASSERT_TRUE(pageYearRowBack(row, first));
    EXPECT_EQ(describe(row), "2017 2018 2019 2020");
    EXPECT_EQ(selectedYearAfterPaging(row), 2020);

    ASSERT_TRUE(pageYearRowBack(row, first));
    // Paging back keeps the years against the right edge, unlike the first fill, which leaves its
    // gaps on the right. The selected year is the rightmost one, here 2016.
    EXPECT_EQ(describe(row), "- - 2015 2016");
    EXPECT_EQ(selectedYearAfterPaging(row), 2016);

    const YearRow before = row;
    EXPECT_FALSE(pageYearRowBack(row, first));
    // A refused step must leave the row untouched.
    EXPECT_EQ(row, before);

    // Forward continues from the last shown year: after 2016 come 2017 to 2020, a full row again.
    ASSERT_TRUE(pageYearRowForward(row, last));
    EXPECT_EQ(describe(row), "2017 2018 2019 2020");
    ASSERT_TRUE(pageYearRowForward(row, last));
    EXPECT_EQ(describe(row), "2021 2022 2023 2024");
    EXPECT_FALSE(pageYearRowForward(row, last));
}

TEST(YearRowTest, RowsThatShowEveryYearDoNotPage) {
    for (const auto& [first, last] :
         {std::pair{2024, 2024}, std::pair{2023, 2024}, std::pair{2021, 2024}, std::pair{2026, 2024}}) {
        YearRow row = fillYearRow(first, last);
        EXPECT_FALSE(pageYearRowBack(row, first)) << first << "-" << last;
        EXPECT_FALSE(pageYearRowForward(row, last)) << first << "-" << last;
    }
    // Four years, 2017 to 2020, still fit the row; the fifth, from 2016 on, is what calls for
    // paging.
    EXPECT_FALSE(yearsNeedPaging(2017, 2020));
    EXPECT_TRUE(yearsNeedPaging(2016, 2020));
    EXPECT_EQ(yearCaption(2024), QStringLiteral("   2024"));
}

// Label14 to Label25 are the months and Label44 to Label47 the quarters. A month's neighbours are
// the months beside it and its own quarter: Label17, April, has Label16, Label18 and Label45. A
// quarter lists the adjacent quarters, then its three months. The order matters, as lists are
// compared.
TEST(SelectorNamesTest, HoverNeighboursFollowRowsAndQuarters) {
    struct Case {
        const char* label;
        QStringList neighbours;
    };
    const Case cases[] = {
        {"Label14", {"Label15", "Label44"}},
        {"Label16", {"Label15", "Label17", "Label44"}},
        {"Label17", {"Label16", "Label18", "Label45"}},
        {"Label25", {"Label24", "Label47"}},
        {"Label44", {"Label45", "Label14", "Label15", "Label16"}},
        {"Label46", {"Label45", "Label47", "Label20", "Label21", "Label22"}},
        {"Label47", {"Label46", "Label23", "Label24", "Label25"}},
        {"Label26", {"Label27"}},
        {"Label28", {"Label27", "Label48"}},
        {"Label48", {"Label28"}},
        {"Label12", {}},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(hoverNeighbours(testCase.label), testCase.neighbours) << testCase.label;
    }
    EXPECT_EQ(monthLabel(1), "Label14");
    EXPECT_EQ(monthLabel(12), "Label25");
    EXPECT_EQ(quarterLabel(4), "Label47");
    EXPECT_EQ(monthOfLabel("Label26"), std::nullopt);
    // Slots count from 0, and the fourth year label is Label48 although its number does not follow
    // Label28.
    EXPECT_EQ(yearSlotOfLabel("Label48"), 3);
}

}  // namespace
}  // namespace lanhe
