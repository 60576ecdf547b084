// Cutting a printed sheet into pages both ways: the rows and columns on each page, the order the pages
// print in, and the title rows above the pages that begin below them; first from plain sizes, then from a
// sheet's own print area, title rows, breaks and scaling.

#include "platform/spreadsheet/embedded/printed_pages.h"

#include <gtest/gtest.h>

#include "platform/spreadsheet/common/paper_sizes.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_page_setup.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace {

using embedded::PagePlan;
using embedded::PrintedColumns;
using embedded::PrintedRows;
using spreadsheet::PageLayout;
using spreadsheet::RangeAddress;

// A page that holds 100 points down and 100 across at 100 percent.
PageLayout smallPage() {
    const spreadsheet::PaperDimensions a4 = *spreadsheet::paperDimensions(spreadsheet::paper::A4);
    PageLayout layout;
    layout.paperSize = spreadsheet::paper::A4;
    layout.margins = {a4.width - 100, 0, a4.height - 100, 0, 0, 0};
    return layout;
}

PrintedRows rowsOf(int first, int last, double height) {
    PrintedRows rows;
    rows.first = first;
    rows.last = last;
    rows.heights.assign(static_cast<std::size_t>(last - first + 1), height);
    return rows;
}

PrintedColumns columnsOf(int first, int last, double width) {
    return {first, last, std::vector<double>(static_cast<std::size_t>(last - first + 1), width)};
}

std::vector<RangeAddress> cellsOf(const PagePlan& plan) {
    std::vector<RangeAddress> cells;
    for (const auto& page : plan.pages)
        cells.push_back(page.cells);
    return cells;
}

struct SplitCase {
    const char* what;
    PageLayout layout;
    PrintedRows rows;
    PrintedColumns columns;
    std::vector<RangeAddress> pages;
};

TEST(PrintedPages, SplitDownThenAcross) {
    PrintedRows manual = rowsOf(1, 6, 20);
    manual.manualBreaks = {3};
    PrintedColumns hidden = columnsOf(1, 4, 40);
    hidden.widths[1] = 0;  // column B hidden: A, C fit one page
    PageLayout fitWide = smallPage();
    fitWide.fitToPages = spreadsheet::FitToPages{1, 0};
    PrintedColumns wide = columnsOf(1, 3, 300);  // 300 points wider than a page: stands alone
    const std::vector<SplitCase> cases = {
        {"one page", smallPage(), rowsOf(1, 5, 20), columnsOf(1, 2, 50), {{1, 1, 5, 2}}},
        {"rows over two pages",
         smallPage(),
         rowsOf(1, 8, 20),
         columnsOf(1, 2, 50),
         {{1, 1, 5, 2}, {6, 1, 8, 2}}},
        {"down, then across",
         smallPage(),
         rowsOf(1, 8, 20),
         columnsOf(1, 3, 40),
         {{1, 1, 5, 2}, {6, 1, 8, 2}, {1, 3, 5, 3}, {6, 3, 8, 3}}},
        {"the print area's own rows and columns",
         smallPage(),
         rowsOf(4, 9, 20),
         columnsOf(3, 4, 50),
         {{4, 3, 8, 4}, {9, 3, 9, 4}}},
        {"a manual break", smallPage(), manual, columnsOf(1, 1, 50), {{1, 1, 2, 1}, {3, 1, 6, 1}}},
        {"a hidden column takes no room",
         smallPage(),
         rowsOf(1, 2, 20),
         hidden,
         {{1, 1, 2, 3}, {1, 4, 2, 4}}},
        {"fit to one page wide", fitWide, rowsOf(1, 4, 20), columnsOf(1, 6, 40), {{1, 1, 4, 6}}},
        {"a column wider than a page",
         smallPage(),
         rowsOf(1, 1, 20),
         wide,
         {{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}}},
        {"nothing to print", smallPage(), rowsOf(1, 0, 20), columnsOf(1, 2, 50), {}},
    };
    for (const SplitCase& each : cases)
        EXPECT_EQ(cellsOf(embedded::planPages(each.layout, each.rows, each.columns)), each.pages)
            << each.what;
}

