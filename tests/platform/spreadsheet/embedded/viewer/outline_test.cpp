// Outline groups fold and unfold as the spreadsheet's outline buttons do, in the computation and on the
// grid's outline bar.
#include <gtest/gtest.h>

#include <QTableView>

#include "platform/spreadsheet/embedded/viewer/outline.h"
#include "platform/spreadsheet/embedded/viewer/outline_bar.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "viewer_fixture.h"

namespace {

using embedded::viewer::Outline;
using embedded::viewer::OutlineBar;
using embedded::viewer::OutlineGroup;

std::vector<bool> hiddenOf(const Outline& outline) {
    std::vector<bool> hidden;
    for (int position = 1; position <= outline.size(); ++position)
        hidden.push_back(outline.isHidden(position));
    return hidden;
}

// Rows 2-7 at level 1 with rows 3-4 and 6-7 at level 2: a first-level account and its sub-accounts'
// details, as the trial balance groups them.
const std::vector<std::uint8_t> kLevels = {0, 1, 2, 2, 1, 2, 2, 0};

TEST(Outline, FindsTheGroupsOfEachLevelWithTheirSummaries) {
    const Outline below(kLevels, std::vector<bool>(kLevels.size()), false);
    ASSERT_EQ(below.groups().size(), 3u);
    EXPECT_EQ(below.deepestLevel(), 2);
    const auto same = [](const OutlineGroup& g, int first, int last, int level, int summary) {
        return g.first == first && g.last == last && g.level == level && g.summary == summary;
    };
    EXPECT_TRUE(same(below.groups()[0], 2, 7, 1, 8));
    EXPECT_TRUE(same(below.groups()[1], 3, 4, 2, 5));
    EXPECT_TRUE(same(below.groups()[2], 6, 7, 2, 8));
    const Outline above(kLevels, std::vector<bool>(kLevels.size()), true);
    EXPECT_TRUE(same(above.groups()[1], 3, 4, 2, 2));
}

TEST(Outline, UnfoldingKeepsInnerFoldedGroupsFolded) {
    Outline outline(kLevels, std::vector<bool>(kLevels.size()), true);
    outline.setCollapsed(1, true);
    EXPECT_EQ(hiddenOf(outline), (std::vector<bool>{0, 0, 1, 1, 0, 0, 0, 0}));
    outline.setCollapsed(0, true);
    EXPECT_EQ(hiddenOf(outline), (std::vector<bool>{0, 1, 1, 1, 1, 1, 1, 0}));
    outline.setCollapsed(0, false);
    EXPECT_EQ(hiddenOf(outline), (std::vector<bool>{0, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(outline.isCollapsed(1));
}

TEST(Outline, LevelButtonsShowTheLevelsAboveThem) {
    Outline outline(kLevels, std::vector<bool>(kLevels.size()), true);
    outline.showLevel(1);
    EXPECT_EQ(hiddenOf(outline), (std::vector<bool>{0, 1, 1, 1, 1, 1, 1, 0}));
    outline.showLevel(2);
    EXPECT_EQ(hiddenOf(outline), (std::vector<bool>{0, 0, 1, 1, 0, 1, 1, 0}));
    EXPECT_FALSE(outline.isCollapsed(0));
    EXPECT_TRUE(outline.isCollapsed(2));
    outline.showLevel(3);
    EXPECT_EQ(hiddenOf(outline), std::vector<bool>(kLevels.size(), false));
}

TEST(Outline, AGroupTheFileHasFullyHiddenStartsFolded) {
    const Outline outline(kLevels, {0, 0, 1, 1, 0, 0, 0, 0}, true);
    EXPECT_FALSE(outline.isCollapsed(0));
    EXPECT_TRUE(outline.isCollapsed(1));
    EXPECT_FALSE(outline.isCollapsed(2));
}

TEST(OutlineBar, ItsButtonsFoldAndUnfoldTheGridsRows) {
    viewer_test::ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    sheet.structure().setSummaryRowsAbove(true);
    sheet.structure().groupRows(3, 6);
    for (int row = 2; row <= 6; ++row)
        sheet.cell(row, 1).setValue(row);

    embedded::viewer::SheetGrid grid(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    grid.resize(600, 400);
    grid.show();
    auto* bar = grid.findChild<OutlineBar*>(QStringLiteral("rowOutlineBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(grid.findChild<OutlineBar*>(QStringLiteral("columnOutlineBar")), nullptr);
    QTableView& view = grid.view();

    const QRect button = bar->groupButton(0);
    ASSERT_FALSE(button.isEmpty());
    // The button stands at the summary row, row 2.
    const int rowTop = view.viewport()->mapTo(&grid, QPoint(0, view.rowViewportPosition(1))).y();
    EXPECT_GE(bar->mapTo(&grid, button.center()).y(), rowTop);
    EXPECT_LT(bar->mapTo(&grid, button.center()).y(), rowTop + view.rowHeight(1));

    viewer_test::clickAt(*bar, button.center());
    for (int row = 3; row <= 6; ++row)
        EXPECT_TRUE(view.isRowHidden(row - 1)) << row;
    EXPECT_FALSE(view.isRowHidden(1));
    viewer_test::clickAt(*bar, bar->groupButton(0).center());
    EXPECT_FALSE(view.isRowHidden(3));

    viewer_test::clickAt(*bar, bar->levelButton(1).center());
    EXPECT_TRUE(view.isRowHidden(4));
    viewer_test::clickAt(*bar, bar->levelButton(2).center());
    EXPECT_FALSE(view.isRowHidden(4));
}

}  // namespace
