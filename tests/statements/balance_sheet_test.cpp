// The balance sheet without a spreadsheet: lines from the trial balance, the fill of a template's rows, the
// date line and the totals check.

#include <gtest/gtest.h>

#include "balances/trial_balance.h"
#include "statements/balance_sheet.h"
#include "statements/balance_sheet_fill.h"
#include "statements/balance_sheet_fixture.h"
#include "workbook/data_error.h"

namespace statements {
namespace {

using numeric::Decimal;
using spreadsheet::CellValue;
using testing::dec;
using testing::number;
using testing::text;

// Takes the books through the same two steps as a real run, trial balance first and report lines
// second, without any workbook. The openings are laid into the chart before it goes into the
// blocks, because the trial balance reads them from there. The standard is passed twice, so the
// chosen code and the books' own code are equal in these tests.
workbook::DataResult<BalanceSheetComputation> compute(const testing::BalanceBooks& books,
                                                      StatementBuilder builder, int standard,
                                                      const lanhe::ReportPeriod& period) {
    spreadsheet::CellBlock chart = testing::chartBlock(books.chart);
    testing::applyOpenings(chart, books);
    const balances::AccountSetBlocks blocks{chart, testing::voucherBlock(books.vouchers), {}, {}};
    const auto trialBalance = balances::ComputeTrialBalance(blocks, {standard}, period, {});
    EXPECT_TRUE(trialBalance.ok());
    return computeBalanceSheet(*trialBalance, blocks.chart, {builder, standard, standard});
}

// The position in the chart decides, not the code or the date: accounts are taken from top to
// bottom, and the target for profit is known only once an income or expense account has been met.
TEST(BalanceSheetLinesTest, GovernmentProfitTargetFollowsTheFirstIncomeOrExpenseAccount) {
    // A 损益类 account before the first income account has no closing account to go to under this system
    // and is shown nowhere; one after it lands on 本期盈余 with the income.
    testing::BalanceBooks books = testing::institutionBooks();
    // Inserted at index 5, ahead of the income accounts, while 9901 is appended behind them. The
    // amounts 7 and 11 differ so that each can be recognised in the result.
    books.chart.insert(books.chart.begin() + 5, {"3901", "旧损益", "损益类", "贷", 3});
    books.chart.push_back({"9901", "新损益", "损益类", "贷", 3});
    books.vouchers.push_back({testing::day(2024, 6), "记-5", "1002", "银行存款", 7, 0});
    books.vouchers.push_back({testing::day(2024, 6), "记-5", "3901", "旧损益", 0, 7});
    books.vouchers.push_back({testing::day(2024, 6), "记-6", "1002", "银行存款", 11, 0});
    books.vouchers.push_back({testing::day(2024, 6), "记-6", "9901", "新损益", 0, 11});
    const auto computed = compute(books, StatementBuilder::BalanceSheet, 20, lanhe::monthPeriod(2024, 6));
    ASSERT_TRUE(computed.ok()) << computed.error().message.toStdString();
    EXPECT_EQ(computed->lines.at(64).closing, dec("-361"));  // -350 - 11
    EXPECT_EQ(computed->lines.at(0).closing, dec("-7"));
}

// Checks that the restricted line exists as soon as the form knows the transfer, even when there
// is nothing to move.
TEST(BalanceSheetLinesTest, RestrictedLeavesMoveToTheRestrictedLineEvenWithoutOtherAmounts) {
    testing::BalanceBooks books = testing::foundationBooks();
    const auto computed = compute(books, StatementBuilder::BalanceSheet, 10, lanhe::monthPeriod(2024, 1));
    ASSERT_TRUE(computed.ok());
    // In January only the unrestricted donation is booked: the restricted line is present with 0.
    EXPECT_EQ(computed->lines.at(105).closing, Decimal());
    // The opening 500 and the January donation of 300, negative because net assets are credit
    // balances.
    EXPECT_EQ(computed->lines.at(101).closing, dec("-800"));
    // The small-enterprise form knows no transfer: restricted income stays on the profit line.
    const auto tax =
        compute(books, StatementBuilder::SmallEnterpriseBalanceSheet, 10, lanhe::monthPeriod(2024, 6));
    ASSERT_TRUE(tax.ok());
    // 500 + 300 + 150 - 30 = 920: the restricted 150 is still included, where the non-profit form
    // would show 770 and 150.
    EXPECT_EQ(tax->lines.at(51).closing, dec("-920"));
    EXPECT_FALSE(tax->lines.contains(49));
}

// Puts different cell contents into the line-number column of one account. Padded text and whole
// numbers must lead to the same line; anything else stops the computation with the chart row
// named.
TEST(BalanceSheetLinesTest, LineNumbersCompareAsNumbersAndOtherTextsStop) {
    testing::BalanceBooks books = testing::villageCollectiveBooks();
    spreadsheet::CellBlock chart = testing::chartBlock(books.chart);
    struct Case {
        CellValue line;
        std::optional<int> expected;  // nothing: the computation stops
    };
    const Case cases[] = {
        {text(QStringLiteral(" 1 ")), 1},
        {number(1.0), 1},
        {text(QStringLiteral("1行")), std::nullopt},
        {number(1.5), std::nullopt},
    };
    for (const Case& c : cases) {
        // Row 3 is the account behind the expected 450, and column 22 holds its line number. The
        // same chart is changed on every turn, so each case replaces the content left by the one
        // before.
        chart.at(3, 22) = c.line;
        balances::AccountSetBlocks blocks{chart, testing::voucherBlock(books.vouchers), {}, {}};
        const auto trialBalance =
            balances::ComputeTrialBalance(blocks, {30}, lanhe::monthPeriod(2024, 6), {});
        ASSERT_TRUE(trialBalance.ok());
        const auto computed =
            computeBalanceSheet(*trialBalance, chart, {StatementBuilder::BalanceSheet, 30, 30});
        EXPECT_EQ(computed.ok(), c.expected.has_value()) << c.line.asText().toStdString();
        // The map key is the parsed number, so " 1 " and 1.0 both have to be found under 1.
        if (computed.ok())
            EXPECT_EQ(computed->lines.at(*c.expected).closing, dec("450"));
        else
            EXPECT_EQ(computed.error().row, 3);
    }
}

TEST(BalanceSheetLinesTest, InventorySubLinesByName) {
    EXPECT_EQ(inventorySubLine(u"低值易耗品"), 10);
    EXPECT_EQ(inventorySubLine(u"开发成本"), 11);
    EXPECT_EQ(inventorySubLine(u"周转材料"), 13);
    EXPECT_EQ(inventorySubLine(u"存货跌价准备"), 12);
    EXPECT_EQ(inventorySubLine(u"发出商品"), 12);
}

// The smallest template that shows each treatment. The flag set on row 7 marks its assets side as
// a total, which the fill must leave to the formula.
std::vector<BalanceSheetTemplateRow> templateRows() {
    // Row 5: a line with old values; row 6: accumulated depreciation; row 7: a book-value total with a
    // formula; row 8: a claims line.
    return {
        {5, text(QStringLiteral("货币资金")), number(1), {}, {}, false, false},
        {6, text(QStringLiteral("减：累计折旧")), number(19), {}, {}, false, false},
        {7, text(QStringLiteral("固定资产账面价值")), number(20), {}, {}, true, false},
        {8, {}, {}, text(QStringLiteral("应付账款")), number(33), false, false},
    };
}

// The expected lists are compared in order, so they also fix the sequence of writes: a cell is
// emptied before its new amount goes in. The other way round would wipe the amount.
TEST(BalanceSheetFillTest, SignsAndClearingByForm) {
    BalanceSheetComputation computation;
    // The pair is opening, then closing. The credit of 250 is printed as a positive 250 because
    // the row's label already says that it is deducted.
    computation.lines[19] = {dec("-200"), dec("-250")};
    // A claims line changes its sign as well, so -500.5 prints as 500.5. The opening 0 is still
    // written, since the line was computed; only lines without a result remain empty.
    computation.lines[33] = {dec("0"), dec("-500.5")};
    const BalanceSheetForm tax = balanceSheetForm(StatementBuilder::SmallEnterpriseBalanceSheet, 0);
    const auto writes = planBalanceSheetFill(tax, templateRows(), computation);
    ASSERT_TRUE(writes.ok());
    const std::vector<BalanceSheetCellWrite> expected = {
        {5, 3, std::nullopt}, {5, 4, std::nullopt},  // no account reaches line 1: emptied
        {6, 3, std::nullopt}, {6, 4, std::nullopt}, {6, 3, dec("250")},   {6, 4, dec("200")},
        {8, 7, std::nullopt}, {8, 8, std::nullopt}, {8, 7, dec("500.5")}, {8, 8, dec("0")},
    };
    EXPECT_EQ(*writes, expected);
    // The standard's own form clears nothing and puts the opening balance first.
    const BalanceSheetForm own = balanceSheetForm(StatementBuilder::BalanceSheet, 0);
    // Row 5 gets no write at all here and keeps its old content, where the small-enterprise form
    // emptied it. Closing amounts go to columns 4 and 8, opening ones to 3 and 7.
    const auto ownWrites = planBalanceSheetFill(own, templateRows(), computation);
    ASSERT_TRUE(ownWrites.ok());
    const std::vector<BalanceSheetCellWrite> ownExpected = {
        {6, 4, dec("250")}, {6, 3, dec("200")}, {8, 8, dec("500.5")}, {8, 7, dec("0")}};
    EXPECT_EQ(*ownWrites, ownExpected);
}

// Routes tie a line number back to the chart cell it came from. The fill uses them to report a
// wrong number at its source, not at the template row.
TEST(BalanceSheetFillTest, ARouteToATotalOrToNoRowStopsTheFill) {
    BalanceSheetComputation computation;
    computation.lines[20] = {dec("1"), dec("1")};
    computation.routes = {{20, 12, workbook::ChartColumn::ReportLine1, QStringLiteral("1601")}};
    // The standard's own form knows its total rows by their formulas.
    const BalanceSheetForm own = balanceSheetForm(StatementBuilder::BalanceSheet, 0);
    const auto onTotal = planBalanceSheetFill(own, templateRows(), computation);
    ASSERT_FALSE(onTotal.ok());
    // Row 12 and column 22 point to the chart; in the template the total stands in row 7.
    EXPECT_EQ(onTotal.error().row, 12);
    EXPECT_EQ(onTotal.error().column, 22);
    computation.routes.front().line = 21;
    const auto nowhere = planBalanceSheetFill(own, templateRows(), computation);
    ASSERT_FALSE(nowhere.ok());
    EXPECT_TRUE(nowhere.error().message.contains(QStringLiteral("没有对应的项目行")))
        << nowhere.error().message.toStdString();
}

// Covers a leap year, a common year, a month of 31 days in December, where the next month lies in
// another year, and one of 30 days.
TEST(BalanceSheetHeaderTest, DateLineEndsOnTheLastDayOfTheMonth) {
    EXPECT_EQ(balanceSheetDateLine(2024, 2), QStringLiteral("        2024 年 2 月 29 日"));
    EXPECT_EQ(balanceSheetDateLine(2023, 2), QStringLiteral("        2023 年 2 月 28 日"));
    EXPECT_EQ(balanceSheetDateLine(2024, 12), QStringLiteral("        2024 年 12 月 31 日"));
    EXPECT_EQ(balanceSheetDateLine(2024, 9), QStringLiteral("        2024 年 9 月 30 日"));
    // With no company information the unit line is still written, with nothing after its colon,
    // while the taxpayer line is left out altogether.
    const BalanceSheetHeader empty =
        balanceSheetHeader(balanceSheetForm(StatementBuilder::SmallEnterpriseBalanceSheet, 0),
                           lanhe::monthPeriod(2024, 6), {}, {});
    ASSERT_EQ(empty.cells.size(), 2u);  // no taxpayer id: A2 stays as the template has it
    EXPECT_EQ(empty.cells[0].text, QStringLiteral(" 编制单位： "));
    EXPECT_FALSE(empty.unwrapTaxpayerLine);
}

// Both sides are rounded to cents before they are compared, so 1000.001 and 1000.004 agree at
// 1000.00, while 1000.004 and 1000.006 part into 1000.00 and 1000.01. 0.125 becomes 0.12 only when
// a half goes to the even digit; rounding it up would give 0.13 and a difference. An error cell
// never agrees, and an empty one counts as 0.
TEST(BalanceSheetTotalsTest, AgreeToTheCentRoundedHalfToEven) {
    struct Case {
        CellValue assets;
        CellValue claims;
        bool agree;
    };
    const Case cases[] = {
        {number(1000.001), number(1000.004), true},
        {number(1000.004), number(1000.006), false},
        {number(0.125), number(0.12), true},
        {number(100), number(100.01), false},
        {CellValue::error(spreadsheet::CellError::Value), number(0), false},
        {CellValue(), number(0), true},
    };
    for (const Case& c : cases) {
        // The pair under test is passed once in each position with an equal 5 and 5 in the other,
        // so a check that looked at only one of the two columns would fail.
        EXPECT_EQ(balanceSheetTotalsAgree(c.assets, c.claims, number(5), number(5)), c.agree)
            << c.assets.asText().toStdString() << " / " << c.claims.asText().toStdString();
        EXPECT_EQ(balanceSheetTotalsAgree(number(5), number(5), c.assets, c.claims), c.agree);
    }
}

}  // namespace
}  // namespace statements
