// The chart-of-accounts data check over small charts, one spoilt cell each: the finding's kind, row,
// column and message, and where the check stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "check_fixture.h"
#include "checks/chart_data_check.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;

// What one finding must look like. Row 0 with an empty column stands for a finding about the sheet
// as a whole, such as opening totals that differ.
struct Expected {
    FindingKind kind;
    int row;
    const char* column;
    const char16_t* fragment;  // a piece of the message
};

// One way to spoil the clean chart and the findings it must cause, in the order the check reports
// them. The standard comes last with a default, so that only a case needing another one has to
// name it.
struct ChartCase {
    const char* name;
    std::function<void(CellBlock&)> spoil;
    std::vector<Expected> expected;
    int standard = 0;
};

void expectFindings(const std::vector<CheckFinding>& findings, const std::vector<Expected>& expected) {
    // The sizes must agree before the loop, which indexes both lists by the same i. Findings are
    // compared place by place, so a change in the order of reporting fails as well.
    ASSERT_EQ(findings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(findings[i].kind, expected[i].kind);
        EXPECT_EQ(findings[i].row, expected[i].row);
        EXPECT_EQ(columnLetters(findings[i].column), QString::fromLatin1(expected[i].column));
        EXPECT_TRUE(findings[i].message.contains(QString::fromUtf16(expected[i].fragment)))
            << findings[i].message.toStdString();
    }
}

// Checks a chart alone, without the sheet of auxiliary opening balances.
std::vector<CheckFinding> check(CellBlock chart, int standard = 0) {
    return checkChartData({std::move(chart), std::nullopt, standard});
}

TEST(ChartDataCheck, CleanChartHasNoFinding) {
    EXPECT_TRUE(check(chartBlock(cleanChart())).empty());
}

class ChartDataCheckCases : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartDataCheckCases, ReportsTheSpoiltCell) {
    CellBlock chart = chartBlock(cleanChart());
    GetParam().spoil(chart);
    expectFindings(check(std::move(chart), GetParam().standard), GetParam().expected);
}

