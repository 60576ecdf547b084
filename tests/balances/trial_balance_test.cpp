// The trial balance on small account sets: periods and years, the cumulative mode, rounding, roll-up,
// row order and totals, closing accounts per standard and the auxiliary-item breakdown.

#include "balances/trial_balance.h"
#include "balances/balance_fixture.h"
#include "balances/trial_balance_expect.h"

#include <gtest/gtest.h>

namespace balances {
namespace {

using namespace balances::testing;
using lanhe::monthPeriod;
using lanhe::quarterPeriod;

// A failure is reported with a non-fatal EXPECT and turned into an empty TrialBalance, so the
// caller's row checks still run and the log shows the message next to the rows that are absent.
// The default standard, 0, is the small-enterprise one of the closing-account cases.
TrialBalance computed(const AccountSetBlocks& blocks, const lanhe::ReportPeriod& period,
                      TrialBalanceOptions options = {}, int standard = 0) {
    workbook::DataResult<TrialBalance> result =
        ComputeTrialBalance(blocks, BalanceInfoSettings{standard}, period, options);
    // The message is read only when there is an error; on success an empty text is streamed and
    // error() is not touched.
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message.toStdString());
    return result.ok() ? *result : TrialBalance{};
}

// Two years of lines on a cash account, a payable and an income account.
AccountSetBlocks twoYears() {
    // Chart rows give code, name, side, opening debit and opening credit; voucher lines give year,
    // month, account, debit and credit. Debits equal credits in each month that has lines, and the
    // months after April 2024 stay empty, which the June and 2025 cases use. At the end of 2023
    // account 1001 stands at 1000 + 100 - 50 = 1050, 2202 at 500 - 50 = 450 and 6001 at 100.
    return accountSet(
        {
            {1001, u"库存现金", u"借", 1000, 0},
            {2202, u"应付账款", u"贷", 0, 500},
            {6001, u"主营业务收入", u"贷"},
        },
        {
            {2023, 3, 1001, 100, 0},
            {2023, 3, 6001, 0, 100},
            {2023, 11, 2202, 50, 0},
            {2023, 11, 1001, 0, 50},
            {2024, 1, 1001, 200, 0},
            {2024, 1, 6001, 0, 200},
            {2024, 3, 1001, 30, 0},
            {2024, 3, 2202, 0, 30},
            {2024, 4, 1001, 7, 0},
            {2024, 4, 6001, 0, 7},
        });
}

// An expected row reads: key text with a leading blank, opening debit and credit, period debit and
// credit, year debit and credit, then one closing amount on the account's own side.
struct PeriodCase {
    const char* name;
    lanhe::ReportPeriod period;
    bool cumulative;
    std::vector<ExpectedRow> rows;
};

TEST(TrialBalance, PeriodsYearsAndTheCumulativeMode) {
    // For 1001 the period column holds March's 30, the year column 200 + 30 = 230 and the closing
    // 1050 + 230 = 1280. April's 7 lies after the period and must not appear. Two cases share
    // these rows because a quarter puts only its last month in the period columns.
    const std::vector<ExpectedRow> march2024 = {
        // 2023 folds into the opening on each account's side; March 2023 shows only there.
        {u" 1001", "1050", "0", "30", "0", "230", "0", "1280"},
        {u" 2202", "0", "450", "0", "30", "0", "30", "480"},
        {u" 6001", "0", "100", "0", "0", "0", "200", "300"},
    };
    // Cumulative mode changes the year columns only: 1001 gets 100 + 200 + 30 = 330 debit and 50
    // credit, yet its opening stays 1050, so opening plus year movement no longer gives the
    // closing of 1280. In quarter 2 the year debit is 200 + 30 + 7 = 237 and the closing 1287,
    // which is then the opening for 2025. For 2022 no voucher counts, so 6001 has nothing but
    // zeros and gets no row.
    const PeriodCase cases[] = {
        {"month 2024-03", monthPeriod(2024, 3), false, march2024},
        {"quarter 1: the period columns hold March only", quarterPeriod(2024, 1), false, march2024},
        {"across years: year columns hold 2023 too, closings unchanged",
         monthPeriod(2024, 3),
         true,
         {
             {u" 1001", "1050", "0", "30", "0", "330", "50", "1280"},
             {u" 2202", "0", "450", "0", "30", "50", "30", "480"},
             {u" 6001", "0", "100", "0", "0", "0", "300", "300"},
         }},
        {"month 2024-01",
         monthPeriod(2024, 1),
         false,
         {
             {u" 1001", "1050", "0", "200", "0", "200", "0", "1250"},
             {u" 2202", "0", "450", "0", "0", "0", "0", "450"},
             {u" 6001", "0", "100", "0", "200", "0", "200", "300"},
         }},
        {"quarter 2: June has no lines, the year runs January to June",
         quarterPeriod(2024, 2),
         false,
         {
             {u" 1001", "1050", "0", "0", "0", "237", "0", "1287"},
             {u" 2202", "0", "450", "0", "0", "0", "30", "480"},
             {u" 6001", "0", "100", "0", "0", "0", "207", "307"},
         }},
        {"a year without lines: everything before it is the opening",
         monthPeriod(2025, 6),
         false,
         {
             {u" 1001", "1287", "0", "0", "0", "0", "0", "1287"},
             {u" 2202", "0", "480", "0", "0", "0", "0", "480"},
             {u" 6001", "0", "307", "0", "0", "0", "0", "307"},
         }},
        {"a year before the first voucher: the chart alone, zero accounts left out",
         monthPeriod(2022, 12),
         false,
         {
             {u" 1001", "1000", "0", "0", "0", "0", "0", "1000"},
             {u" 2202", "0", "500", "0", "0", "0", "0", "500"},
         }},
    };
    for (const PeriodCase& c : cases) {
        // The cases share one row check, so a failure inside it would not tell which case ran
        // without the name on the trace.
        SCOPED_TRACE(c.name);
        expectRows(computed(twoYears(), c.period, {.cumulativeAcrossYears = c.cumulative}), c.rows);
    }
}

TEST(TrialBalance, TotalsSumFirstLevelRowsInChartOrder) {
    // Lines are posted only to 1001, 100201, 11220101 and 2202; the amounts of 1002, 112201 and
    // 1122 come from the accounts whose codes begin with theirs. The 25 on 11220101 therefore
    // appears in three rows, one for each of its levels.
    const TrialBalance result = computed(accountSet(
                                             {
                                                 {1001, u"库存现金"},
                                                 {1002, u"银行存款"},
                                                 {100201, u"工商银行"},
                                                 {1122, u"应收账款"},
                                                 {112201, u"华东"},
                                                 {11220101, u"上海"},
                                                 {2202, u"应付账款", u"贷"},
                                             },
                                             {
                                                 {2024, 5, 100201, 10, 0},
                                                 {2024, 5, 1001, 0, 10},
                                                 {2024, 5, 11220101, 25, 0},
                                                 {2024, 5, 2202, 0, 25},
                                             }),
                                         monthPeriod(2024, 5));
    expectRows(result, {
                           {u" 1001", "0", "0", "0", "10", "0", "10", "-10"},
                           {u" 1002", "0", "0", "10", "0", "10", "0", "10"},
                           {u" 100201", "0", "0", "10", "0", "10", "0", "10"},
                           {u" 1122", "0", "0", "25", "0", "25", "0", "25"},
                           {u" 112201", "0", "0", "25", "0", "25", "0", "25"},
                           {u" 11220101", "0", "0", "25", "0", "25", "0", "25"},
                           {u" 2202", "0", "0", "0", "25", "0", "25", "25"},
                       });
    // Names are indented by one full-width blank per level below the first: 100201 gets one,
    // 11220101 two and 1001 none. The row indexes rest on the order checked just above.
    EXPECT_EQ(result.rows[2].indentedName(), u"　工商银行");
    EXPECT_EQ(result.rows[5].indentedName(), u"　　上海");
    EXPECT_EQ(result.rows[0].indentedName(), u"库存现金");
    // A debit account with a credit balance shows it negative on the debit side.
    EXPECT_EQ(result.rows[0].closingDebit, dec("-10"));
    // Only first-level accounts are added. The period debit is 10 for 1002 plus 25 for 1122;
    // summing the whole column, sub-accounts included, would give 95.
    const TrialBalanceTotals& totals = result.totals;
    EXPECT_EQ(totals.periodDebit, dec("35"));
    EXPECT_EQ(totals.periodCredit, dec("35"));
    EXPECT_EQ(totals.closingDebit, dec("25"));  // -10 + 10 + 25 over the debit accounts
    EXPECT_EQ(totals.closingCredit, dec("25"));
}

TEST(TrialBalance, EachAmountIsRoundedHalfToEvenBeforeItIsAdded) {
    // The amounts tell half-to-even from half-up: 0.125 becomes 0.12 and 0.375 becomes 0.38, so
    // the debits add up to 3.30, where half-up would give 3.32. On the credit side 0.625 becomes
    // 0.62 and makes 3.30 with 2.68. The double nearest to 2.675 lies slightly below it, so
    // getting 2.68 also needs the value to be taken as a decimal before it is rounded.
    const TrialBalance result = computed(accountSet(
                                             {
                                                 {1001, u"库存现金", u"借", 0.125, 0},
                                                 {6001, u"主营业务收入", u"贷"},
                                             },
                                             {
                                                 {2024, 2, 1001, 0.125, 0},
                                                 {2024, 2, 1001, 0.125, 0},
                                                 {2024, 2, 1001, 0.375, 0},
                                                 {2024, 2, 6001, 0, 0.625},
                                                 {2024, 2, 6001, 0, 2.675},
                                                 {2024, 2, 1001, 2.675, 0},
                                             }),
                                         monthPeriod(2024, 2));
    // 0.12 + 0.12 + 0.38 + 2.68; the opening 0.125 is exact until shown, so the closing is 3.425 rounded.
    expectRows(result, {
                           {u" 1001", "0.12", "0", "3.3", "0", "3.3", "0", "3.42"},
                           {u" 6001", "0", "0", "0", "3.3", "0", "3.3", "3.3"},
                       });
}

// The expected variables are compared as a whole, so a field that a case leaves out must still
// have its default after the computation.
struct ClosingCase {
    const char* name;
    int standard;
    std::vector<ChartRow> chart;
    ClosingAccountVariables expected;
    const char16_t* warning;  // nullptr: none
};

TEST(TrialBalance, ClosingAccountsFollowTheStandard) {
    // One text serves two small-enterprise situations: the account is absent from the chart, or it
    // is there without a line number. Messages are compared in full and the non-profit one ends
    // differently, so the wordings cannot be merged.
    const char16_t* const profitWarning =
        u"异常提示，在科目设置表中未找到 【本年利润】 "
        u"科目，建议先增加此科目再运行其他计算过程，否则可能造成报表计算结果不准确。";
    // A first chart entry gives closingAccountLine2 = 3 and closingAccountLine3 = 103, a second
    // one 4 and 104: both follow the entry's position and stay 100 apart. closingAccountLine1
    // comes from the entry's V value, where the text 21 counts as 21 and 12.5 gives 12. With two
    // accounts of the same name, 3103 with 21 is taken and not 310301 with 99. The name looked for
    // depends on the standard, so a 3103 called 本年利润 does not serve the non-profit, government or
    // village cases.
    const ClosingCase cases[] = {
        {"small enterprise",
         0,
         {{3103, u"本年利润", u"贷", 0, 0, u"", number(21)},
          {310301, u"本年利润", u"贷", 0, 0, u"", number(99)}},
         {.closingAccountCode = "3103",
          .closingAccountLine1 = 21,
          .closingAccountLine2 = 3,
          .closingAccountLine3 = 103},
         nullptr},
        {"small enterprise without 本年利润", 0, {{1001, u"库存现金"}}, {}, profitWarning},
        {"本年利润 without a line in V",
         0,
         {{1001, u"库存现金"}, {3103, u"本年利润", u"贷"}},
         {.closingAccountCode = "3103", .closingAccountLine2 = 4, .closingAccountLine3 = 104},
         profitWarning},
        {"an unknown code is the small-enterprise standard",
         15,
         {{3103, u"本年利润", u"贷", 0, 0, u"", text(u"21")}},
         {.closingAccountCode = "3103",
          .closingAccountLine1 = 21,
          .closingAccountLine2 = 3,
          .closingAccountLine3 = 103},
         nullptr},
        {"non-profit",
         10,
         {{3101, u"非限定性净资产", u"贷", 0, 0, u"", number(21)},
          {3102, u"限定性净资产", u"贷", 0, 0, u"", number(22)},
          {310201, u"捐赠", u"贷"},
          {3103, u"本年利润", u"贷", 0, 0, u"", number(23)}},
         {.closingAccountCode = "3101",
          .closingAccountLine1 = 21,
          .closingAccountLine2 = 3,
          .closingAccountLine3 = 103,
          .restrictedAccountCode = "3102",
          .restrictedAccountLine1 = 22,
          .restrictedHasSubAccounts = true},
         nullptr},
        {"non-profit without 非限定性净资产",
         10,
         {{3102, u"限定性净资产", u"贷", 0, 0, u"", number(22)},
          {3103, u"本年利润", u"贷", 0, 0, u"", number(23)}},
         {.restrictedAccountCode = "3102", .restrictedAccountLine1 = 22},
         u"异常提示，在科目设置表中未找到 【非限定性净资产】 "
         u"科目，建议先增加此科目再运行其他计算过程，否则可能造成结果不准确。"},
        {"government",
         20,
         {{3301, u"本期盈余", u"贷", 0, 0, u"", number(30)},
          {3103, u"本年利润", u"贷", 0, 0, u"", number(23)}},
         {.surplusAccountCode = "3301", .surplusAccountLine1 = 30},
         nullptr},
        {"government without 本期盈余",
         20,
         {{3103, u"本年利润", u"贷", 0, 0, u"", number(23)}},
         {},
         u"异常提示，在科目设置表中未找到 【本期盈余】 "
         u"科目，建议先增加此科目再运行其他计算过程，否则可能造成报表计算结果不准确。"},
        {"village collective",
         30,
         {{3103, u"本年收益", u"贷", 0, 0, u"", number(12.5)}},
         {.closingAccountCode = "3103",
          .closingAccountLine1 = 12,
          .closingAccountLine2 = 3,
          .closingAccountLine3 = 103},
         nullptr},
        {"village collective without 本年收益",
         30,
         {{3103, u"本年利润", u"贷", 0, 0, u"", number(23)}},
         {},
         u"异常提示，在科目设置表中未找到 【本年收益】 "
         u"科目，建议先增加此科目再运行其他计算过程，否则可能造成报表计算结果不准确。"},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The voucher list is empty because the closing accounts are found from the chart and the
        // standard without any lines.
        const TrialBalance result = computed(accountSet(c.chart, {}), monthPeriod(2024, 1), {}, c.standard);
        EXPECT_EQ(result.closingAccounts, c.expected);
        // A null expectation asks for no warning at all, which is not the same as a warning with
        // an empty text.
        if (c.warning == nullptr)
            EXPECT_FALSE(result.missingClosingAccountWarning);
        else
            EXPECT_EQ(result.missingClosingAccountWarning, QString::fromUtf16(c.warning));
    }
}

// Account 1122 keeps items of class 1; item 901 serves every class, 201 is of class 2.
AccountSetBlocks receivablesByItem() {
    // Each way of using items has its own line on 1122: 100 on item 10101, 40 without an item, 5
    // on the shared item 901 and a credit of 8 on 201. The last list holds item openings: the 300
    // of 10101 equals the account's opening, while the 999 of 201 must leave no trace in the
    // result. The account closes at 300 + 145 - 8 = 437.
    return accountSet(
        {
            {1001, u"库存现金"},
            {1122, u"应收账款", u"借", 300, 0, u"1"},
            {6001, u"主营业务收入", u"贷", 0, 0, u"", {}, u"损益类"},
        },
        {
            {2024, 1, 1122, 100, 0, 10101},
            {2024, 1, 6001, 0, 100},
            {2024, 1, 1122, 40, 0},
            {2024, 1, 6001, 0, 40},
            {2024, 1, 1122, 5, 0, 901},
            {2024, 1, 6001, 0, 5},
            {2024, 1, 1122, 0, 8, 201},
            {2024, 1, 1001, 8, 0},
        },
        {
            {101, 1, u"华东"},
            {10101, 2, u"上海客户"},
            {102, 1, u"华南"},
            {901, 1, u"通用项目", true},
            {201, 1, u"其他类"},
        },
        {
            {1122, 10101, 300, 0},
            {1122, 201, 999, 0},
        });
}

TEST(TrialBalance, AuxiliaryAccountsBreakDownByItem) {
    // The rows below 1122 close at 400 + 5 + 40 = 445, which is 8 more than the account's 437,
    // because the credit on item 201 stays on the account without a row of its own. A breakdown
    // therefore need not add up to its account.
    const TrialBalance withItems =
        computed(receivablesByItem(), monthPeriod(2024, 1), {.showAuxDetail = true});
    // 101 has a deeper item below it and 102 has no amounts; 201 belongs to another class, so its line
    // counts on the account alone.
    expectRows(withItems, {
                              {u" 1001", "0", "0", "8", "0", "8", "0", "8"},
                              {u" 1122", "300", "0", "145", "8", "145", "8", "437"},
                              {u" 1122 10101", "300", "0", "100", "0", "100", "0", "400"},
                              {u" 1122 901", "0", "0", "5", "0", "5", "0", "5"},
                              {u" 11220000", "0", "0", "40", "0", "40", "0", "40"},
                              {u" 6001", "0", "0", "0", "145", "0", "145", "145"},
                          });
    // Item rows follow their account's row, and the row for lines without an item comes after
    // them, indented one step further. The kind is checked because the key text alone does not
    // tell such a row from an account.
    EXPECT_EQ(withItems.rows[2].key.kind(), BalanceKeyKind::AuxItem);
    EXPECT_EQ(withItems.rows[2].indentedName(), u"　上海客户");
    EXPECT_EQ(withItems.rows[4].key.kind(), BalanceKeyKind::Unclassified);
    EXPECT_EQ(withItems.rows[4].indentedName(), u"　　未分类");
    // Item rows carry their account's chart columns and count nowhere in the totals.
    EXPECT_EQ(withItems.rows[2].category, text(u"资产类"));
    EXPECT_EQ(withItems.rows[2].directionText, text(u"借"));
    // 153 is 8 on 1001 plus 145 on 1122. Counting the rows of the breakdown too would add 100 + 5
    // + 40 and give 298.
    EXPECT_EQ(withItems.totals.periodDebit, dec("153"));
    EXPECT_EQ(withItems.totals.periodCredit, dec("153"));

    // Without the option the three accounts keep the same amounts, so the breakdown adds rows and
    // alters no account figure.
    const TrialBalance accountsOnly = computed(receivablesByItem(), monthPeriod(2024, 1));
    expectRows(accountsOnly, {
                                 {u" 1001", "0", "0", "8", "0", "8", "0", "8"},
                                 {u" 1122", "300", "0", "145", "8", "145", "8", "437"},
                                 {u" 6001", "0", "0", "0", "145", "0", "145", "145"},
                             });
}

TEST(TrialBalance, ItemLinesOfEarlierYearsFoldIntoTheItemOpening) {
    // The item has no opening entry: its 70 comes from the line of June 2023, and the credit of 20
    // in February 2024 leaves 50. Item 101 gets a row here because no deeper item lies below it.
    // There is no unclassified row, since both lines on 1122 name an item.
    AccountSetBlocks blocks = accountSet({{1122, u"应收账款", u"借", 0, 0, u"1"}, {6001, u"收入", u"贷"}},
                                         {
                                             {2023, 6, 1122, 70, 0, 101},
                                             {2023, 6, 6001, 0, 70},
                                             {2024, 2, 1122, 0, 20, 101},
                                             {2024, 2, 6001, 20, 0},
                                         },
                                         {{101, 1, u"华东"}});
    expectRows(computed(blocks, monthPeriod(2024, 2), {.showAuxDetail = true}),
               {
                   {u" 1122", "70", "0", "0", "20", "0", "20", "50"},
                   {u" 1122 101", "70", "0", "0", "20", "0", "20", "50"},
                   {u" 6001", "0", "70", "20", "0", "20", "0", "50"},
               });
}

TEST(TrialBalance, TheUnclassifiedRowNeverMeetsAnAccountOfTheSameText) {
    // 1122's "未分类" row reads " 11220000", as does the account 11220000; the keys stay apart. Such a chart
    // gives 1122 sub-accounts, so a line of its own (which would fill that row) stops the computation.
    EXPECT_NE(BalanceKey::unclassified(*workbook::AccountCode::fromDigits(u"1122")),
              BalanceKey::account(*workbook::AccountCode::fromDigits(u"11220000")));
    // The line of 3 is posted to 1122 itself, which has 112200 below it. The vouchers still
    // balance, 70 + 3 against 73, so an imbalance cannot be what stops the computation.
    AccountSetBlocks blocks = accountSet(
        {
            {1122, u"应收账款", u"借", 0, 0, u"1"},
            {112200, u"集团内"},
            {11220000, u"总部"},
            {6001, u"收入", u"贷"},
        },
        {
            {2024, 1, 11220000, 70, 0},
            {2024, 1, 1122, 3, 0},
            {2024, 1, 6001, 0, 73},
        },
        {{101, 1, u"华东"}});
    // Called directly, since computed() would count the expected error as a test failure.
    const workbook::DataResult<TrialBalance> result =
        ComputeTrialBalance(blocks, {}, monthPeriod(2024, 1), {.showAuxDetail = true});
    // This check is fatal because the lines after it read error(), which needs a failed result.
    ASSERT_FALSE(result.ok());
    // Row 4 belongs to the second voucher line, so positions count two rows above the first line.
    EXPECT_EQ(result.error().row, 4);
    EXPECT_EQ(result.error().column, 4);
    EXPECT_TRUE(result.error().message.contains(u"科目代码“1122”不是末级科目"));
}

TEST(TrialBalance, TheResultGrowsWithTheChart) {
    std::vector<ChartRow> chart;
    // Codes 1000 to 9998 make 8999 accounts with an opening debit of 1 each. All have four digits
    // and so are first-level, which makes the total 8999 as well; rows cut off at some fixed size
    // would show in both checks.
    for (int code = 1000; code < 9999; ++code)
        chart.push_back({static_cast<double>(code), u"科目", u"借", 1, 0});
    const TrialBalance result = computed(accountSet(chart, {}), monthPeriod(2024, 12));
    EXPECT_EQ(result.rows.size(), 8999u);
    EXPECT_EQ(result.totals.openingDebit, dec("8999"));
}

}  // namespace
}  // namespace balances
