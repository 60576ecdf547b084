// The lines of the income statements computed from chart and voucher blocks: the period, year-to-date and
// prior-year columns, the sign rules, carry-forward vouchers, breakdown lines, and the extras of single
// builders (the net line 5, the restricted split, the net-asset transfer).

#include <gtest/gtest.h>

#include "statements/income_computation.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

using testing::Account;
using testing::day;
using testing::dec;
using testing::Line;
using testing::smallEnterpriseChart;
using testing::smallEnterpriseVouchers;
using workbook::StandardCode;

IncomeComputation compute(const std::vector<Account>& chart, const std::vector<Line>& vouchers,
                          const lanhe::ReportPeriod& period, const IncomeRules& rules) {
    const workbook::DataResult<IncomeComputation> result =
        computeIncomeStatement(testing::chartBlock(chart), testing::voucherBlock(vouchers), period, rules);
    EXPECT_TRUE(result.ok()) << (result.ok() ? std::string() : result.error().message.toStdString());
    return result.ok() ? *result : IncomeComputation{};
}

struct Expected {
    int line;
    const char* period;
    const char* year;
    const char* priorYear;
};

struct PeriodCase {
    const char* name;
    lanhe::ReportPeriod period;
    std::vector<Expected> lines;
};

class SmallEnterpriseStatementTest : public ::testing::TestWithParam<PeriodCase> {};