// Each case starts from a fresh clean chart. Rows are checked from the foot upwards, so findings
// for row 6 come before those for row 5. P3 holds 100 in the clean chart and debits and credits
// are 1,000.00 each: "1 00" still reads as 100 and passes, a text that is no number also upsets
// the totals, and 100.5 lifts the debit side to 1,000.50, a difference of .50.
const ChartCase chartCases[] = {
    {"NameMissing",
     [](CellBlock& c) { c.at(4, 3) = CellValue(); },
     {{FindingKind::Soft, 4, "C", u"    发现 科目设置表 中第 4行 C列【科目名称】为空白"}}},
    {"CategoryAndDirectionMissing",
     [](CellBlock& c) {
         // One cell is emptied and the other gets an empty text; both count as blank. Both
         // findings are placed in column C, although their messages name D and E.
         c.at(3, 4) = CellValue();
         c.at(3, 5) = txt(u"");
     },
     {{FindingKind::Soft, 3, "C", u"第 3行 D列【科目类别】为空白"},
      {FindingKind::Soft, 3, "C", u"第 3行 E列【余额方向】"}}},
    {"OpeningWithBlanksIsANumber", [](CellBlock& c) { c.at(3, 16) = txt(u"1 00"); }, {}},
    {"OpeningNotANumber",
     [](CellBlock& c) { c.at(3, 16) = txt(u"一百"); },
     {{FindingKind::Soft, 3, "P", u"行 P列【年初余额借方】输入的内容为非数值"},
      {FindingKind::Notice, 0, "", u"借贷方合计值不平"}}},
    {"ForeignOpeningErrorStops",
     [](CellBlock& c) {
         // An error value is a hard finding and ends the check, whereas ordinary text in an
         // opening column is a soft one and lets it go on.
         c.at(10, 18) = CellValue::error(spreadsheet::CellError::Ref);
         c.at(4, 3) = CellValue();  // above the error: never reached
     },
     {{FindingKind::Hard, 10, "R", u"行 R列【年初余额(外币借方）】输入的内容为非法值"}}},
    {"QuantityOpeningText",
     [](CellBlock& c) { c.at(3, 21) = txt(u"十个"); },
     {{FindingKind::Soft, 3, "U",
       u"    发现 科目设置表 中第 3行 U列【年初余额(数量贷方）】输入的内容为非数值"}}},
    {"FirstLevelReportLinesSmallEnterprise",
     [](CellBlock& c) {
         // Columns 22, 24 and 26 are V, X and Z. Under the default standard a first-level account
         // needs all three, so each gives its own notice.
         for (int column : {22, 24, 26})
             c.at(3, column) = CellValue();
     },
     {{FindingKind::Notice, 3, "V", u"V列【归属报表项目1】"},
      {FindingKind::Notice, 3, "X", u"X列【归属报表项目2】"},
      {FindingKind::Notice, 3, "Z", u"Z列【归属报表项目3】"}}},
    {"FirstLevelReportLinesNonProfit",
     [](CellBlock& c) {
         // The same three cells are emptied, but under standard 10 only column V is asked for.
         for (int column : {22, 24, 26})
             c.at(3, column) = CellValue();
     },
     {{FindingKind::Notice, 3, "V", u"V列【归属报表项目1】"}},
     10},
    {"DetailCategoryDiffers",
     [](CellBlock& c) { c.at(6, 4) = txt(u"负债类"); },
     {{FindingKind::Notice, 6, "D", u"与 上行科目类别不一致"}}},
    {"LevelJumps",
     [](CellBlock& c) {
         // The account becomes level 3 directly below 1002, with no level 2 between them.
         c.at(5, 1) = num(10020101);
         c.at(5, 2) = num(3);
     },
     {{FindingKind::Notice, 5, "B", u"科目级次顺序有问题"}}},
    // Codes compare by key: a sub-account stored as text under a parent stored as a number is its child.
    {"ChildCodeAsTextIsStillAChild", [](CellBlock& c) { c.at(5, 1) = txt(u"100201"); }, {}},
    {"ChildUnderWrongParent",
     [](CellBlock& c) { c.at(5, 1) = num(100101); },
     {{FindingKind::Notice, 6, "B", u"上级科目不一致"},
      {FindingKind::Notice, 6, "B", u"一级科目不一致"},
      {FindingKind::Notice, 5, "B", u"上下级关系有问题"},
      {FindingKind::Notice, 5, "B", u"一级科目不一致"}}},
    {"ChildrenRoundToTheParent",
     [](CellBlock& c) {
         // The children add up to 899.996, which rounds to the parent's 900.00, so nothing is
         // reported. The next case, with 299.99 in row 6, is past what rounding absorbs.
         c.at(5, 16) = num(600);
         c.at(6, 16) = num(299.996);
     },
     {}},
    {"ChildrenMissTheParent",
     [](CellBlock& c) { c.at(6, 16) = num(299.99); },
     {{FindingKind::Notice, 4, "B",
       u"科目代码 1002, 科目名称 银行存款 的期初余额与其下级科目期初余额合计值不一致"}}},
    {"OpeningTotalsDiffer",
     [](CellBlock& c) { c.at(3, 16) = num(100.5); },
     {{FindingKind::Notice, 0, "",
       u"P列年初余额借方合计值为： 1,000.50 \r\n\r\nQ列年初余额贷方合计值为： 1,000.00 "
       u"\r\n\r\n借贷方合计值不平，差额：  .50 "}}},
    {"HeaderMoved",
     [](CellBlock& c) { c.at(2, 1) = txt(u"代码"); },
     {{FindingKind::Notice, 2, "A", u"【科目设置表】标题行之前插入或删除了行"}}},
};

