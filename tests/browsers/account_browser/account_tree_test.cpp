// The account tree from the chart: nesting by code, the rows that make no node, every hierarchy fault in
// one message with the rest of the tree still placed, and the used-accounts filter with the accounts above.
#include "browsers/account_browser/account_tree.h"

#include "support/account_set_builder.h"

#include <gtest/gtest.h>

namespace browsers {
namespace {

using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;

CellBlock chartOf(const std::vector<std::pair<CellValue, const char*>>& rows) {
    CellBlock chart(static_cast<int>(rows.size()) + 2, 3);
    chart.at(2, 1) = text(u"科目编码");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        chart.at(static_cast<int>(i) + 3, 1) = rows[i].first;
        chart.at(static_cast<int>(i) + 3, 3) = CellValue::text(QString::fromUtf8(rows[i].second));
    }
    return chart;
}

// "text<parent" per node, "-" for a root.
std::vector<std::string> describe(const AccountTree& tree) {
    std::vector<std::string> lines;
    for (const AccountTreeNode& node : tree.nodes) {
        const QString parent =
            node.parent < 0 ? QStringLiteral("-") : tree.nodes[static_cast<std::size_t>(node.parent)].key;
        lines.push_back((node.text + u'<' + parent + (node.hasChildren ? QStringLiteral(" +") : QString()))
                            .toStdString());
    }
    return lines;
}

const auto everyRow = [](int) { return true; };

TEST(AccountTree, NestsAccountsByCodeInChartOrder) {
    const CellBlock chart = chartOf({{number(1001), "库存现金"},
                                     {number(1002), "银行存款"},
                                     {text(u"100201"), "工商银行"},
                                     {number(10020101), "基本户"},
                                     {text(u""), ""},
                                     {number(100), "短代码"},
                                     {number(100202), "建设银行"}});
    const AccountTree tree = buildAccountTree(chart, everyRow);
    EXPECT_EQ(describe(tree),
              (std::vector<std::string>{"1001  库存现金<-", "1002  银行存款<- +", "100201  工商银行<A1002 +",
                                        "10020101  基本户<A100201", "100202  建设银行<A1002"}));
    EXPECT_TRUE(tree.faults.empty());
    EXPECT_EQ(tree.nodes[2].key, "A100201");
    EXPECT_EQ(tree.nodes[2].chartRow, 5);
    EXPECT_EQ(codeOfNodeKey(u"A100201"), "100201");
}

// A sub-account above its parent, a parent that does not exist and a repeated code are all named in one
// message; the accounts below each faulty row still show, only the faulty rows' own sub-accounts do not.
TEST(AccountTree, EveryHierarchyFaultInOneMessageAndTheRestOfTheTreeStays) {
    const CellBlock chart = chartOf({{number(1001), "库存现金"},
                                     {number(112201), "甲公司"},  // row 4: above its parent
                                     {number(1122), "应收账款"},
                                     {number(22210101), "进项税额"},  // row 6: 222101 does not exist
                                     {number(2221010101), "明细"},    // its sub-account: no fault of its own
                                     {number(1001), "库存现金二"},    // row 8: repeated
                                     {number(1403), "原材料"}});
    const AccountTree tree = buildAccountTree(chart, everyRow);
    EXPECT_EQ(describe(tree),
              (std::vector<std::string>{"1001  库存现金<-", "1122  应收账款<-", "1403  原材料<-"}));
    ASSERT_EQ(tree.faults.size(), 3u);
    EXPECT_EQ(tree.faults[0].chartRow, 4);
    EXPECT_EQ(tree.faults[1].chartRow, 6);
    EXPECT_EQ(tree.faults[2].chartRow, 8);
    EXPECT_EQ(tree.faults[2].kind, HierarchyFaultKind::CodeRepeated);

    const QString message = hierarchyFaultMessage(tree.faults);
    for (const char* part :
         {"第 4 行第一列科目代码： 112201", "第 6 行第一列科目代码： 22210101",
          "第 8 行第一列科目代码： 1001", "与上面某行的科目代码重复", "请先检查处理后再重新运行本功能。"}) {
        EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_FALSE(message.contains(QStringLiteral("2221010101")));
    EXPECT_TRUE(hierarchyFaultMessage({}).isEmpty());
}

TEST(AccountTree, ALongListOfFaultsIsCutShortAndCounted) {
    std::vector<std::pair<CellValue, const char*>> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back({number(50010100 + i), "孤立"});
    const AccountTree tree = buildAccountTree(chartOf(rows), everyRow);
    EXPECT_EQ(tree.faults.size(), 30u);
    const QString message = hierarchyFaultMessage(tree.faults);
    EXPECT_TRUE(message.contains(QStringLiteral("共 30 行有误，以上列出前 20 行")));
    EXPECT_FALSE(message.contains(QStringLiteral("第 23 行")));
}

// The accounts above a shown account show with it, whatever the filter says of them.
TEST(AccountTree, ShownRowsBringTheAccountsAboveThem) {
    const CellBlock chart = chartOf({{number(1001), "库存现金"},
                                     {number(1122), "应收账款"},
                                     {number(112201), "甲公司"},
                                     {number(11220101), "华东"},
                                     {number(112202), "乙公司"}});
    const AccountTree tree = buildAccountTree(chart, [](int row) { return row == 6; });
    EXPECT_EQ(describe(tree), (std::vector<std::string>{"1122  应收账款<- +", "112201  甲公司<A1122 +",
                                                        "11220101  华东<A112201"}));
    EXPECT_TRUE(tree.faults.empty());
}

}  // namespace
}  // namespace browsers
