// Every income-statement builder that the reports tab offers under the non-profit, government and village
// collective standards, for a month, a quarter and the whole year, on small books of each standard: the
// forms differ in the categories they take, the closing accounts that mark a carry-forward voucher, the
// balance direction that signs an account, the prior-year column, the net-asset transfer, the restricted
// split and the net line 5.

#include <gtest/gtest.h>

#include "statements/income_computation.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

using testing::dec;
using workbook::StandardCode;

// Restricted parts are checked only where the builder splits them; the prior year only where it has the
// column (elsewhere it must stay 0).
struct ExpectedLine {
    int line;
    const char* period;
    const char* year;
    const char* priorYear = "0";
    const char* restrictedPeriod = "0";
    const char* restrictedYear = "0";
};

struct StandardCase {
    const char* name;
    StandardCode standard;
    StatementBuilder builder;
    lanhe::ReportPeriod period;
    std::vector<ExpectedLine> lines;
    // Lines that no statement account of this form names.
    std::vector<int> absentLines = {};
    const char* transferPeriod = "0";
    const char* transferYear = "0";
};

testing::Books booksOf(StandardCode standard) {
    switch (standard) {
        case StandardCode::NonProfit:
            return testing::nonProfitBooks();
        case StandardCode::Government2019:
            return testing::governmentBooks();
        case StandardCode::VillageCollective:
            return testing::villageBooks();
        default:
            break;
    }
    ADD_FAILURE() << "no books for this standard";
    return {};
}

class StandardIncomeStatementTest : public ::testing::TestWithParam<StandardCase> {};

TEST_P(StandardIncomeStatementTest, LinesOfTheMonthTheQuarterAndTheYear) {
    const StandardCase& c = GetParam();
    const testing::Books books = booksOf(c.standard);
    const workbook::DataResult<IncomeComputation> result =
        computeIncomeStatement(testing::chartBlock(books.chart), testing::voucherBlock(books.vouchers),
                               c.period, incomeRules(c.builder, c.standard));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    for (const ExpectedLine& expected : c.lines) {
        SCOPED_TRACE(::testing::Message() << "line " << expected.line);
        ASSERT_TRUE(result->lines.count(expected.line));
        const LineAmounts& amounts = result->lines.at(expected.line);
        EXPECT_EQ(amounts.period, dec(expected.period));
        EXPECT_EQ(amounts.year, dec(expected.year));
        EXPECT_EQ(amounts.priorYear, dec(expected.priorYear));
        EXPECT_EQ(amounts.restrictedPeriod, dec(expected.restrictedPeriod));
        EXPECT_EQ(amounts.restrictedYear, dec(expected.restrictedYear));
    }
    for (const int line : c.absentLines)
        EXPECT_EQ(result->lines.count(line), 0u) << "line " << line;
    EXPECT_EQ(result->transfer.period, dec(c.transferPeriod));
    EXPECT_EQ(result->transfer.year, dec(c.transferYear));
    // No carry-forward voucher of these books closes into 本年利润.
    EXPECT_TRUE(result->carryForwardWarningRows.empty());
}

std::string caseName(const ::testing::TestParamInfo<StandardCase>& info) {
    return info.param.name;
}

using enum StatementBuilder;
const lanhe::ReportPeriod June = lanhe::monthPeriod(2024, 6);
const lanhe::ReportPeriod SecondQuarter = lanhe::quarterPeriod(2024, 2);
const lanhe::ReportPeriod December = lanhe::monthPeriod(2024, 12);

