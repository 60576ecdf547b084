// The voucher data check over a small account set, one spoilt cell each: the finding's kind, row, column
// and message, where the check stops, and the carry-forward pass of small enterprises.

#include <gtest/gtest.h>

#include <functional>

#include "check_fixture.h"
#include "checks/voucher_data_check.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;

// What a case expects of one finding. The fragment need only occur somewhere in the message, so
// its own leading spaces count while the rest of the wording stays free.
struct Expected {
    FindingKind kind;
    int row;
    const char* column;
    const char16_t* fragment;
};

// One row of the case table: spoil edits fresh copies of the clean blocks, and expected lists the
// findings in the order the check returns them. An empty list means the edit must pass unreported.
struct VoucherCase {
    const char* name;
    std::function<void(CellBlock& vouchers, CellBlock& chart)> spoil;
    std::vector<Expected> expected;
    int standard = 0;
};

class VoucherDataCheckCases : public ::testing::TestWithParam<VoucherCase> {};

// The baseline for the case table: the untouched set yields nothing, so whatever a case reports
// comes from its own edit.
TEST(VoucherDataCheck, CleanAccountSetHasNoFinding) {
    EXPECT_TRUE(checkVoucherData({voucherBlock(cleanVouchers()), chartBlock(cleanChart()), 0}).empty());
}

TEST_P(VoucherDataCheckCases, ReportsTheSpoiltCell) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    CellBlock chart = chartBlock(cleanChart());
    GetParam().spoil(vouchers, chart);
    const std::vector<CheckFinding> findings = checkVoucherData({vouchers, chart, GetParam().standard});
    const std::vector<Expected>& expected = GetParam().expected;
    // A different count ends the test here, because the loop below runs to the length of expected
    // and could read past the end of findings.
    ASSERT_EQ(findings.size(), expected.size())
        << (findings.empty() ? std::string() : findings[0].message.toStdString());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(findings[i].kind, expected[i].kind);
        EXPECT_EQ(findings[i].row, expected[i].row);
        // The column is where the finding points, not always the spoilt cell: an empty number in
        // column B is expected at C, though its message names B.
        EXPECT_EQ(columnLetters(findings[i].column), QString::fromLatin1(expected[i].column));
        EXPECT_TRUE(findings[i].message.contains(QString::fromUtf16(expected[i].fragment)))
            << findings[i].message.toStdString();
    }
}

