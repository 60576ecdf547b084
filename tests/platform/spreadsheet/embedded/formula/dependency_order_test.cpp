// The calculation order on its own: formulas after what they read, circles found, and chains far deeper
// than a recursive walk would survive (a recursive sort fails near 100,000 levels).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/spreadsheet/embedded/formula/dependency_order.h"

namespace embedded::formula {
namespace {

struct Step {
    std::vector<int> formulas;
    bool circular = false;
};

std::vector<Step> steps(const std::vector<CellPosition>& positions,
                        const std::vector<std::vector<Precedent>>& reads) {
    std::vector<Step> result;
    forEachCalculationStep(positions, reads, [&](std::span<const int> group, bool circular) {
        Step step{{group.begin(), group.end()}, circular};
        std::sort(step.formulas.begin(), step.formulas.end());
        result.push_back(std::move(step));
    });
    return result;
}

Precedent cell(int sheet, int row, int column) {
    return {sheet, {row, column, row, column}};
}
Precedent range(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return {sheet, {firstRow, firstColumn, lastRow, lastColumn}};
}

int positionOf(const std::vector<Step>& order, int formula) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (std::count(order[i].formulas.begin(), order[i].formulas.end(), formula))
            return static_cast<int>(i);
    return -1;
}

TEST(DependencyOrder, FormulasComeAfterTheCellsAndRangesTheyRead) {
    // 0: S0!A1 reads S1!B2 (formula 1); 1: S1!B2 reads S0!C1:C9 (formula 2 at C5, formula 3 at D5 outside);
    // 2: S0!C5 reads nothing; 3: S0!D5 reads S0!A1 (formula 0).
    const std::vector<CellPosition> positions = {{0, 1, 1}, {1, 2, 2}, {0, 5, 3}, {0, 5, 4}};
    const std::vector<std::vector<Precedent>> reads = {
        {cell(1, 2, 2)}, {range(0, 1, 3, 9, 3)}, {}, {cell(0, 1, 1), range(1, 1, 1, 1, 1)}};
    const auto order = steps(positions, reads);
    ASSERT_EQ(order.size(), 4u);
    for (const Step& step : order)
        EXPECT_FALSE(step.circular);
    EXPECT_LT(positionOf(order, 2), positionOf(order, 1));
    EXPECT_LT(positionOf(order, 1), positionOf(order, 0));
    EXPECT_LT(positionOf(order, 0), positionOf(order, 3));
}

TEST(DependencyOrder, CirclesFormOneGroup) {
    // 0 and 1 read each other; 2 reads its own cell through a range; 3 reads 0; 4 reads itself directly.
    const std::vector<CellPosition> positions = {{0, 1, 1}, {0, 2, 1}, {0, 5, 5}, {0, 9, 9}, {0, 7, 7}};
    const std::vector<std::vector<Precedent>> reads = {
        {cell(0, 2, 1)}, {cell(0, 1, 1)}, {range(0, 1, 5, 10, 5)}, {cell(0, 1, 1)}, {cell(0, 7, 7)}};
    const auto order = steps(positions, reads);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_THAT(order[positionOf(order, 0)].formulas, ::testing::ElementsAre(0, 1));
    EXPECT_TRUE(order[positionOf(order, 0)].circular);
    EXPECT_TRUE(order[positionOf(order, 2)].circular);
    EXPECT_TRUE(order[positionOf(order, 4)].circular);
    EXPECT_FALSE(order[positionOf(order, 3)].circular);
    EXPECT_LT(positionOf(order, 0), positionOf(order, 3));
}

TEST(DependencyOrder, ChainOfRunningBalancesDeeperThanAnyStack) {
    constexpr int kRows = 200000;
    std::vector<CellPosition> positions;
    std::vector<std::vector<Precedent>> reads;
    positions.reserve(kRows);
    reads.reserve(kRows);
    for (int row = kRows; row >= 1; --row) {  // the last row first: the whole chain is walked at once
        positions.push_back({0, row, 2});
        reads.push_back(row > 1 ? std::vector{cell(0, row - 1, 2), cell(0, row, 1)}
                                : std::vector<Precedent>{});
    }
    int expectedRow = 1;
    bool inOrder = true;
    forEachCalculationStep(positions, reads, [&](std::span<const int> group, bool circular) {
        inOrder = inOrder && group.size() == 1 && !circular && positions[group[0]].row == expectedRow;
        ++expectedRow;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expectedRow, kRows + 1);
}

}  // namespace
}  // namespace embedded::formula