// Non-profit books: donations 700 unrestricted and 300 restricted in January, 25 in June and 60 in
// November; costs 80 and a restricted 40 in May; administration 15 in April; releases from restriction
// of 50 (February), 40 (June, rows reversed) and 10 (December); 400 and 90 donated in March and September
// of the year before. June's carry-forward voucher closes into 非限定性净资产, which every form here
// recognises, so its 700 counts nowhere.
INSTANTIATE_TEST_SUITE_P(
    NonProfit, StandardIncomeStatementTest,
    ::testing::Values(
        // The own form (民非格式1): lines from V, each account signed by its own direction; restricted
        // income is income like any other; the release line sums the two-line vouchers only.
        StandardCase{"OwnFormJune",
                     StandardCode::NonProfit,
                     IncomeStatement,
                     June,
                     {{1, "25", "1025"}, {12, "0", "120"}, {21, "0", "15"}},
                     {},
                     "40",
                     "90"},
        StandardCase{"OwnFormSecondQuarter",
                     StandardCode::NonProfit,
                     IncomeStatement,
                     SecondQuarter,
                     {{1, "25", "1025"}, {12, "120", "120"}, {21, "15", "15"}},
                     {},
                     "40",
                     "90"},
        StandardCase{"OwnFormYear",
                     StandardCode::NonProfit,
                     IncomeStatement,
                     December,
                     {{1, "0", "1085"}, {12, "0", "120"}, {21, "0", "15"}},
                     {},
                     "10",
                     "100"},
        // The six-column form (民非格式2): lines from X; the restricted part comes from the accounts of
        // category 损益类（限定性）, also below an unrestricted parent; a 借 account on line 5 keeps its
        // sign, as line 5 is the old system's net line only outside this standard.
        StandardCase{"SixColumnsJune",
                     StandardCode::NonProfit,
                     OldSystemIncomeStatement,
                     June,
                     {{1, "25", "1025", "0", "0", "300"}, {12, "0", "120", "0", "0", "40"}, {5, "0", "15"}},
                     {},
                     "40",
                     "90"},
        StandardCase{
            "SixColumnsSecondQuarter",
            StandardCode::NonProfit,
            OldSystemIncomeStatement,
            SecondQuarter,
            {{1, "25", "1025", "0", "0", "300"}, {12, "120", "120", "0", "40", "40"}, {5, "15", "15"}},
            {},
            "40",
            "90"},
        StandardCase{"SixColumnsYear",
                     StandardCode::NonProfit,
                     OldSystemIncomeStatement,
                     December,
                     {{1, "0", "1085", "0", "0", "300"}, {12, "0", "120", "0", "0", "40"}, {5, "0", "15"}},
                     {},
                     "10",
                     "100"},
        // The small-enterprise form: lines from Z, the prior year from January to the end month, no
        // release line.
        StandardCase{"SmallEnterpriseFormJune",
                     StandardCode::NonProfit,
                     SmallEnterpriseIncomeStatement,
                     June,
                     {{1, "25", "1025", "400"}, {2, "0", "120"}, {3, "0", "15"}}},
        StandardCase{"SmallEnterpriseFormSecondQuarter",
                     StandardCode::NonProfit,
                     SmallEnterpriseIncomeStatement,
                     SecondQuarter,
                     {{1, "25", "1025", "400"}, {2, "120", "120"}, {3, "15", "15"}}},
        StandardCase{"SmallEnterpriseFormYear",
                     StandardCode::NonProfit,
                     SmallEnterpriseIncomeStatement,
                     December,
                     {{1, "0", "1085", "490"}, {2, "0", "120"}, {3, "0", "15"}}}),
    caseName);

// Government books: appropriations 500 in February and 300 the year before, 10 paid back in June; 80
// from another level of government in June; wages 120 in April (a breakdown line below 业务活动费用),
// other activity costs 30 in May and 45 in October; a budget receipt of 200 that no income statement
// reads. June's carry-forward voucher closes into 本期盈余.
INSTANTIATE_TEST_SUITE_P(
    GovernmentStandard, StandardIncomeStatementTest,
    ::testing::Values(StandardCase{"OwnFormJune",
                                   StandardCode::Government2019,
                                   IncomeStatement,
                                   June,
                                   {{1, "-10", "490"}, {3, "80", "80"}, {10, "0", "150"}, {11, "0", "120"}},
                                   {30}},
                      StandardCase{
                          "OwnFormSecondQuarter",
                          StandardCode::Government2019,
                          IncomeStatement,
                          SecondQuarter,
                          {{1, "-10", "490"}, {3, "80", "80"}, {10, "150", "150"}, {11, "120", "120"}},
                          {30}},
                      StandardCase{"OwnFormYear",
                                   StandardCode::Government2019,
                                   IncomeStatement,
                                   December,
                                   {{1, "0", "490"}, {3, "0", "80"}, {10, "0", "195"}, {11, "0", "120"}},
                                   {30}}),
    caseName);