const VoucherCase voucherCases[] = {
    {"VoucherNumberMissing",
     [](CellBlock& v, CellBlock&) { v.at(4, 2) = CellValue(); },
     {{FindingKind::Soft, 4, "C", u"    发现 凭证表 中第 4行 B列【凭证号】为空白"}}},
    {"CodeAsTextOfALeafPasses", [](CellBlock& v, CellBlock&) { v.at(4, 4) = txt(u"100201"); }, {}},
    {"ParentAccount",
     [](CellBlock& v, CellBlock&) { v.at(4, 4) = num(1002); },
     {{FindingKind::Soft, 4, "D", u"D列【科目编码】为非末级科目或其他错误值"}}},
    {"CodeMissingFromTheChart",
     [](CellBlock& v, CellBlock&) { v.at(4, 4) = num(9999); },
     {{FindingKind::Soft, 4, "D", u"D列【科目编码】为非末级科目或其他错误值"}}},
    {"CodeNotANumber",
     [](CellBlock& v, CellBlock&) { v.at(6, 4) = txt(u"现金"); },
     {{FindingKind::Hard, 6, "D", u"发现凭证表中，第 6行，第四列，科目代码  现金"}}},
    {"NoAmountAtAll",
     [](CellBlock& v, CellBlock&) { v.at(3, 6) = CellValue(); },
     {{FindingKind::Soft, 3, "C", u"F、G列【本币借方】【本币贷方】均为空白"}}},
    {"ZeroDebitIsAnAmount", [](CellBlock& v, CellBlock&) { v.at(3, 6) = num(0); }, {}},
    {"AmountBeyondTheCentIsNamedWithWhatTheSheetShows",
     [](CellBlock& v, CellBlock&) {
         // The debit finding is expected first although it lies a row further down. A text amount
         // is read as a number too, and halves round away from zero, so -0.125 shows as -0.13.
         v.at(4, 7) = num(10.115);
         v.at(5, 6) = txt(u"-0.125");
     },
     {{FindingKind::Soft, 5, "C", u"F列【本币借方】金额 -0.125 超过两位小数，表中显示为 -0.13"},
      {FindingKind::Soft, 4, "C", u"G列【本币贷方】金额 10.115 超过两位小数，表中显示为 10.12"}}},
    {"AmountOfWholeCentsPasses", [](CellBlock& v, CellBlock&) { v.at(4, 7) = num(50.1); }, {}},
    {"AmountTextWithSeparators", [](CellBlock& v, CellBlock&) { v.at(3, 6) = txt(u"1,234.50"); }, {}},
    {"AmountNotANumber",
     [](CellBlock& v, CellBlock&) { v.at(7, 7) = txt(u"二十"); },
     {{FindingKind::Hard, 7, "C", u"  错误提示： 发现凭证表第 7 行，本币贷方列，录入了非数值字符"}}},
    {"AmountError",
     [](CellBlock& v, CellBlock&) { v.at(7, 6) = CellValue::error(spreadsheet::CellError::Div0); },
     {{FindingKind::Hard, 7, "C", u"本币借方列或贷方列，录入了非数值字符"}}},
    {"ItemMissingOnItemAccount",
     [](CellBlock& v, CellBlock&) { v.at(5, 13) = CellValue(); },
     {{FindingKind::Hard, 5, "C", u"核算项目列，未录入核算项目代码"}}},
    {"CashFlowNotANumber",
     [](CellBlock& v, CellBlock&) { v.at(3, 17) = txt(u"经营"); },
     {{FindingKind::Hard, 3, "C", u"现金流量列，录入了非数值字符"}}},
    // Dates are tested as date values: an unreadable date stops the check at its row, and an empty one
    // above the last dated row is a gap that hides the lines below it from every report.
    {"EmptyDateAboveTheLastDatedRow",
     [](CellBlock& v, CellBlock&) { v.at(5, 1) = CellValue(); },
     {{FindingKind::Hard, 5, "A",
       u"  错误提示： 发现凭证表第 5 行，日期列为空白，但其下第 6 行起还有凭证。凭证须从第 3 "
       u"行起逐行连续录入"}}},
    {"EmptiedRows",
     [](CellBlock& v, CellBlock&) {
         // Rows 5 and 6 are emptied across all columns while row 7 keeps its date, so the gap must
         // come back as one finding on row 5 whose message names the whole range.
         for (int row = 5; row <= 6; ++row)
             for (int column = 1; column <= v.columns(); ++column)
                 v.at(row, column) = CellValue();
     },
     {{FindingKind::Hard, 5, "A", u"发现凭证表第 5 行至第 6 行，日期列为空白，但其下第 7 行起还有凭证"}}},
    {"DateTextReadsAsADate", [](CellBlock& v, CellBlock&) { v.at(5, 1) = txt(u"2024-01-09"); }, {}},
    {"LastDatedRowNoDate",
     [](CellBlock& v, CellBlock&) { v.at(8, 1) = txt(u"2024-02-31"); },
     {{FindingKind::Hard, 8, "A", u"第 8 行，日期列"}}},
    {"YearGoesBack",
     [](CellBlock& v, CellBlock&) { v.at(6, 1) = date(2023, 1, 9); },
     {{FindingKind::Soft, 6, "C", u"    发现凭证表第 6 行，日期中的年份小于上一行日期年份"}}},
    {"MonthGoesBack",
     [](CellBlock& v, CellBlock&) { v.at(4, 1) = date(2024, 2, 1); },
     {{FindingKind::Soft, 5, "C", u"日期中的月份小于上一行日期月份"}}},
    {"DecemberThenJanuary",
     [](CellBlock& v, CellBlock&) {
         // From row 4 to row 5 the month drops from 12 to 1 while the year rises. No finding is
         // expected, so a lower month counts as going back only within the same year.
         v.at(3, 1) = date(2023, 12, 30);
         v.at(4, 1) = date(2023, 12, 30);
     },
     {}},
    {"AssetLineAboveTheClosingLine",
     [](CellBlock& v, CellBlock&) { v.at(7, 4) = num(1001); },
     {{FindingKind::Soft, 7, "C", u"    请仔细检查此凭证是否有异常。"}}},
    {"AssetLineBelowTheClosingLine",
     [](CellBlock& v, CellBlock&) {
         // Here the closing account 3103 sits in row 7 and the asset account below it, so the
         // finding falls on row 8 and carries a different wording from the case above.
         v.at(7, 4) = num(3103);
         v.at(7, 5) = txt(u"本年利润");
         v.at(8, 4) = num(1001);
         v.at(8, 5) = txt(u"库存现金");
     },
     {{FindingKind::Soft, 8, "C", u"    请仔细检查此凭证是否异。"}}},
    {"OtherStandardsSkipTheCarryForwardPass",
     [](CellBlock& v, CellBlock&) { v.at(7, 4) = num(1001); },
     {},
     10},
    {"HeaderMovedDownStops",
     [](CellBlock& v, CellBlock&) {
         // Title texts in row 3, where the first voucher line belongs, must end the check: the
         // text now in the debit column brings no second finding about a non-numeric amount.
         v.at(3, 2) = txt(u"凭证号");
         v.at(3, 6) = txt(u"本币借方");
     },
     {{FindingKind::Hard, 3, "", u"是否在标题行（应为第二行）之上之下有重复插入了行"}}},
    {"MarkerHeaderWithTrailingBlank",
     [](CellBlock& v, CellBlock&) {
         // The second edit shows that a notice does not stop the check: the empty voucher number
         // in row 4 must still be reported after it.
         v.at(2, 21) = txt(u"格式标识 ");
         v.at(4, 2) = CellValue();
     },
     {{FindingKind::Notice, 2, "U", u"（凭证表禁止插入或删除列）"},
      {FindingKind::Soft, 4, "C", u"B列【凭证号】"}}},
    {"ChartCodeNotANumber",
     [](CellBlock&, CellBlock& c) { c.at(7, 1) = txt(u"11a2"); },
     {{FindingKind::Hard, 7, "A", u"发现科目设置表中，第 7行，第一列，科目代码  11a2"}}},
    {"LeafCodeTwice",
     [](CellBlock&, CellBlock& c) { c.at(9, 1) = num(3001); },
     {{FindingKind::Hard, 8, "A", u" 在第 8 行和第 9 行有重复错误"}}},
};

// The case name becomes the end of the test's name, so each must be unique and made of ASCII
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherDataCheckCases, ::testing::ValuesIn(voucherCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoucherDataCheck, HardFindingsSayWhetherTheClosingMessageFollows) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(3, 2) = txt(u"凭证号");
    vouchers.at(3, 6) = txt(u"本币借方");
    EXPECT_FALSE(checkVoucherData({vouchers, chartBlock(cleanChart()), 0}).back().closingFollows);
    // The block is built anew because the title texts left in row 3 would stop the check before it
    // reached the bad code in row 6.
    vouchers = voucherBlock(cleanVouchers());
    vouchers.at(6, 4) = txt(u"现金");
    EXPECT_TRUE(checkVoucherData({vouchers, chartBlock(cleanChart()), 0}).back().closingFollows);
}

TEST(VoucherDataCheck, SheetWithoutVouchersPasses) {
    EXPECT_TRUE(checkVoucherData({voucherBlock({}), chartBlock(cleanChart()), 0}).empty());
    // With no dated line the result is the title row, 2, so the range of voucher rows starting at
    // 3 is empty.
    EXPECT_EQ(lastDatedRow(voucherBlock({})), 2);
}

}  // namespace
}  // namespace checks