TEST(PrintedPages, TitleRowsPrintAbovePagesBelowThem) {
    PrintedRows rows = rowsOf(1, 10, 20);
    rows.titleRows = spreadsheet::TitleRows{1, 2};
    rows.titleHeight = 40;
    const PagePlan plan = embedded::planPages(smallPage(), rows, columnsOf(1, 1, 50));
    // 5 rows on the first page, then 40 points of titles leave room for 3 rows on each later page.
    ASSERT_EQ(cellsOf(plan), (std::vector<RangeAddress>{{1, 1, 5, 1}, {6, 1, 8, 1}, {9, 1, 10, 1}}));
    EXPECT_FALSE(plan.pages[0].withTitleRows);
    EXPECT_TRUE(plan.pages[1].withTitleRows);
    EXPECT_TRUE(plan.pages[2].withTitleRows);

    // A print area that begins below the titles prints them on its first page too, and counts their room.
    PrintedRows below = rowsOf(5, 12, 20);
    below.titleRows = spreadsheet::TitleRows{1, 2};
    below.titleHeight = 40;
    const PagePlan belowPlan = embedded::planPages(smallPage(), below, columnsOf(1, 1, 50));
    EXPECT_EQ(cellsOf(belowPlan), (std::vector<RangeAddress>{{5, 1, 7, 1}, {8, 1, 10, 1}, {11, 1, 12, 1}}));
    EXPECT_TRUE(belowPlan.pages[0].withTitleRows);
}

// A voucher-like sheet: 60 rows of 15 points and five columns, laid out by the sheet's own page setup.
struct SheetFixture {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& book = *application.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    SheetFixture() {
        for (int row = 1; row <= 60; ++row)
            for (int column = 1; column <= 5; ++column)
                sheet.cell(row, column).setValue(row * 10 + column);
    }
    PagePlan plan() const { return static_cast<embedded::EmbeddedPageSetup&>(sheet.pageSetup()).pagePlan(); }
};

TEST(PrintedPages, SheetPlanFollowsItsPageSetup) {
    SheetFixture fixture;
    spreadsheet::SheetPageSetup& setup = fixture.sheet.pageSetup();
    // A4 portrait with the normal margins holds 733.89 / 15 = 48 rows a page.
    EXPECT_EQ(cellsOf(fixture.plan()), (std::vector<RangeAddress>{{1, 1, 48, 5}, {49, 1, 60, 5}}));
    EXPECT_EQ(setup.horizontalPageBreaks(), std::vector<int>{49});

    setup.setPrintArea({3, 2, 40, 4});
    setup.addRowBreak(20);
    EXPECT_EQ(cellsOf(fixture.plan()), (std::vector<RangeAddress>{{3, 2, 19, 4}, {20, 2, 40, 4}}));

    setup.clearRowBreaks();
    setup.clearPrintArea();
    setup.setTitleRows({1, 3});
    const PagePlan titled = fixture.plan();
    // 48 rows on the first page; 45 points of titles leave room for 45 rows on the second.
    ASSERT_EQ(cellsOf(titled), (std::vector<RangeAddress>{{1, 1, 48, 5}, {49, 1, 60, 5}}));
    EXPECT_TRUE(titled.pages[1].withTitleRows);
    EXPECT_EQ(titled.titleRowHeights, (std::vector<double>{15, 15, 15}));

    // Wide columns spill onto a second page across, until the sheet is fitted to one page wide.
    fixture.sheet.structure().setColumnWidth(1, 5, 30);
    EXPECT_EQ(fixture.plan().pages.size(), 4U);
    PageLayout layout = setup.layout();
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    setup.setLayout(layout);
    const PagePlan fitted = fixture.plan();
    EXPECT_LT(fitted.scale, 100);
    for (const auto& page : fitted.pages) {
        EXPECT_EQ(page.cells.firstColumn, 1);
        EXPECT_EQ(page.cells.lastColumn, 5);
    }
}

TEST(PrintedPages, WholeColumnPrintAreaStopsAtTheUsedCells) {
    SheetFixture fixture;
    fixture.sheet.pageSetup().setPrintArea({1, 2, spreadsheet::kMaxRows, 3});
    const PagePlan plan = fixture.plan();
    ASSERT_FALSE(plan.pages.empty());
    EXPECT_EQ(plan.pages.back().cells.lastRow, 60);
    fixture.sheet.pageSetup().setPrintArea({2, 1, 2, spreadsheet::kMaxColumns});
    ASSERT_EQ(fixture.plan().pages.size(), 1U);
    EXPECT_EQ(fixture.plan().pages.front().cells.lastColumn, 5);
}

}  // namespace
