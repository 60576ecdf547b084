// Laying rows out on pages, counted by hand: rows fill a page until the next no longer fits, manual breaks
// start pages, title rows take their room on later pages, and fit-to-pages shrinks the rows.

#include "platform/spreadsheet/embedded/automatic_page_breaks.h"

#include <gtest/gtest.h>

namespace {

using embedded::PrintedRows;
using spreadsheet::FitToPages;
using spreadsheet::PageLayout;

PrintedRows evenRows(int count, double height) {
    PrintedRows rows;
    rows.first = 1;
    rows.last = count;
    rows.heights.assign(static_cast<std::size_t>(count), height);
    return rows;
}

struct BreakCase {
    const char* what;
    PrintedRows rows;
    int scale;
    std::vector<int> breaks;
};

TEST(AutomaticPageBreaks, RowsFillPagesOfOneHundredPoints) {
    PrintedRows manual = evenRows(12, 20);
    manual.manualBreaks = {3, 40};  // 40 lies outside the rows and is ignored
    PrintedRows hidden = evenRows(12, 20);
    hidden.heights[2] = hidden.heights[3] = 0;  // rows 3 and 4 hidden
    PrintedRows tall = evenRows(6, 20);
    tall.heights[2] = 150;  // row 3 is taller than a page
    PrintedRows titled = evenRows(12, 20);
    titled.titleRows = spreadsheet::TitleRows{1, 2};
    titled.titleHeight = 40;
    PrintedRows exact = evenRows(10, 25);
    PrintedRows offset = evenRows(8, 20);
    offset.first = 5;
    offset.last = 12;
    const std::vector<BreakCase> cases = {
        {"five rows a page", evenRows(12, 20), 100, {6, 11}},
        {"one page", evenRows(5, 20), 100, {}},
        {"manual break restarts the count", manual, 100, {3, 8}},
        {"hidden rows take no room", hidden, 100, {8}},
        {"a row taller than a page stands alone", tall, 100, {3, 4}},
        {"title rows repeat above later pages", titled, 100, {6, 9, 12}},
        {"rows that fill a page exactly", exact, 100, {5, 9}},
        {"half scale doubles the rows a page holds", evenRows(12, 20), 50, {11}},
        {"rows counted from the first printed row", offset, 100, {10}},
    };
    for (const BreakCase& each : cases)
        EXPECT_EQ(embedded::pageBreakRows(each.rows, 100, each.scale), each.breaks) << each.what;
}

TEST(AutomaticPageBreaks, PrintableSizeFollowsPaperOrientationAndMargins) {
    PageLayout layout;  // A4 portrait, 54-point top and bottom margins, 50.4 left and right
    EXPECT_NEAR(embedded::printableSize(layout).height, 841.89 - 108, 0.01);
    EXPECT_NEAR(embedded::printableSize(layout).width, 595.28 - 100.8, 0.01);
    layout.orientation = spreadsheet::PageOrientation::Landscape;
    EXPECT_NEAR(embedded::printableSize(layout).height, 595.28 - 108, 0.01);
    layout.paperSize = spreadsheet::paper::Letter;
    EXPECT_NEAR(embedded::printableSize(layout).height, 612 - 108, 0.01);
}

TEST(AutomaticPageBreaks, PrintScaleFitsPagesWideAndTall) {
    PageLayout layout;
    layout.zoom = 85;
    const PrintedRows rows = evenRows(80, 18);  // 1440 points; the A4 page holds 733.89
    EXPECT_EQ(embedded::printScale(layout, rows, 300), 85) << "without fitting the zoom holds";

    const double pageWidth = embedded::printableSize(layout).width;
    layout.fitToPages = FitToPages{1, 0};
    EXPECT_EQ(embedded::printScale(layout, rows, pageWidth * 2), 50) << "twice as wide as a page";
    EXPECT_EQ(embedded::printScale(layout, rows, pageWidth / 2), 100) << "never enlarged";
    EXPECT_EQ(embedded::printScale(layout, rows, pageWidth * 20), 10) << "never below ten percent";

    // At 50% a page holds 81 rows of 18 points, at 51% only 79: 50 is the largest that fits one page.
    layout.fitToPages = FitToPages{0, 1};
    EXPECT_EQ(embedded::printScale(layout, rows, pageWidth * 4), 50);
    EXPECT_TRUE(embedded::pageBreakRows(rows, embedded::printableSize(layout).height, 50).empty());
    layout.fitToPages = FitToPages{1, 1};
    EXPECT_EQ(embedded::printScale(layout, rows, pageWidth * 4), 25) << "the narrower of the two wins";
    layout.fitToPages = FitToPages{1, 2};
    EXPECT_EQ(embedded::printScale(layout, rows, pageWidth), 100) << "two pages tall hold 80 rows";
}

}  // namespace
