// Completing chart column AB for income statement 04: only when a first-level profit-and-loss account
// lacks its line, and then only the gaps, from the template by name, by keyword, and the interest lines.

#include <gtest/gtest.h>

#include "statements/report_line4_fill.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

using testing::Account;

std::vector<Account> chart() {
    return {
        {"1002", "银行存款", "资产类", "借"},           {"5001", "主营业务收入", "损益类", "贷"},
        {"5403", "营业税金及附加", "损益类", "借"},     {"5601", "资产减值损失", "损益类", "借"},
        {"5603", "财务费用", "损益类", "借"},           {"560301", "利息收入", "损益类", "贷"},
        {"560302", "利息支出", "损益类", "借"},         {"560303", "存款利息收入", "损益类", "贷"},
        {"560304", "利息", "损益类", "借", 0, 0, 0, 6},  // a line the user set stays
        {"5701", "其他损失", "损益类", "借"},           {"5702", "限定性支出", "损益类（限定性）", "借"},
    };
}

std::vector<Account> chartTemplate() {
    return {
        {"5001", "主营业务收入", "损益类", "贷", 0, 0, 0, 1},
        {"5603", "财务费用", "损益类", "借", 0, 0, 0, 7},
        {"5603", "财务费用", "损益类", "借", 0, 0, 0, 99},  // a repeated name keeps its first line
    };
}

TEST(ReportLine4FillTest, FillsOnlyTheGapsByTemplateKeywordAndInterestRules) {
    const std::vector<ReportLine4Fill> fills =
        reportLine4Fills(testing::chartBlock(chart()), testing::chartBlock(chartTemplate()));
    std::vector<std::pair<int, int>> rowsAndLines;
    for (const ReportLine4Fill& fill : fills)
        rowsAndLines.emplace_back(fill.row, fill.line);
    const std::vector<std::pair<int, int>> expected = {
        {4, 1},   // 主营业务收入 from the template
        {5, 3},   // 营业税金及附加 by the rule 税金及附加
        {6, 14},  // 资产减值损失
        {7, 7},   // 财务费用 from the template, not its repeat
        {8, 9},   // 利息收入
        {9, 8},   // 利息支出; 存款利息收入 is no whole interest name and stays empty
    };
    EXPECT_EQ(rowsAndLines, expected);
    EXPECT_EQ(fills.front().code, QStringLiteral("5001"));
    EXPECT_TRUE(
        reportLine4FillMessage(fills).contains(QStringLiteral("第 5 行  5403 营业税金及附加  →  行次 3")));
}

TEST(ReportLine4FillTest, NothingWhenEveryFirstLevelProfitAndLossAccountHasItsLine) {
    std::vector<Account> complete = {
        {"5603", "财务费用", "损益类", "借", 0, 0, 0, 7},
        {"560301", "利息收入", "损益类", "贷"},  // stays empty: no first-level gap triggers the fill
        {"5702", "限定性支出", "损益类（限定性）", "借"},
    };
    EXPECT_TRUE(
        reportLine4Fills(testing::chartBlock(complete), testing::chartBlock(chartTemplate())).empty());
}

TEST(ReportLine4FillTest, WithoutTheTemplateOnlyTheRulesApply) {
    const std::vector<ReportLine4Fill> fills = reportLine4Fills(testing::chartBlock(chart()), std::nullopt);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().row, 5);  // 主营业务收入 has no rule and stays empty
}

}  // namespace
}  // namespace statements
