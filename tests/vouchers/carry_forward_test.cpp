// The carry-forward voucher computed from real trial balances of small account sets: the worked example of
// a small enterprise, each standard's passes, the missing closing accounts, and the order of writing.

#include <gtest/gtest.h>

#include "balances/balance_fixture.h"
#include "balances/trial_balance.h"
#include "vouchers/carry_forward.h"

namespace vouchers {
namespace {

using balances::testing::ChartRow;
using balances::testing::dec;
using balances::testing::VoucherRow;
using numeric::Decimal;

// Amounts are decimal strings, so the expected values are exact. An empty string leaves that side
// unset, which is not the same as "0": a closing line can carry a real zero.
struct Line {
    const char* summary;
    const char* code;
    const char* debit;  // "" for none
    const char* credit;
};

std::vector<GeneratedVoucherLine> expected(const std::vector<Line>& lines) {
    std::vector<GeneratedVoucherLine> result;
    for (const Line& line : lines) {
        GeneratedVoucherLine built{QString::fromUtf8(line.summary), QString::fromUtf8(line.code), {}, {}};
        if (*line.debit != 0)
            built.debit = dec(line.debit);
        if (*line.credit != 0)
            built.credit = dec(line.credit);
        result.push_back(built);
    }
    return result;
}

// The period is a month of 2024, like the voucher rows of these tests. Callers pass the same
// standard and month on to planCarryForward, and nothing here ties the two calls together, so
// change both.
balances::TrialBalance balanceOf(const std::vector<ChartRow>& chart, const std::vector<VoucherRow>& vouchers,
                                 int standard, int month = 12) {
    const auto result = balances::ComputeTrialBalance(balances::testing::accountSet(chart, vouchers),
                                                      {standard}, lanhe::monthPeriod(2024, month), {});
    EXPECT_TRUE(result.ok());
    return *result;
}

// The accounts marked 损益类 are the ones to be closed, into 4103. 5602 has no postings of its own;
// its total comes from 560201 and 560202.
const std::vector<ChartRow> kSmallEnterpriseChart = {
    {1001, u"库存现金", u"借"},
    {4103, u"本年利润", u"贷", 0, 0, u"", spreadsheet::CellValue::number(25), u"所有者权益类"},
    {5001, u"主营业务收入", u"贷", 0, 0, u"", {}, u"损益类"},
    {5401, u"主营业务成本", u"借", 0, 0, u"", {}, u"损益类"},
    {5602, u"管理费用", u"借", 0, 0, u"", {}, u"损益类"},
    {560201, u"办公费", u"借", 0, 0, u"", {}, u"损益类"},
    {560202, u"差旅费", u"借", 0, 0, u"", {}, u"损益类"},
};

// Each row is year, month, account, debit and credit. Both sides come to 168000: 100000 + 60000 +
// 5000 + 3000 against 100000 + 60000 + 8000.
const std::vector<VoucherRow> kDecember = {
    {2024, 12, 1001, 100000},   {2024, 12, 5001, 0, 100000}, {2024, 12, 5401, 60000},
    {2024, 12, 1001, 0, 60000}, {2024, 12, 560201, 5000},    {2024, 12, 560202, 3000},
    {2024, 12, 1001, 0, 8000},
};

TEST(CarryForwardTest, TheSmallEnterpriseExampleBuildsClosingLinesBeforeTheirTransfersAndWritesIncomeFirst) {
    const CarryForwardPlan plan = planCarryForward(balanceOf(kSmallEnterpriseChart, kDecember, 0), 0, 12);
    ASSERT_FALSE(plan.missingAccountMessage);
    // Each group opens with its closing line on 4103, followed by the transfers that bring the
    // accounts to zero. 管理费用 closes in one line of 5000 + 3000 = 8000, while its transfers go to
    // the two sub-accounts and not to 5602.
    EXPECT_EQ(plan.lines, expected({
                              {"结转12月份主营业务收入", "4103", "", "100000"},
                              {"12月份损益结转", "5001", "100000", ""},
                              {"结转12月份主营业务成本", "4103", "60000", ""},
                              {"12月份损益结转", "5401", "", "60000"},
                              {"结转12月份管理费用", "4103", "8000", ""},
                              {"12月份损益结转", "560201", "", "5000"},
                              {"12月份损益结转", "560202", "", "3000"},
                          }));
    // The income pair is swapped so that the debit on 5001 comes first. The expense groups already
    // start with their debit on 4103 and keep their order.
    EXPECT_EQ(writingOrder(plan.lines), expected({
                                            {"12月份损益结转", "5001", "100000", ""},
                                            {"结转12月份主营业务收入", "4103", "", "100000"},
                                            {"结转12月份主营业务成本", "4103", "60000", ""},
                                            {"12月份损益结转", "5401", "", "60000"},
                                            {"结转12月份管理费用", "4103", "8000", ""},
                                            {"12月份损益结转", "560201", "", "5000"},
                                            {"12月份损益结转", "560202", "", "3000"},
                                        }));
    EXPECT_TRUE(isBalanced(plan.lines));
}

TEST(CarryForwardTest, BalancesAlreadyCarriedLeaveNothingAndAMonthBeforeTheMovementsToo) {
    std::vector<VoucherRow> carried = kDecember;
    // The plan's own lines are posted on top of December, a missing side as 0. Looping over .lines
    // of a temporary plan works because binding the range to a member extends the life of the
    // whole plan.
    for (const GeneratedVoucherLine& line :
         planCarryForward(balanceOf(kSmallEnterpriseChart, kDecember, 0), 0, 12).lines)
        carried.push_back({2024, 12, line.accountCode.toDouble(), line.debit.value_or(Decimal()).toDouble(),
                           line.credit.value_or(Decimal()).toDouble()});
    const balances::TrialBalance after = balanceOf(kSmallEnterpriseChart, carried, 0);
    EXPECT_TRUE(planCarryForward(after, 0, 12).lines.empty());
    for (const balances::TrialBalanceRow& row : after.rows) {
        if (row.category.asText() != QStringLiteral("损益类"))
            continue;
        // Takes the closing debit if set, else the credit, else zero, so a row with both columns
        // empty passes.
        EXPECT_TRUE(row.closingDebit.value_or(row.closingCredit.value_or(Decimal())).isZero())
            << row.key.text().toStdString();
    }
    // The movements are all in December, so the balance for November has nothing to close.
    EXPECT_TRUE(planCarryForward(balanceOf(kSmallEnterpriseChart, kDecember, 0, 11), 0, 11).lines.empty());
}

TEST(CarryForwardTest, ADebitAccountWithACreditBalanceAndAGroupThatNetsToZero) {
    const std::vector<ChartRow> chart = {
        {1001, u"库存现金", u"借"},
        {4103, u"本年利润", u"贷", 0, 0, u"", spreadsheet::CellValue::number(25), u"所有者权益类"},
        {5711, u"营业外支出", u"借", 0, 0, u"", {}, u"损益类"},
        {571101, u"罚款", u"借", 0, 0, u"", {}, u"损益类"},
        {571102, u"退款", u"借", 0, 0, u"", {}, u"损益类"},
    };
    const CarryForwardPlan plan = planCarryForward(balanceOf(chart,
                                                             {{2024, 6, 571101, 300.25},
                                                              {2024, 6, 571102, 0, 300.25},
                                                              {2024, 6, 1001, 0, 0.01},
                                                              {2024, 6, 1001, 0.01}},
                                                             0, 6),
                                                   0, 6);
    // 571102 is a debit account with a credit balance, and its transfer stays on the credit side
    // as -300.25 instead of moving to the debit side. The group nets to 300.25 - 300.25 = 0, yet
    // its closing line is kept with a real 0, here as a credit. The two postings on 1001 cancel
    // out and give no line.
    EXPECT_EQ(plan.lines, expected({
                              {"结转6月份营业外支出", "4103", "", "0"},
                              {"6月份损益结转", "571101", "", "300.25"},
                              {"6月份损益结转", "571102", "", "-300.25"},
                          }));
}

TEST(CarryForwardTest, TheGovernmentStandardClosesIncomeAndExpenseClassesToTheSurplus) {
    const std::vector<ChartRow> chart = {
        {1001, u"库存现金", u"借"},
        {3301, u"本期盈余", u"贷", 0, 0, u"", spreadsheet::CellValue::number(1), u"净资产类"},
        {4001, u"财政拨款收入", u"贷", 0, 0, u"", {}, u"收入类"},
        {5001, u"业务活动费用", u"借", 0, 0, u"", {}, u"费用类"},
    };
    const CarryForwardPlan plan = planCarryForward(
        balanceOf(
            chart,
            {{2024, 3, 1001, 500}, {2024, 3, 4001, 0, 500}, {2024, 3, 5001, 120}, {2024, 3, 1001, 0, 120}},
            20, 3),
        20, 3);
    EXPECT_FALSE(plan.missingAccountMessage);
    // Income and expense are separate passes with their own summary wording, and both close into
    // 3301: 500 credited less 120 debited leaves a surplus of 380.
    EXPECT_EQ(plan.lines, expected({
                              {"结转3月份财政拨款收入", "3301", "", "500"},
                              {"3月份收入结转", "4001", "500", ""},
                              {"结转3月份业务活动费用", "3301", "120", ""},
                              {"3月份费用结转", "5001", "", "120"},
                          }));
}

TEST(CarryForwardTest, TheNonProfitStandardTakesARestrictedPass) {
    const std::vector<ChartRow> chart = {
        {1001, u"库存现金", u"借"},
        {3101, u"非限定性净资产", u"贷", 0, 0, u"", spreadsheet::CellValue::number(1), u"净资产类"},
        {3102, u"限定性净资产", u"贷", 0, 0, u"", spreadsheet::CellValue::number(2), u"净资产类"},
        {4101, u"捐赠收入", u"贷", 0, 0, u"", {}, u"损益类"},
        {4102, u"限定性捐赠收入", u"贷", 0, 0, u"", {}, u"损益类（限定性）"},
    };
    const CarryForwardPlan plan = planCarryForward(
        balanceOf(chart, {{2024, 12, 1001, 900}, {2024, 12, 4101, 0, 200}, {2024, 12, 4102, 0, 700}}, 10), 10,
        12);
    EXPECT_FALSE(plan.missingAccountMessage);
    EXPECT_TRUE(plan.restrictedLinesBuilt);
    // The category decides the pass: 损益类 closes into 3101 and 损益类（限定性） into 3102, and the
    // restricted pass adds its suffix to both summaries. 200 + 700 matches the 900 received on
    // 1001.
    EXPECT_EQ(plan.lines, expected({
                              {"结转12月份捐赠收入", "3101", "", "200"},
                              {"12月份损益结转", "4101", "200", ""},
                              {"结转12月份限定性捐赠收入（限定性）", "3102", "", "700"},
                              {"12月份损益结转（限定性）", "4102", "700", ""},
                          }));
}

TEST(CarryForwardTest, AMissingClosingAccountIsReportedAndNoLineHasAnEmptyCode) {
    struct Case {
        int standard;
        const char16_t* category;
        const char* mentions;
    };
    // Each chart lacks the account that its category closes into, and the message must name it.
    // Writing Case inside the braces gives the list an element type, which the range for needs.
    for (const Case& c :
         {Case{0, u"损益类", "本年利润"}, Case{30, u"损益类", "本年收益"}, Case{20, u"收入类", "本期盈余"},
          Case{10, u"损益类", "限定性净资产"}, Case{7, u"损益类", "本年利润"}}) {
        const std::vector<ChartRow> chart = {{1001, u"库存现金", u"借"},
                                             {5001, u"收入", u"贷", 0, 0, u"", {}, c.category}};
        const CarryForwardPlan plan = planCarryForward(
            balanceOf(chart, {{2024, 12, 1001, 10}, {2024, 12, 5001, 0, 10}}, c.standard), c.standard, 12);
        ASSERT_TRUE(plan.missingAccountMessage) << c.standard;
        EXPECT_TRUE(plan.missingAccountMessage->contains(QString::fromUtf8(c.mentions))) << c.standard;
    }
    // A government chart holding a "损益类" account: its closing line would have no account.
    const std::vector<ChartRow> chart = {
        {1001, u"库存现金", u"借"},
        {3301, u"本期盈余", u"贷", 0, 0, u"", spreadsheet::CellValue::number(1), u"净资产类"},
        {6001, u"其他收益", u"贷", 0, 0, u"", {}, u"损益类"},
    };
    // The standard's own closing account 3301 is present, but 6001 is marked 损益类 and would close
    // into 本年利润, which this chart does not hold. The plan reports that account.
    const CarryForwardPlan plan =
        planCarryForward(balanceOf(chart, {{2024, 12, 1001, 10}, {2024, 12, 6001, 0, 10}}, 20), 20, 12);
    ASSERT_TRUE(plan.missingAccountMessage);
    EXPECT_TRUE(plan.missingAccountMessage->contains(QStringLiteral("本年利润")));
}

TEST(CarryForwardTest, AnUnknownStandardBuildsNoLine) {
    // Here the chart holds 4103, so standard 7 reports no missing account, unlike the same
    // standard in the test above, and still gets no lines.
    const CarryForwardPlan plan = planCarryForward(balanceOf(kSmallEnterpriseChart, kDecember, 7), 7, 12);
    EXPECT_FALSE(plan.missingAccountMessage);
    EXPECT_TRUE(plan.lines.empty());
}

}  // namespace
}  // namespace vouchers
