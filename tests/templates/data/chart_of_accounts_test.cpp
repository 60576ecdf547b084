#include "templates/data/chart_of_accounts.h"
#include "templates/data/chart_checks.h"
#include "templates/data/chart_rows.h"
#include "templates/data/report_routes.h"
#include "templates/data/statement_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace templates {
namespace {

using testing::describe;
using workbook::AccountCategory;
using workbook::StandardCode;

std::string nameOf(StandardCode standard) {
    return workbook::standardName(standard).toString().toStdString();
}

class EachStandard : public ::testing::TestWithParam<StandardCode> {
  protected:
    std::span<const ChartAccount> chart() const { return chartOfAccounts(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Charts, EachStandard, ::testing::ValuesIn(workbook::AllStandardCodes),
                         [](const auto& info) { return std::to_string(workbook::codeNumber(info.param)); });

TEST_P(EachStandard, CodesFollowTheLevelsWithEveryParentPresent) {
    EXPECT_THAT(testing::chartStructureFaults(chart()), ::testing::IsEmpty());
    EXPECT_GT(chart().size(), 40u) << nameOf(GetParam());
}

TEST_P(EachStandard, HoldsTheClosingAccountsOfItsStandard) {
    std::vector<QStringView> needed = {workbook::closingAccountName(GetParam())};
    if (GetParam() == StandardCode::NonProfit)
        needed.push_back(u"限定性净资产");
    for (QStringView name : needed) {
        const auto found = std::find_if(chart().begin(), chart().end(), [name](const ChartAccount& account) {
            return account.isFirstLevel() && account.name == name;
        });
        EXPECT_NE(found, chart().end()) << name.toString().toStdString();
    }
}

// Every first-level account names a line of the statement its category belongs to, in each column that a
// statement family of the standard reads; the line exists there, carries accounts (no total), and stands on
// the balance-sheet half of its category. A sub-account with a line of its own names a breakdown line.
TEST_P(EachStandard, RoutesEveryFirstLevelAccountToAStatementLine) {
    std::vector<std::string> faults;
    for (const ReportRoute& route : reportRoutes(GetParam())) {
        const StatementLayout* income = findStatementLayout(route.incomeStatementTemplate);
        const StatementLayout* balance =
            route.balanceSheetTemplate.isEmpty() ? nullptr : findStatementLayout(route.balanceSheetTemplate);
        ASSERT_NE(income, nullptr) << route.incomeStatementTemplate.toString().toStdString();
        ASSERT_TRUE(route.balanceSheetTemplate.isEmpty() || balance != nullptr);
        const std::string column = std::to_string(workbook::columnNumber(route.column));
        for (const ChartAccount& account : chart()) {
            const int number = reportLine(account.lines, route.column);
            const bool isIncome = takesIncomeStatementLine(route.incomeCategories, account.category);
            const StatementLayout* layout = isIncome ? income : balance;
            const std::string who = describe(account) + " column " + column + ": ";
            if (!account.isFirstLevel()) {
                const int firstLevel =
                    reportLine(findAccount(chart(), account.code.first(4))->lines, route.column);
                if (number == 0)
                    continue;
                const StatementLine* line = layout ? findStatementLine(*layout, number) : nullptr;
                if (!line || line->kind != LineKind::Breakdown)
                    faults.push_back(who + "own line is no breakdown line");
                if (number == firstLevel)
                    faults.push_back(who + "repeats its first-level line");
                continue;
            }
            if (!layout) {
                if (number != 0)
                    faults.push_back(who + "line where no statement reads it");
                continue;
            }
            const StatementLine* line = findStatementLine(*layout, number);
            if (!line) {
                faults.push_back(who + "no line " + std::to_string(number) + " in " +
                                 layout->templateSheet.toString().toStdString());
                continue;
            }
            if (line->kind != LineKind::Accounts)
                faults.push_back(who + "line " + std::to_string(number) + " is not an account line");
            const bool assetSide =
                account.category == AccountCategory::Asset || account.category == AccountCategory::Cost;
            if (!isIncome && (line->side == StatementSide::Left) != assetSide)
                faults.push_back(who + "line " + std::to_string(number) + " on the wrong half");
        }
    }
    EXPECT_THAT(faults, ::testing::IsEmpty()) << nameOf(GetParam());
}

// The small-enterprise cash-flow statement takes the cash at the start and end from the first-level accounts
// of class 1 on line 1 of X or Z, and its movements from the accounts coded up to 1012: the two must be the
// same set.
TEST_P(EachStandard, CashAccountsAreThoseOnTheCashLine) {
    for (const ChartAccount& account : chart()) {
        if (!account.isFirstLevel() || !account.code.startsWith(u'1'))
            continue;
        const bool cashLine = account.code.toInt() <= 1012;
        const bool onLineOne = account.lines.x == 1 || account.lines.z == 1;
        if (cashLine) {
            EXPECT_TRUE(account.lines.x == 1 && account.lines.z == 1) << describe(account);
        }
        // The government's 其他货币资金 (1021) is money without being a cash line; its cash-flow statement is
        // not offered.
        if (GetParam() != StandardCode::Government2019) {
            EXPECT_EQ(onLineOne, cashLine) << describe(account);
        }
    }
}

TEST_P(EachStandard, FlagsReceivablesPayablesAndInventories) {
    const auto flagged = [this](QStringView name, auto test) {
        const auto found = std::find_if(chart().begin(), chart().end(),
                                        [name](const ChartAccount& account) { return account.name == name; });
        return found != chart().end() && test(*found);
    };
    const auto auxiliary = [](const ChartAccount& account) { return account.traits.isAuxiliary(); };
    const QStringView receivables = GetParam() == StandardCode::VillageCollective ? u"应收款" : u"应收账款";
    const QStringView payables = GetParam() == StandardCode::VillageCollective ? u"应付款" : u"应付账款";
    EXPECT_TRUE(flagged(receivables, auxiliary));
    EXPECT_TRUE(flagged(payables, auxiliary));
    EXPECT_TRUE(std::any_of(chart().begin(), chart().end(),
                            [](const ChartAccount& account) { return account.traits.quantity; }));
}

TEST(SmallEnterpriseChart, KeepsOneForeignCurrencyBankAccountAndIncomeStatement04Lines) {
    const std::span<const ChartAccount> chart = chartOfAccounts(StandardCode::SmallEnterprise);
    std::vector<QStringView> foreign;
    for (const ChartAccount& account : chart) {
        if (account.traits.isForeignCurrency())
            foreign.push_back(account.code);
    }
    EXPECT_THAT(foreign, ::testing::ElementsAre(QStringView(u"100202")));
    // The interest lines that income statement 04 would otherwise fill by name are given already.
    EXPECT_EQ(findAccount(chart, u"560301")->lines.ab, 8);
    EXPECT_EQ(findAccount(chart, u"560302")->lines.ab, 9);
    EXPECT_EQ(findAccount(chart, u"1403")->traits.quantity, true);
}

// The builders fill a fixed band of rows; each half of a statement has to fit into it.
TEST(StatementLayouts, FitTheRowsTheirBuildersFill) {
    struct Band {
        QStringView templateSheet;
        std::size_t rows;
    };
    const Band bands[] = {
        {u"资产负债表模板03", 32}, {u"资产负债表模板01", 46}, {u"资产负债表模板02", 46},
        {u"资产负债表模板10", 46}, {u"资产负债表模板20", 46}, {u"资产负债表模板30", 46},
        {u"利润表模板03", 32},     {u"利润表模板04", 46},     {u"利润表模板11", 195},
    };
    for (const Band& band : bands) {
        const StatementLayout* layout = findStatementLayout(band.templateSheet);
        ASSERT_NE(layout, nullptr);
        for (StatementSide side : {StatementSide::Left, StatementSide::Right}) {
            const auto count = std::count_if(layout->lines.begin(), layout->lines.end(),
                                             [side](const StatementLine& line) { return line.side == side; });
            EXPECT_LE(static_cast<std::size_t>(count), band.rows)
                << band.templateSheet.toString().toStdString();
        }
    }
}

TEST(StatementLayouts, NumberEachLineOnce) {
    for (const StatementLayout& layout : statementLayouts()) {
        std::set<int> numbers;
        for (const StatementLine& line : layout.lines) {
            EXPECT_GT(line.number, 0);
            EXPECT_TRUE(numbers.insert(line.number).second)
                << layout.templateSheet.toString().toStdString() << " line " << line.number;
            EXPECT_FALSE(line.label.isEmpty());
        }
    }
    // The non-profit statements carry the transfer of restricted net assets that the builders write.
    for (QStringView name : {QStringView(u"利润表模板10"), QStringView(u"利润表模板11")}) {
        const StatementLayout* layout = findStatementLayout(name);
        ASSERT_NE(layout, nullptr);
        const StatementLine* transfer = findStatementLine(*layout, 40);
        ASSERT_NE(transfer, nullptr);
        EXPECT_EQ(transfer->kind, LineKind::Transfer);
        EXPECT_TRUE(transfer->label.contains(u"限定性净资产转为非限定性净资产"));
    }
}

TEST(ExtendChart, ReplacesKnownCodesAndInsertsNewOnesUnderTheirParent) {
    using enum workbook::AccountCategory;
    using enum workbook::BalanceDirection;
    constexpr ChartRow base[] = {
        top(u"1001", u"库存现金", Asset, Debit, ReportLines{1}),
        top(u"1405", u"库存商品", Asset, Debit, ReportLines{9}, quantity()),
        top(u"2202", u"应付账款", Liability, Credit, ReportLines{35}),
    };
    constexpr ChartRow added[] = {
        sub(u"140501", u"甲商品", quantity(u"件")),
        top(u"1405", u"库存商品", Asset, Debit, ReportLines{9}),
        sub(u"220201", u"暂估应付款", Debit),
    };
    const std::vector<ChartAccount> chart = extendChart(expandChart(base), added);
    std::vector<QStringView> codes;
    for (const ChartAccount& account : chart)
        codes.push_back(account.code);
    EXPECT_THAT(codes,
                ::testing::ElementsAre(QStringView(u"1001"), QStringView(u"1405"), QStringView(u"140501"),
                                       QStringView(u"2202"), QStringView(u"220201")));
    EXPECT_FALSE(chart[1].traits.quantity);
    EXPECT_EQ(chart[2].category, Asset);
    EXPECT_EQ(chart[4].category, Liability);
    EXPECT_EQ(chart[4].direction, Debit);
    EXPECT_EQ(fullAccountName(chart, u"220201"), QStringLiteral("应付账款-暂估应付款"));
    EXPECT_TRUE(fullAccountName(chart, u"220202").isEmpty());
}

}  // namespace
}  // namespace templates
