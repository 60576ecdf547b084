// The balance check: vouchers gathered by year, month and number, amounts counted as shown to the cent,
// the first voucher reported on its own and the others by the one nearest the top and a count.

#include <gtest/gtest.h>

#include "check_fixture.h"
#include "checks/voucher_balance_check.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;

TEST(VoucherBalanceCheck, BalancedVouchersPass) {
    const BalanceCheckResult result = checkVoucherBalance(voucherBlock(cleanVouchers()));
    EXPECT_FALSE(result.firstVoucherUnbalanced);
    EXPECT_TRUE(result.unbalancedFirstRows.empty());
    EXPECT_TRUE(balanceFindings(result).empty());
    EXPECT_TRUE(checkVoucherBalance(voucherBlock({})).unbalancedFirstRows.empty());
}

// Amounts count as a two-decimal cell shows them: a thousandth of difference vanishes, a cent does not.
TEST(VoucherBalanceCheck, AmountsCountAsShownToTheCent) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(5, 6) = num(20.001);
    EXPECT_TRUE(checkVoucherBalance(vouchers).unbalancedFirstRows.empty());
    vouchers.at(5, 6) = num(20.01);
    EXPECT_EQ(checkVoucherBalance(vouchers).unbalancedFirstRows, std::vector<int>{5});
    vouchers.at(5, 6) = txt(u"20.00");
    EXPECT_TRUE(checkVoucherBalance(vouchers).unbalancedFirstRows.empty());
}

// Each amount rounds as the sheet shows it, halves away from zero, before the sums are compared: the
// displayed voucher balancing is what counts, not the typed digits beyond the cent.
TEST(VoucherBalanceCheck, HalfCentsRoundAsDisplayed) {
    struct Case {
        std::vector<double> debits;
        std::vector<double> credits;
        bool balanced;
    };
    const Case cases[] = {
        {{10.115, 542.63}, {552.745}, true},  // 10.12 + 542.63 = 552.75
        {{0.125, 0.125}, {0.26}, true},       // 0.13 + 0.13, not 0.12 + 0.12
        {{2.675}, {2.68}, true},              // the double just below 2.675 still shows 2.68
        {{-10.115}, {-10.12}, true},          // a red entry rounds away from zero as well
        {{10.114, 0.001}, {10.12}, false},    // shown 10.11 + 0.00: the cents do not agree
        {{0.004}, {0.0}, true},
    };
    for (const Case& c : cases) {
        std::vector<VoucherLine> lines;
        for (double debit : c.debits)
            lines.push_back({date(2024, 3, 1), txt(u"记-1"), num(1001), u"库存现金", num(debit)});
        for (double credit : c.credits)
            lines.push_back({date(2024, 3, 1), txt(u"记-1"), num(5001), u"主营业务收入", {}, num(credit)});
        SCOPED_TRACE(::testing::PrintToString(c.debits) + " / " + ::testing::PrintToString(c.credits));
        EXPECT_EQ(checkVoucherBalance(voucherBlock(lines)).firstVoucherUnbalanced, !c.balanced);
    }
}

TEST(VoucherBalanceCheck, ReportsTheTopmostVoucherAndCountsTheOthers) {
    std::vector<VoucherLine> lines;
    for (int voucher = 1; voucher <= 6; ++voucher) {
        const CellValue number = CellValue::text(QStringLiteral("记-%1").arg(voucher));
        const bool unbalanced = voucher == 2 || voucher == 4 || voucher == 6;
        lines.push_back({date(2024, 3, voucher), number, num(1001), u"库存现金", num(10)});
        lines.push_back(
            {date(2024, 3, voucher), number, num(5001), u"主营业务收入", {}, num(unbalanced ? 9 : 10)});
    }
    const BalanceCheckResult result = checkVoucherBalance(voucherBlock(lines));
    EXPECT_FALSE(result.firstVoucherUnbalanced);
    EXPECT_EQ(result.unbalancedFirstRows, (std::vector<int>{13, 9, 5}));
    const std::vector<CheckFinding> findings = balanceFindings(result);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].row, 5);
    EXPECT_EQ(
        findings[0].message,
        QStringLiteral(
            "     错误提示： 发现 凭证表 第 5 行 所在的凭证组可能借贷不平，请检查确认。    \r\n \r\n     "
            "另外还有其他 2 处有借贷不平问题，请先检查处理以上位置后再重新运行本过程。\r\n\r\n  "));
    EXPECT_EQ(balanceFindingList(result).size(), 3u);
}

TEST(VoucherBalanceCheck, FirstVoucherIsReportedOnItsOwn) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(4, 7) = num(49);
    const BalanceCheckResult result = checkVoucherBalance(vouchers);
    EXPECT_TRUE(result.firstVoucherUnbalanced);
    EXPECT_TRUE(result.unbalancedFirstRows.empty());
    const std::vector<CheckFinding> findings = balanceFindings(result);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message,
              QStringLiteral("错误提示： 发现 凭证表 第三行 所在的凭证组可能借贷不平，请检查确认。"));
    EXPECT_EQ(findings[0].show, ShowStyle::CellOnly);
}

// The same number in the same month of two years is two vouchers, each of which must balance.
TEST(VoucherBalanceCheck, SameNumberAndMonthOfTwoYearsAreTwoVouchers) {
    const CellValue number = txt(u"记-1");
    const BalanceCheckResult result = checkVoucherBalance(voucherBlock({
        {date(2023, 12, 30), number, num(1001), u"库存现金", num(10)},
        {date(2024, 12, 1), number, num(5001), u"主营业务收入", {}, num(10)},
    }));
    EXPECT_TRUE(result.firstVoucherUnbalanced);
    EXPECT_EQ(result.unbalancedFirstRows, std::vector<int>{4});
}

// A line without a date is left out and splits its voucher in two.
TEST(VoucherBalanceCheck, UndatedLineSplitsItsVoucher) {
    const CellValue number = txt(u"记-1");
    const BalanceCheckResult result = checkVoucherBalance(voucherBlock({
        {date(2024, 12, 1), number, num(1001), u"库存现金", num(10)},
        {CellValue(), number, num(1001), u"库存现金", num(5)},
        {date(2024, 12, 1), number, num(5001), u"主营业务收入", {}, num(10)},
    }));
    EXPECT_TRUE(result.firstVoucherUnbalanced);
    EXPECT_EQ(result.unbalancedFirstRows, std::vector<int>{5});
}

}  // namespace
}  // namespace checks
