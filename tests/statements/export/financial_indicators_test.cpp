// The indicator formulas and their rounding on a fixture of statement figures.

#include <gtest/gtest.h>

#include "statements/financial_indicators.h"
#include "support/account_set_builder.h"

#include <map>

namespace statements {
namespace {

using lanhe::testing::dec;

// Feeds hand-made statement figures to computeFinancialIndicators and compares the resulting cells
// with values that can be checked on paper. The fixture supplies balance sheet and income figures
// but leaves the cash flow and the earlier years unset; a test fills these in or relies on their
// absence. byCell turns the returned list into a map, in which a missing key means a cell left
// empty. The last test covers the helpers for the year box and the period caption.
IndicatorInputs fixture() {
    IndicatorInputs in;
    IndicatorBalanceSheet& b = in.balance;
    // Opening and closing amounts are picked for easy averages: receivables 200, inventories 150,
    // net fixed assets 600, total assets 1800 and equity 1050.
    b.receivablesEnd = dec("300");
    b.receivablesStart = dec("100");
    // Prepayments and inventories come off current assets for D9: 1000 - 50 - 200 = 750.
    b.prepaymentsEnd = dec("50");
    b.inventoriesEnd = dec("200");
    b.inventoriesStart = dec("100");
    b.currentAssetsEnd = dec("1000");
    b.fixedAssetsCostEnd = dec("800");
    b.fixedAssetsCostStart = dec("800");
    b.fixedAssetsNetEnd = dec("500");
    b.fixedAssetsNetStart = dec("700");
    // Intangibles come off equity for D15: 1100 - 100 = 1000.
    b.intangiblesEnd = dec("100");
    b.totalAssetsEnd = dec("2000");
    b.totalAssetsStart = dec("1600");
    b.currentLiabilitiesEnd = dec("800");
    b.totalLiabilitiesEnd = dec("900");
    b.equityEnd = dec("1100");
    b.equityStart = dec("1000");
    IndicatorIncomeStatement& i = in.income;
    i.revenue = dec("1200");
    i.costOfSales = dec("900");
    i.taxes = dec("15");
    // Interest is added back to the total profit for D16: (160 + 40) / 40 = 5.
    i.interestExpense = dec("40");
    i.totalProfit = dec("160");
    i.netProfit = dec("120");
    return in;
}

std::map<QString, IndicatorValue> byCell(const std::vector<IndicatorCell>& cells) {
    std::map<QString, IndicatorValue> map;
    // emplace keeps the first value if a cell occurs twice, so the map's size counts distinct
    // cells.
    for (const IndicatorCell& cell : cells)
        map.emplace(cell.cell, cell.value);
    return map;
}

TEST(FinancialIndicatorsTest, EveryFormulaWithItsRounding) {
    IndicatorInputs in = fixture();
    in.operatingCashFlow = dec("100");
    in.priorYearRevenue = dec("1000");
    // Chosen for a whole cube root: the total profit of 160 over 20 is 8, whose root 2 less 1
    // gives a growth of 1.
    in.profitThreeYearsBefore = dec("20");
    in.equityThreeYearsBefore = dec("137.5");
    const std::map<QString, IndicatorValue> cells = byCell(computeFinancialIndicators(in));
    // Entries without a note: D22 is 360 / 8, D32 is 1100 / 1000, D39 is 1200 / 1000 - 1, D40 is
    // 1100 / 1000 - 1 and D41 is 2000 / 1600 - 1.
    const std::pair<const char*, double> expected[] = {
        {"D8", 1.25},                    // 1000 / 800
        {"D9", 0.94},                    // 750 / 800 = 0.9375, half to even at 2
        {"D10", 0.12},                   // 100 / 800 = 0.125 -> 0.12
        {"D13", 0.45},                   // 900 / 2000
        {"D14", 0.8182},                 // 900 / 1100
        {"D15", 0.9},                    // 900 / 1000
        {"D16", 5},                      // 200 / 40
        {"D19", 6},                      // 1200 / 200
        {"D20", 60},                     // 360 / 6
        {"D21", 8},                      // 1200 / 150
        {"D22", 45},     {"D23", 0.67},  // 1200 / 1800
        {"D24", 2},                      // 1200 / 600
        {"D28", 0.25},                   // 300 / 1200
        {"D29", 0.2375},                 // 285 / 1200
        {"D30", 0.0667},                 // 120 / 1800
        {"D31", 0.1143},                 // 120 / 1050
        {"D32", 1.1},    {"D39", 0.2},  {"D40", 0.1}, {"D41", 0.25}, {"D42", 0.75},  // 600 / 800
        {"D43", 1},                                                                  // 8^(1/3) - 1
        {"D44", 1},                                                                  // 1100 / 137.5 = 8
    };
    // Catches a cell that is computed but not listed; the loop catches the reverse.
    EXPECT_EQ(cells.size(), std::size(expected));
    for (const auto& [cell, value] : expected) {
        SCOPED_TRACE(cell);
        const auto found = cells.find(QString::fromLatin1(cell));
        ASSERT_NE(found, cells.end());
        // A cell can also hold the dash text, on which std::get for a double would throw.
        ASSERT_TRUE(std::holds_alternative<double>(found->second));
        EXPECT_NEAR(std::get<double>(found->second), value, 1e-9);
    }
}

TEST(FinancialIndicatorsTest, MissingYearsReadDashesAndImpossibleRatiosStayEmpty) {
    IndicatorInputs in = fixture();
    in.balance.currentLiabilitiesEnd = {};  // D8, D9 divide by zero
    in.income.revenue = {};                 // D19 turnover 0: its days divide by zero
    // Without interest D16 has no divisor, just as D28 and D29 have none without revenue.
    in.income.interestExpense = {};
    const std::map<QString, IndicatorValue> cells = byCell(computeFinancialIndicators(in));
    for (const char* empty : {"D8", "D9", "D16", "D20", "D22", "D28", "D29"})
        EXPECT_FALSE(cells.contains(QString::fromLatin1(empty))) << empty;
    // The inputs of these cells were never set. D10 also has a zero divisor here, yet reads a
    // dash, so a missing input takes precedence over an impossible division.
    for (const char* dash : {"D10", "D39", "D43", "D44"})
        EXPECT_EQ(cells.at(QString::fromLatin1(dash)), IndicatorValue(NotApplicable)) << dash;
    // 0 / 200 is a valid turnover: a zero dividend gives a figure, and only a zero divisor empties
    // the cell.
    EXPECT_EQ(cells.at(QStringLiteral("D19")), IndicatorValue(0.0));

    // A loss against an earlier profit: no cube root of a negative ratio.
    in = fixture();
    in.income.totalProfit = dec("-10");
    in.profitThreeYearsBefore = dec("20");
    // 1100 / -5 is negative, as is -10 / 20 for the profit, so neither growth rate is produced.
    in.equityThreeYearsBefore = dec("-5");
    const std::map<QString, IndicatorValue> growth = byCell(computeFinancialIndicators(in));
    EXPECT_FALSE(growth.contains(QStringLiteral("D43")));
    EXPECT_FALSE(growth.contains(QStringLiteral("D44")));
}

TEST(FinancialIndicatorsTest, YearBoxPeriodCaptionAndYearCheck) {
    // Spaces before the number and the unit after it are ignored.
    EXPECT_EQ(analysisYear(QStringLiteral(" 2024年")), 2024);
    // A fraction is rounded, not cut off: 2024.6 becomes 2025.
    EXPECT_EQ(analysisYear(QStringLiteral("2024.6")), 2025);
    // Text that does not start with a number gives 0, as does an empty box.
    EXPECT_EQ(analysisYear(QStringLiteral("年2024")), 0);
    EXPECT_EQ(analysisYear(QString()), 0);
    // A year before the last voucher year is captioned with month 12; the last voucher year itself
    // takes the last voucher month, here 6.
    EXPECT_EQ(indicatorPeriodCaption(2024, 2025, 6), QStringLiteral("      报表期间： 2024 年 12 月份"));
    EXPECT_EQ(indicatorPeriodCaption(2025, 2025, 6), QStringLiteral("      报表期间： 2025 年 6 月份"));
    EXPECT_EQ(analysisYearFault(2026, 2024, 2025), QStringLiteral("年度值录入有误"));
    // The 0 of an unreadable year box falls outside the voucher years and is refused by the same
    // range check.
    EXPECT_EQ(analysisYearFault(0, 2024, 2025), QStringLiteral("年度值录入有误"));
    EXPECT_TRUE(analysisYearFault(2024, 2024, 2025).isEmpty());
}

}  // namespace
}  // namespace statements
