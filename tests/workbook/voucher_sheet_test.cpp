#include "workbook/voucher_sheet.h"
#include "workbook/voucher_group.h"

#include <gtest/gtest.h>

namespace {

using workbook::VoucherColumn;
using workbook::VoucherLineKey;

TEST(VoucherSheet, HeaderTextsAreExact) {
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::Date), u"年-月-日");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::Summary), u"摘 要");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::AccountCode), u"科目代码");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::Credit), u"本币贷方");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::AuxItem), u"核算项目");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::AuxItem2), u"核算项目2\r\n（暂不用）");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::ClosingMark), u"结账标志\r\n（暂不用）");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::Spare), u"列1\r\n（暂不用）");
    EXPECT_EQ(workbook::voucherHeaderText(VoucherColumn::FormatMarker), u"格式标识");
    EXPECT_EQ(workbook::columnNumber(VoucherColumn::FormatMarker), workbook::VoucherColumnCount);
    EXPECT_EQ(workbook::voucherTitleText(u"澜禾商贸有限公司"), u" 核算单位： 澜禾商贸有限公司");
    EXPECT_EQ(workbook::VoucherFirstDataRow, 3);
}

TEST(VoucherSheet, LayoutChecks) {
    EXPECT_TRUE(workbook::isVoucherDateHeader(u"年-月-日"));
    EXPECT_TRUE(workbook::isVoucherDateHeader(u"凭证日期"));
    EXPECT_FALSE(workbook::isVoucherDateHeader(u"凭证号"));
    EXPECT_TRUE(workbook::isFormatMarkerHeader(u"格式标识"));
    EXPECT_FALSE(workbook::isFormatMarkerHeader(u"格式标识 "));
    EXPECT_TRUE(workbook::isHeaderMovedDown(u"凭证号", u"本币借方"));
    EXPECT_FALSE(workbook::isHeaderMovedDown(u"记-1", u"100"));
}

TEST(VoucherSheet, FormatMarkerFormulaComparesWithTheRowAbove) {
    EXPECT_EQ(workbook::formatMarkerFormula(4), u"=IF(OR(MONTH(A4)<>MONTH(A3),B4<>B3)=TRUE,U3*-1,U3)");
    EXPECT_EQ(workbook::formatMarkerFormula(120),
              u"=IF(OR(MONTH(A120)<>MONTH(A119),B120<>B119)=TRUE,U119*-1,U119)");
    EXPECT_EQ(workbook::FirstFormatMarker, 1);
}

TEST(VoucherSheet, VoucherNumbersCarryTheWordPrefix) {
    EXPECT_EQ(workbook::voucherNumberText(workbook::DefaultVoucherWordPrefix, u"12"), u"记-12");
    EXPECT_EQ(workbook::voucherNumberAfterPrefix(u"记-12", workbook::DefaultVoucherWordPrefix), u"12");
    EXPECT_EQ(workbook::voucherNumberAfterPrefix(u"转-3", workbook::TransferVoucherWordPrefix), u"3");
    EXPECT_FALSE(workbook::voucherNumberAfterPrefix(u"转-3", workbook::DefaultVoucherWordPrefix));
    EXPECT_EQ(workbook::voucherNumberAfterPrefix(u"收-001", u"收-"), u"001");  // a user's own prefix
}

TEST(VoucherGroup, RunsOfMonthAndNumberMakeOneVoucher) {
    const QString one = QStringLiteral("记-1"), two = QStringLiteral("记-2");
    const std::vector<VoucherLineKey> lines = {
        {2024, 3, one}, {2024, 3, one}, {2024, 3, one},  // one voucher of three lines
        {2024, 3, two},                                  // next number
        {2024, 4, two},                                  // same number, next month: another voucher
        {2024, 4, one}, {2024, 4, two},                  // a number coming back later is a new voucher
        {2025, 4, two},                                  // same month and number a year later
    };
    const std::vector<workbook::VoucherGroup> groups = workbook::voucherGroups(lines);
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 3}, {3, 1}, {4, 1},
                                                                       {5, 1}, {6, 1}, {7, 1}};
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].firstLine, expected[i].first) << i;
        EXPECT_EQ(groups[i].lineCount, expected[i].second) << i;
    }
    EXPECT_TRUE(workbook::voucherGroups({}).empty());
    // Voucher numbers compare as exact text.
    EXPECT_TRUE(workbook::startsNewVoucher({2024, 3, one}, {2024, 3, QStringLiteral("记-1 ")}));
}

TEST(VoucherGroup, BalancesWithinOneThousandth) {
    const auto dec = [](const char* text) { return *numeric::Decimal::fromString(text); };
    EXPECT_TRUE(workbook::voucherBalances(dec("1000"), dec("1000")));
    EXPECT_TRUE(workbook::voucherBalances(dec("1000.001"), dec("1000")));
    EXPECT_TRUE(workbook::voucherBalances(dec("1000"), dec("1000.001")));
    EXPECT_FALSE(workbook::voucherBalances(dec("1000.0011"), dec("1000")));
    EXPECT_FALSE(workbook::voucherBalances(dec("0"), dec("0.0011")));
}

TEST(VoucherGroup, YearAndMonthNeverGoBack) {
    using workbook::DateOrder;
    const QString n;
    EXPECT_EQ(workbook::dateOrder({2024, 3, n}, {2024, 3, n}), DateOrder::InOrder);
    EXPECT_EQ(workbook::dateOrder({2024, 3, n}, {2024, 4, n}), DateOrder::InOrder);
    EXPECT_EQ(workbook::dateOrder({2024, 12, n}, {2025, 1, n}), DateOrder::InOrder);
    EXPECT_EQ(workbook::dateOrder({2024, 4, n}, {2024, 3, n}), DateOrder::MonthGoesBack);
    EXPECT_EQ(workbook::dateOrder({2025, 1, n}, {2024, 12, n}), DateOrder::YearGoesBack);
}

}  // namespace