// GoogleTest builds the test names from the case names, so these must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chart, ChartDataCheckCases, ::testing::ValuesIn(chartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same code once as a number and once as text is a duplicate: both cells flagged, nothing else tested,
// and no closing message follows.
TEST(ChartDataCheck, DuplicateCodeAsNumberAndTextStopsAtOnce) {
    CellBlock chart = chartBlock(cleanChart());
    // Row 7 already holds 1122 as a number.
    chart.at(9, 1) = txt(u"1122");
    // A blank name would normally be a finding of its own; that just one is returned shows the
    // check ended at the duplicate.
    chart.at(4, 3) = CellValue();
    const std::vector<CheckFinding> findings = check(chart);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::Hard);
    EXPECT_FALSE(findings[0].closingFollows);
    EXPECT_EQ(findings[0].message,
              QStringLiteral(" 错误提示：\r\n\r\n       科目设置表中科目代码： 1122 在第 7 行和第 9 "
                             "行有重复，请检查处理后重新运行数据检查过程。"));
    // The later row is flagged first, while the message names the earlier row first.
    EXPECT_EQ(findings[0].flagged, (std::vector<spreadsheet::CellAddress>{{9, 1}, {7, 1}}));
}

// An empty row in the chart is reported before the rows above it, foot first.
TEST(ChartDataCheck, EmptyRowComesBeforeRowsAboveIt) {
    CellBlock chart = chartBlock(cleanChart());
    // Every cell of the row is cleared, not just the code, so that it is a gap within the chart.
    for (int column = 1; column <= chart.columns(); ++column)
        chart.at(8, column) = CellValue();
    chart.at(3, 3) = CellValue();
    const std::vector<CheckFinding> findings = check(chart);
    // Only a lower bound, as the gap may bring further findings; the two that matter are looked up
    // below.
    ASSERT_GE(findings.size(), 2u);
    EXPECT_EQ(findings.front().row, 8);
    EXPECT_TRUE(findings.front().message.contains(QStringLiteral("A列【科目编码】为空白")));
    // The check goes on after the empty row, so the blank name in row 3 must still turn up
    // somewhere among the findings.
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const CheckFinding& finding) {
        return finding.row == 3 && finding.message.contains(QStringLiteral("C列【科目名称】"));
    }));
}

// Pair keys keep the account and the item apart: 100101 with 01 is not 1001 with 0101.
TEST(ChartDataCheck, AuxiliaryPairsCompareAccountAndItemApart) {
    // Rows 1 and 2 are left for the heading. Column 1 holds the account code and column 6 the item
    // code. Joined without a separator, row 3 (100101 and 01) and row 4 (1001 and 0101) would both
    // read 10010101 and pass for duplicates. Row 5 repeats row 3 as text, so the number 1 and the
    // text 01 must count as the same item.
    CellBlock aux(5, 9);
    aux.at(3, 1) = num(100101);
    aux.at(3, 6) = num(1);
    aux.at(4, 1) = num(1001);
    aux.at(4, 6) = num(101);
    aux.at(5, 1) = txt(u"100101");
    aux.at(5, 6) = txt(u"01");
    const std::vector<CheckFinding> findings = checkChartData({chartBlock(cleanChart()), aux, 0});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].sheet, QStringLiteral("项目核算科目期初余额表"));
    EXPECT_EQ(findings[0].kind, FindingKind::Hard);
    EXPECT_FALSE(findings[0].closingFollows);
    EXPECT_TRUE(findings[0].message.contains(QStringLiteral("在第 3 行和第 5 行有重复")));
    // More than the four key cells of the two rows are flagged.
    EXPECT_EQ(findings[0].flagged.size(), 12u);
}

// A chart with headings but no accounts is valid: there is nothing to compare, and both totals are
// zero.
TEST(ChartDataCheck, HeaderOnlyChartPasses) {
    EXPECT_TRUE(check(chartBlock({})).empty());
}

}  // namespace
}  // namespace checks