// Village books: operating income 600 in January, 100 in September, 150 and 70 in February and November
// of the year before; operating costs 200 in March; contract income 90 (category 经营收入类) in April;
// other income 40 and other expense 15 in May, 10 more on its sub-account 捐赠支出 (direction 贷) in June.
// June's carry-forward voucher debits 经营收入 600 against 本年收益: every form a village set is offered
// leaves it out.
INSTANTIATE_TEST_SUITE_P(
    VillageCollective, StandardIncomeStatementTest,
    ::testing::Values(
        // The own form (村集体制度): 经营收入类 is not a category of it; 捐赠支出 signs by its own 贷.
        StandardCase{"OwnFormJune",
                     StandardCode::VillageCollective,
                     IncomeStatement,
                     June,
                     {{1, "0", "600"}, {2, "0", "200"}, {4, "0", "40"}, {5, "10", "25"}, {6, "-10", "-10"}},
                     {3}},
        StandardCase{"OwnFormSecondQuarter",
                     StandardCode::VillageCollective,
                     IncomeStatement,
                     SecondQuarter,
                     {{1, "0", "600"}, {2, "0", "200"}, {4, "40", "40"}, {5, "25", "25"}, {6, "-10", "-10"}},
                     {3}},
        StandardCase{"OwnFormYear",
                     StandardCode::VillageCollective,
                     IncomeStatement,
                     December,
                     {{1, "0", "700"}, {2, "0", "200"}, {4, "0", "40"}, {5, "0", "25"}, {6, "0", "-10"}},
                     {3}},
        // The income-and-expense detail takes 经营收入类 as well.
        StandardCase{"DetailJune",
                     StandardCode::VillageCollective,
                     IncomeExpenseDetail,
                     June,
                     {{1, "0", "600"}, {3, "0", "90"}, {5, "10", "25"}, {6, "-10", "-10"}}},
        StandardCase{"DetailSecondQuarter",
                     StandardCode::VillageCollective,
                     IncomeExpenseDetail,
                     SecondQuarter,
                     {{1, "0", "600"}, {3, "90", "90"}, {5, "25", "25"}, {6, "-10", "-10"}}},
        StandardCase{"DetailYear",
                     StandardCode::VillageCollective,
                     IncomeExpenseDetail,
                     December,
                     {{1, "0", "700"}, {3, "0", "90"}, {5, "0", "25"}, {6, "0", "-10"}}},
        // The old-system form: line 5 nets other income against other expense as a net credit
        // (40 - 25 for the year).
        StandardCase{"OldSystemFormJune",
                     StandardCode::VillageCollective,
                     OldSystemIncomeStatement,
                     June,
                     {{1, "0", "600"}, {2, "0", "200"}, {3, "0", "90"}, {5, "-10", "15"}, {6, "-10", "-10"}}},
        StandardCase{"OldSystemFormSecondQuarter",
                     StandardCode::VillageCollective,
                     OldSystemIncomeStatement,
                     SecondQuarter,
                     {{1, "0", "600"}, {2, "0", "200"}, {3, "90", "90"}, {5, "15", "15"}, {6, "-10", "-10"}}},
        StandardCase{"OldSystemFormYear",
                     StandardCode::VillageCollective,
                     OldSystemIncomeStatement,
                     December,
                     {{1, "0", "700"}, {2, "0", "200"}, {3, "0", "90"}, {5, "0", "15"}, {6, "0", "-10"}}},
        // The small-enterprise form: 捐赠支出 signs by its first-level account's 借; the prior year runs
        // to the same month.
        StandardCase{
            "SmallEnterpriseFormJune",
            StandardCode::VillageCollective,
            SmallEnterpriseIncomeStatement,
            June,
            {{1, "0", "600", "150"}, {2, "0", "200"}, {22, "0", "40"}, {24, "10", "25"}, {25, "10", "10"}}},
        StandardCase{
            "SmallEnterpriseFormSecondQuarter",
            StandardCode::VillageCollective,
            SmallEnterpriseIncomeStatement,
            SecondQuarter,
            {{1, "0", "600", "150"}, {2, "0", "200"}, {22, "40", "40"}, {24, "25", "25"}, {25, "10", "10"}}},
        StandardCase{
            "SmallEnterpriseFormYear",
            StandardCode::VillageCollective,
            SmallEnterpriseIncomeStatement,
            December,
            {{1, "0", "700", "220"}, {2, "0", "200"}, {22, "0", "40"}, {24, "0", "25"}, {25, "0", "10"}}}),
    caseName);

}  // namespace
}  // namespace statements