// The tax form signs every account by its first-level account, counts a sub-account on its own line and
// inside its parent's, and counts a sub-account on its parent's line only once.
TEST_P(SmallEnterpriseStatementTest, LinesForThePeriodTheYearAndThePriorYear) {
    const PeriodCase& c = GetParam();
    const IncomeComputation result =
        compute(smallEnterpriseChart(), smallEnterpriseVouchers(), c.period,
                incomeRules(StatementBuilder::SmallEnterpriseIncomeStatement, StandardCode::SmallEnterprise));
    for (const Expected& expected : c.lines) {
        SCOPED_TRACE(expected.line);
        ASSERT_TRUE(result.lines.count(expected.line));
        const LineAmounts& amounts = result.lines.at(expected.line);
        EXPECT_EQ(amounts.period, dec(expected.period));
        EXPECT_EQ(amounts.year, dec(expected.year));
        EXPECT_EQ(amounts.priorYear, dec(expected.priorYear));
    }
    EXPECT_TRUE(result.carryForwardWarningRows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Periods, SmallEnterpriseStatementTest,
    ::testing::Values(PeriodCase{"June",
                                 lanhe::monthPeriod(2024, 6),
                                 {{1, "200", "1200", "500"},
                                  {2, "0", "0", "0"},
                                  {14, "0", "130", "0"},
                                  {15, "0", "30", "0"},
                                  {18, "0", "-8", "0"},
                                  {19, "0", "-8", "0"}}},
                      PeriodCase{"SecondQuarter",
                                 lanhe::quarterPeriod(2024, 2),
                                 {{1, "200", "1200", "500"}, {14, "30", "130", "0"}, {18, "-8", "-8", "0"}}},
                      PeriodCase{"WholeYear",
                                 lanhe::monthPeriod(2024, 12),
                                 {{1, "0", "1200", "570"}, {2, "0", "50", "0"}, {14, "0", "130", "0"}}}),
    [](const ::testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

TEST(IncomeComputationTest, OwnDirectionSignsTheStandardsOwnForm) {
    const IncomeComputation result =
        compute(smallEnterpriseChart(), smallEnterpriseVouchers(), lanhe::monthPeriod(2024, 6),
                incomeRules(StatementBuilder::IncomeStatement, StandardCode::SmallEnterprise));
    // 利息收入 keeps its credit direction and carries the same V line as 财务费用: counted once, there.
    EXPECT_EQ(result.lines.at(6).year, dec("-8"));
    EXPECT_EQ(result.lines.at(1).year, dec("1200"));
    EXPECT_EQ(result.lines.at(1).priorYear, dec("0"));
}

TEST(IncomeComputationTest, SumsAreExactSoANetZeroLineIsZero) {
    const std::vector<Line> vouchers = {
        {day(2024, 1), "记-1", "500101", "主营业务收入-商品销售", 0, 0.1},
        {day(2024, 1), "记-1", "500101", "主营业务收入-商品销售", 0, 0.2},
        {day(2024, 1), "记-1", "500101", "主营业务收入-商品销售", 0.3, 0},
        {day(2024, 1), "记-2", "560202", "管理费用-办公费", 0.125, 0},
        {day(2024, 1), "记-2", "560202", "管理费用-办公费", 0.125, 0},
    };
    const IncomeComputation result =
        compute(smallEnterpriseChart(), vouchers, lanhe::monthPeriod(2024, 1),
                incomeRules(StatementBuilder::SmallEnterpriseIncomeStatement, StandardCode::SmallEnterprise));
    EXPECT_TRUE(result.lines.at(1).period.isZero());
    // Summed as typed, never rounded on the way.
    EXPECT_EQ(result.lines.at(14).period, dec("0.25"));
}

TEST(IncomeComputationTest, CarryForwardVouchersCountNowhereAndAMislabelledOneIsPointedOut) {
    const std::vector<Line> vouchers = {
        // The income line comes before the 本年利润 line; its summary does not say 结转.
        {day(2024, 3), "记-1", "500101", "主营业务收入-商品销售", 0, 300, "调账"},
        {day(2024, 3), "记-1", "3103", "本年利润", 300, 0, "调账"},
        // A profit-distribution account that only holds 本年利润 later in its name marks nothing.
        {day(2024, 3), "记-2", "5401", "主营业务成本", 40, 0},
        {day(2024, 3), "记-2", "3104", "利润分配-本年利润转入", 0, 40},
        {day(2024, 3), "记-3", "560202", "管理费用-办公费", 60, 0},
        {day(2024, 3), "记-3", "3102", "非限定性净资产", 0, 60},
    };
    std::vector<Account> chart = smallEnterpriseChart();
    chart.push_back({"3102", "非限定性净资产", "权益类", "贷", 101, 50, 51});
    const IncomeComputation result =
        compute(chart, vouchers, lanhe::monthPeriod(2024, 3),
                incomeRules(StatementBuilder::SmallEnterpriseIncomeStatement, StandardCode::SmallEnterprise));
    EXPECT_TRUE(result.lines.at(1).period.isZero());
    EXPECT_EQ(result.lines.at(2).period, dec("40"));
    EXPECT_TRUE(result.lines.at(14).period.isZero());
    EXPECT_EQ(result.carryForwardWarningRows, std::vector<int>{4});

    // Income statement 04 leaves the same voucher out without a word.
    const IncomeComputation silent =
        compute(chart, vouchers, lanhe::monthPeriod(2024, 3),
                incomeRules(StatementBuilder::IncomeStatement04, StandardCode::SmallEnterprise));
    EXPECT_TRUE(silent.carryForwardWarningRows.empty());
    EXPECT_TRUE(silent.lines.at(1).period.isZero());
}

TEST(IncomeComputationTest, ClosingAccountsOfEachBuilder) {
    // 本期盈余 and 本年收益 close the books of other standards: the own-format statement leaves such a
    // voucher out, the income-and-expense detail only those of 本年收益.
    std::vector<Account> chart = {
        {"5001", "经营收入", "损益类", "贷", 1},
        {"5101", "发包及上交收入", "事业收入类", "贷", 2},
        {"5102", "收入类科目", "收入类", "贷", 3},
        {"3201", "本年收益", "权益类", "贷", 30},
    };
    const std::vector<Line> vouchers = {
        {day(2024, 4), "记-1", "5001", "经营收入", 0, 100},
        {day(2024, 4), "记-1", "3201", "本期盈余", 100, 0},
        {day(2024, 4), "记-2", "5101", "发包及上交收入", 0, 20},
        {day(2024, 4), "记-2", "3201", "本年利润", 20, 0},
        {day(2024, 4), "记-3", "5102", "收入类科目", 0, 7},
        {day(2024, 4), "记-3", "3201", "本年收益-转入", 7, 0},
    };
    const lanhe::ReportPeriod april = lanhe::monthPeriod(2024, 4);
    const IncomeComputation own =
        compute(chart, vouchers, april,
                incomeRules(StatementBuilder::IncomeStatement, StandardCode::VillageCollective));
    EXPECT_TRUE(own.lines.at(1).period.isZero());
    EXPECT_EQ(own.lines.count(2), 0u);  // 事业收入类 is not a category of this form
    EXPECT_TRUE(own.lines.at(3).period.isZero());

    const IncomeComputation detail =
        compute(chart, vouchers, april,
                incomeRules(StatementBuilder::IncomeExpenseDetail, StandardCode::SmallEnterprise));
    EXPECT_EQ(detail.lines.at(1).period, dec("100"));
    EXPECT_EQ(detail.lines.at(2).period, dec("20"));
    EXPECT_EQ(detail.lines.count(3), 0u);  // 收入类 is not a category of the detail
}

TEST(IncomeComputationTest, VillageSetsCloseIntoTheirYearResultOnEveryStatementTheyAreOffered) {
    // Income of 100 in December, then the year-end carry-forward of it into 本年收益.
    const std::vector<Account> chart = {
        {"1001", "库存现金", "资产类", "借", 1, 1, 1},
        {"3201", "本年收益", "权益类", "贷", 30, 30, 30},
        {"5001", "经营收入", "损益类", "贷", 1, 1, 1},
    };
    const std::vector<Line> vouchers = {
        {day(2024, 12), "记-1", "1001", "库存现金", 100, 0},
        {day(2024, 12), "记-1", "5001", "经营收入", 0, 100},
        {day(2024, 12), "记-2", "5001", "经营收入", 100, 0},
        {day(2024, 12), "记-2", "3201", "本年收益", 0, 100},
    };
    const lanhe::ReportPeriod december = lanhe::monthPeriod(2024, 12);
    for (const StatementBuilder builder :
         {StatementBuilder::SmallEnterpriseIncomeStatement, StatementBuilder::OldSystemIncomeStatement}) {
        SCOPED_TRACE(static_cast<int>(builder));
        const IncomeComputation village =
            compute(chart, vouchers, december, incomeRules(builder, StandardCode::VillageCollective));
        EXPECT_EQ(village.lines.at(1).period, dec("100"));
        // Under another standard 本年收益 is an ordinary account, so its voucher still counts.
        const IncomeComputation other =
            compute(chart, vouchers, december, incomeRules(builder, StandardCode::SmallEnterprise));
        EXPECT_TRUE(other.lines.at(1).period.isZero());
    }
}

TEST(IncomeComputationTest, OldSystemLineFiveShowsTheNetCreditOfItsAccounts) {
    const std::vector<Account> chart = {
        {"5051", "其他业务收入", "损益类", "贷", 1, 5},
        {"5402", "其他业务成本", "损益类", "借", 2, 5},
        {"5602", "管理费用", "损益类", "借", 5, 7},
    };
    const std::vector<Line> vouchers = {
        {day(2024, 2), "记-1", "5051", "其他业务收入", 0, 1000},
        {day(2024, 2), "记-1", "5402", "其他业务成本", 400, 0},
        {day(2024, 2), "记-2", "5602", "管理费用", 400, 0},
    };
    const IncomeComputation result =
        compute(chart, vouchers, lanhe::monthPeriod(2024, 2),
                incomeRules(StatementBuilder::OldSystemIncomeStatement, StandardCode::SmallEnterprise));
    EXPECT_EQ(result.lines.at(5).period, dec("600"));
    EXPECT_EQ(result.lines.at(7).period, dec("400"));
}

std::vector<Account> nonProfitChart() {
    return {
        {"3101", "非限定性净资产", "权益类", "贷", 101, 50},
        {"3102", "限定性净资产", "权益类", "贷", 105, 48},
        {"4101", "捐赠收入", "损益类", "贷", 1, 1},
        {"4102", "限定性捐赠收入", "损益类（限定性）", "贷", 1, 1},
        {"410201", "专项捐赠", "损益类（限定性）", "贷", 0, 0},  // no line of its own
        {"5101", "业务活动成本", "损益类", "借", 12, 12},
    };
}

TEST(IncomeComputationTest, NonProfitSplitsRestrictedAmountsAndSumsTheTransfer) {
    const std::vector<Line> vouchers = {
        {day(2024, 1), "记-1", "4101", "捐赠收入", 0, 700},
        {day(2024, 1), "记-1", "410201", "限定性捐赠收入-专项捐赠", 0, 300},
        {day(2024, 1), "记-2", "3102", "限定性净资产", 50, 0},
        {day(2024, 1), "记-2", "3101", "非限定性净资产", 0, 50},
        {day(2024, 3), "记-1", "3101", "非限定性净资产", 0, 20},
        {day(2024, 3), "记-1", "3102", "限定性净资产", 20, 0},
        // The same movement inside a voucher of three lines is no transfer.
        {day(2024, 3), "记-2", "3102", "限定性净资产", 5, 0},
        {day(2024, 3), "记-2", "3101", "非限定性净资产", 0, 4},
        {day(2024, 3), "记-2", "3101", "非限定性净资产", 0, 1},
        {day(2024, 3), "记-3", "5101", "业务活动成本", 80, 0},
        {day(2024, 3), "记-3", "4101", "捐赠收入", 0, 80},
    };
    const IncomeRules rules =
        incomeRules(StatementBuilder::OldSystemIncomeStatement, StandardCode::NonProfit);
    const IncomeComputation march = compute(nonProfitChart(), vouchers, lanhe::monthPeriod(2024, 3), rules);
    EXPECT_EQ(march.lines.at(1).year, dec("1080"));
    EXPECT_EQ(march.lines.at(1).restrictedYear, dec("300"));
    EXPECT_EQ(march.lines.at(1).period, dec("80"));
    EXPECT_TRUE(march.lines.at(1).restrictedPeriod.isZero());
    EXPECT_EQ(march.lines.at(12).period, dec("80"));
    EXPECT_EQ(march.transfer.period, dec("20"));
    EXPECT_EQ(march.transfer.year, dec("70"));

    // The own form of the non-profit standard sums the transfer too, the small-enterprise one does not.
    EXPECT_EQ(compute(nonProfitChart(), vouchers, lanhe::monthPeriod(2024, 3),
                      incomeRules(StatementBuilder::IncomeStatement, StandardCode::NonProfit))
                  .transfer.year,
              dec("70"));
    EXPECT_TRUE(compute(nonProfitChart(), vouchers, lanhe::monthPeriod(2024, 3),
                        incomeRules(StatementBuilder::IncomeStatement, StandardCode::SmallEnterprise))
                    .transfer.year.isZero());
}

struct BuilderCase {
    StatementBuilder builder;
    lanhe::ReportPeriod period;
    int line;
    const char* period_;
    const char* year;
    const char* priorYear;
};

// Each small-enterprise builder for a month, a quarter and the year, on the same books.
TEST(IncomeComputationTest, EveryBuilderForAMonthAQuarterAndTheYear) {
    using enum StatementBuilder;
    const lanhe::ReportPeriod june = lanhe::monthPeriod(2024, 6);
    const lanhe::ReportPeriod secondQuarter = lanhe::quarterPeriod(2024, 2);
    const lanhe::ReportPeriod december = lanhe::monthPeriod(2024, 12);
    const BuilderCase cases[] = {
        // The old system: X lines, no prior year; sub-accounts without a line are summed into their parents.
        {OldSystemIncomeStatement, june, 1, "200", "1200", "0"},
        {OldSystemIncomeStatement, secondQuarter, 7, "30", "130", "0"},
        {OldSystemIncomeStatement, december, 2, "0", "50", "0"},
        // Statement 04: AB lines with the prior year; 利息收入 signed by 财务费用.
        {IncomeStatement04, june, 1, "200", "1200", "500"},
        {IncomeStatement04, secondQuarter, 9, "-8", "-8", "0"},
        {IncomeStatement04, december, 1, "0", "1200", "570"},
        // The income-and-expense detail does not know 本年利润 as a closing account: June's carry-forward
        // voucher is summed like any other.
        {IncomeExpenseDetail, june, 1, "-1000", "0", "0"},
        {IncomeExpenseDetail, secondQuarter, 5, "30", "130", "0"},
        {IncomeExpenseDetail, december, 2, "0", "50", "0"},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.builder) << " month " << c.period.reportEndMonth << " quarter "
                     << c.period.reportQuarter << " line " << c.line);
        const IncomeComputation result =
            compute(testing::smallEnterpriseChart(), testing::smallEnterpriseVouchers(), c.period,
                    incomeRules(c.builder, StandardCode::SmallEnterprise));
        ASSERT_TRUE(result.lines.count(c.line));
        EXPECT_EQ(result.lines.at(c.line).period, dec(c.period_));
        EXPECT_EQ(result.lines.at(c.line).year, dec(c.year));
        EXPECT_EQ(result.lines.at(c.line).priorYear, dec(c.priorYear));
    }
    EXPECT_TRUE(carryForwardWarningMessage(4).contains(
        QStringLiteral("凭证表第 4 行的凭证中包含 本年利润 科目，程序识别为损益结转凭证")));
}

}  // namespace
}  // namespace statements
