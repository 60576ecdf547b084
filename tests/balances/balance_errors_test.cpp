// Data faults stop every balance computation with one message that names the sheet, row and column,
// and no result: repeated or unusable chart codes, item rows that cannot be built, voucher dates out
// of order or not dates at all, amounts and codes that are no numbers, codes that are no leaf of the chart,
// amounts and sums beyond the exact cents.

#include "balances/account_summary.h"
#include "balances/balance_fixture.h"
#include "balances/monthly_trial_balance.h"
#include "balances/trial_balance.h"

#include <gtest/gtest.h>

#include <functional>

namespace balances {
namespace {

using namespace balances::testing;

// A sound account set with an auxiliary account, to be spoiled by one change per case.
AccountSetCells soundAccountSet() {
    // The blocks start their data in row 3, and the cases below rely on the resulting places:
    // chart rows 3 to 6 hold 1001, 1002, 1122 and 6001, and voucher rows 3 to 8 hold two lines
    // each for January, February and March. Account 1122 alone has an auxiliary class, and its
    // opening for item 101 is in row 3 of the opening block.
    return accountSetCells(
        {
            {1001, u"库存现金"},
            {1002, u"银行存款"},
            {1122, u"应收账款", u"借", 0, 0, u"1"},
            {6001, u"主营业务收入", u"贷"},
        },
        {
            {2024, 1, 1001, 10, 0},
            {2024, 1, 6001, 0, 10},
            {2024, 2, 1122, 20, 0, 101},
            {2024, 2, 6001, 0, 20},
            {2024, 3, 1002, 30, 0},
            {2024, 3, 6001, 0, 30},
        },
        {{101, 1, u"华东"}, {102, 1, u"华南"}}, {{1122, 101, 5, 0}});
}

// One change to the sound set and the error it must cause. A column of 0 means that the fault
// belongs to the row as a whole, such as a sum, and not to one cell.
struct FaultCase {
    const char* name;
    std::function<void(AccountSetCells&)> spoil;
    const char16_t* sheet;
    int row;
    int column;
    // Only a part of the message, so a case can pin down the telling words and leave the rest
    // open.
    const char16_t* messagePart;
    bool auxOnly = false;  // only the trial balance with items reads the auxiliary sheets
};

// Where a change causes two faults, the first in sheet order is expected: turning chart row 4 into
// 100101 makes 1001 a parent, which spoils voucher row 3, and also removes 1002, which row 7 uses,
// yet row 3 is named. The limits apply to results as well as to single cells: an opening of
// 70,368,744,177,663 is in range, but the January debit of 10 on 1001 takes the balance past it.
std::vector<FaultCase> faultCases() {
    return {
        {"a repeated chart code", [](AccountSetCells& b) { b.chart.at(4, 1) = number(1001); }, u"科目设置表",
         4, 1,
         u"提示，计算过程遇到错误，可能以下科目代码 在科目设置表中的第一列 有重复：    "
         u"1001（【科目设置表】第 4 行 A 列）"},
        {"a chart code that is text", [](AccountSetCells& b) { b.chart.at(5, 1) = text(u"应收"); },
         u"科目设置表", 5, 1, u"【科目设置表】第 5 行 A 列的科目代码“应收”无法使用：科目代码不是数字"},
        {"a chart code of five digits", [](AccountSetCells& b) { b.chart.at(3, 1) = number(10011); },
         u"科目设置表", 3, 1, u"科目代码位数不对"},
        {"an opening balance that is an error value",
         [](AccountSetCells& b) {
             // Column 16 is P, the opening debit. The message shows the error value as the sheet
             // would, as #REF!.
             b.chart.at(3, 16) = spreadsheet::CellValue::error(spreadsheet::CellError::Ref);
         },
         u"科目设置表", 3, 16, u"【科目设置表】第 3 行 P 列的年初余额“#REF!”不是数字"},
        {"a line dated before the line above it",
         [](AccountSetCells& b) { b.vouchers.at(8, 1) = dateCell(2024, 2, 1); }, u"凭证表", 8, 1,
         u"【凭证表】第 8 行 A 列的日期（2024年2月）早于第 7 行的日期（2024年3月）"},
        {"an earlier line below a line after the period, which would have been left out",
         [](AccountSetCells& b) {
             // Both January lines move to April, behind the March period. The February line in row
             // 5 is then too early, which is found only if the order check goes on past the
             // period's end.
             b.vouchers.at(3, 1) = dateCell(2024, 4, 1);
             b.vouchers.at(4, 1) = dateCell(2024, 4, 1);
         },
         u"凭证表", 5, 1, u"早于第 4 行的日期（2024年4月）"},
        {"a date cell that holds text", [](AccountSetCells& b) { b.vouchers.at(6, 1) = text(u"二月"); },
         u"凭证表", 6, 1, u"【凭证表】第 6 行 A 列的日期“二月”不是日期"},
        {"a date cell that holds a truth value",
         [](AccountSetCells& b) { b.vouchers.at(8, 1) = spreadsheet::CellValue::boolean(true); }, u"凭证表",
         8, 1, u"不是日期"},
        {"a debit that is text", [](AccountSetCells& b) { b.vouchers.at(3, 6) = text(u"10元"); }, u"凭证表",
         3, 6, u"【凭证表】第 3 行 F 列的金额“10元”不是数字"},
        {"a credit that is an error value",
         [](AccountSetCells& b) {
             b.vouchers.at(4, 7) = spreadsheet::CellValue::error(spreadsheet::CellError::NA);
         },
         u"凭证表", 4, 7, u"不是数字"},
        {"a line on an account that has sub-accounts, which rolled into it with no row of its own",
         [](AccountSetCells& b) { b.chart.at(4, 1) = number(100101); }, u"凭证表", 3, 4,
         u"【凭证表】第 3 行 D 列的科目代码“1001”不是末级科目"},
        {"a code the chart lacks, which was dropped",
         [](AccountSetCells& b) { b.vouchers.at(7, 4) = number(9999); }, u"凭证表", 7, 4,
         u"【凭证表】第 7 行 D 列的科目代码“9999”在【科目设置表】中没有"},
        {"a code of 0", [](AccountSetCells& b) { b.vouchers.at(7, 4) = number(0); }, u"凭证表", 7, 4,
         u"科目代码“0”在【科目设置表】中没有"},
        {"an amount beyond what a cell holds to the cent",
         [](AccountSetCells& b) { b.vouchers.at(7, 6) = number(6e16 + 5000); }, u"凭证表", 7, 6,
         u"超出了能精确到分的范围（绝对值须小于 70,368,744,177,664）"},
        {"a sum beyond what a cell holds to the cent",
         [](AccountSetCells& b) {
             // Each 4e13 is within the limit of 70,368,744,177,664. Row 8 is moved from 6001 to
             // 1002, the account of row 7, so the debits add up to 8e13 there and row 8 is named
             // as the line where the sum went over.
             b.vouchers.at(7, 6) = number(4e13);
             b.vouchers.at(8, 4) = number(1002);
             b.vouchers.at(8, 6) = number(4e13);
         },
         u"凭证表", 8, 0, u"累加到【凭证表】第 8 行时金额超出了可计算的范围"},
        {"an opening beyond what a cell holds to the cent",
         [](AccountSetCells& b) { b.chart.at(4, 16) = number(8e13); }, u"科目设置表", 4, 16,
         u"【科目设置表】第 4 行 P 列的金额“80000000000000”超出了能精确到分的范围"},
        {"an opening typed with its unit beyond the exact cents",
         [](AccountSetCells& b) { b.chart.at(6, 17) = text(u"-7.1e13元"); }, u"科目设置表", 6, 17,
         u"超出了能精确到分的范围（绝对值须小于 70,368,744,177,664）"},
        {"openings whose total is beyond the exact cents",
         [](AccountSetCells& b) {
             // Again each amount is in range and the total of 8e13 is not. The error names row 4,
             // where the second opening joins the total.
             b.chart.at(3, 16) = number(4e13);
             b.chart.at(4, 16) = number(4e13);
         },
         u"科目设置表", 4, 0, u"【科目设置表】第 4 行科目 1002 的余额或累加到它的合计超出了能精确到分的范围"},
        {"an opening and the year's lines whose balance is beyond the exact cents",
         [](AccountSetCells& b) { b.chart.at(3, 16) = number(70'368'744'177'663.0); }, u"科目设置表", 3, 0,
         u"科目 1001 的余额"},
        {"an item opening beyond the exact cents",
         [](AccountSetCells& b) { b.auxOpenings.at(3, 8) = number(-1e15); }, u"项目核算科目期初余额表", 3, 8,
         u"【项目核算科目期初余额表】第 3 行 H 列的金额“-1E+15”超出了能精确到分的范围", true},
        {"a line without an account code", [](AccountSetCells& b) { b.vouchers.at(4, 4) = {}; }, u"凭证表", 4,
         4, u"科目代码为空"},
        {"an item code in the voucher that is text",
         [](AccountSetCells& b) { b.vouchers.at(5, 13) = text(u"华东"); }, u"凭证表", 5, 13,
         u"【凭证表】第 5 行 M 列的核算项目代码“华东”不是数字", true},
        {"an item code in 项目核算表 that is text",
         [](AccountSetCells& b) { b.auxItems.at(4, 1) = text(u"A02"); }, u"项目核算表", 4, 1,
         u"【项目核算表】第 4 行 A 列的辅助核算项目代码“A02”不是数字", true},
        {"a second opening row for one account and item",
         [](AccountSetCells& b) {
             // Rows 3 and 5 repeat the pair 1122 and 101. Row 4 shares only the item, so it is no
             // repeat.
             b.auxOpenings = auxOpeningBlock({{1122, 101, 5, 0}, {2202, 101, 1, 0}, {1122, 101, 7, 0}});
         },
         u"项目核算科目期初余额表", 5, 0,
         u"【项目核算科目期初余额表】第 5 行与第 3 行都是科目 1122、核算项目 101 的期初余额", true},
        {"an opening row whose item code is text",
         [](AccountSetCells& b) { b.auxOpenings.at(3, 6) = text(u"华东"); }, u"项目核算科目期初余额表", 3, 6,
         u"核算项目代码“华东”不是数字", true},
    };
}

// Every computation has to report the same place for the same fault, so one check serves them all.
// Sheet, row and column must match exactly, the message in part.
void expectFault(const workbook::DataError& error, const FaultCase& c) {
    EXPECT_EQ(error.sheet, QString::fromUtf16(c.sheet));
    EXPECT_EQ(error.row, c.row);
    EXPECT_EQ(error.column, c.column);
    EXPECT_TRUE(error.message.contains(QString::fromUtf16(c.messagePart))) << error.message.toStdString();
    // This flag is kept for a repeated item code, which has its own test below.
    EXPECT_FALSE(error.auxItemDuplicateStop);
}

// Runs each fault through the computations from the one that reads the most to the one that reads
// the least, and leaves a case as soon as the remaining ones do not read the spoiled cells.
TEST(BalanceErrors, EveryComputationStopsOnAFaultWithItsPlace) {
    const lanhe::ReportPeriod period = lanhe::monthPeriod(2024, 3);
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one change cannot carry over into the next.
        AccountSetCells blocks = soundAccountSet();
        // The untouched set must pass first; otherwise the failure below would not prove anything
        // about the change.
        ASSERT_TRUE(ComputeTrialBalance(blocks, {}, period, {.showAuxDetail = true}).ok());
        c.spoil(blocks);
        const workbook::DataResult<TrialBalance> withItems =
            ComputeTrialBalance(blocks, {}, period, {.showAuxDetail = true});
        ASSERT_FALSE(withItems.ok());
        expectFault(withItems.error(), c);
        if (c.auxOnly) {
            // The same spoiled set passes without the items. The remaining computations are given
            // only the chart and the vouchers, so the case ends here.
            EXPECT_TRUE(ComputeTrialBalance(blocks, {}, period, {}).ok());
            continue;
        }
        const workbook::DataResult<TrialBalance> accountsOnly = ComputeTrialBalance(blocks, {}, period, {});
        ASSERT_FALSE(accountsOnly.ok());
        expectFault(accountsOnly.error(), c);
        const workbook::DataResult<MonthlyTrialBalance> monthly =
            ComputeMonthlyTrialBalance(blocks.chart, blocks.vouchers, period);
        ASSERT_FALSE(monthly.ok());
        expectFault(monthly.error(), c);
        // The summary never reads the opening balances.
        if (QString::fromUtf16(c.sheet) == u"科目设置表" && c.column != 1)
            continue;
        // Voucher faults and chart faults in column A get this far. Many sit in January or
        // February lines while the period is March, so the summary has to check lines outside its
        // month too.
        const workbook::DataResult<AccountSummary> summary =
            computeAccountSummary(blocks.chart, blocks.vouchers, period);
        ASSERT_FALSE(summary.ok());
        expectFault(summary.error(), c);
    }
}

// Kept out of the table because this stop sets auxItemDuplicateStop, which expectFault requires to
// be false, and because its title and whole message are checked.
TEST(BalanceErrors, ARepeatedItemCodeStopsOnItsRowForTheUserToFix) {
    AccountSetCells blocks = soundAccountSet();
    // The items fill rows 3 to 5. Code 101 stands in rows 3 and 5, and the later row is the one
    // reported.
    blocks.auxItems = auxItemBlock({{101, 1, u"华东"}, {102, 1, u"华南"}, {101, 1, u"华东二"}});
    const lanhe::ReportPeriod period = lanhe::monthPeriod(2024, 3);
    const workbook::DataResult<TrialBalance> stopped =
        ComputeTrialBalance(blocks, {}, period, {.showAuxDetail = true});
    ASSERT_FALSE(stopped.ok());
    const workbook::DataError& error = stopped.error();
    EXPECT_TRUE(error.auxItemDuplicateStop);
    EXPECT_EQ(error.sheet, u"项目核算表");
    EXPECT_EQ(error.row, 5);
    EXPECT_EQ(error.column, 1);
    EXPECT_EQ(error.title, u"录入的数据 的错误提示：");
    // Compared in full, so the leading spaces and the line break are part of what is expected.
    EXPECT_EQ(
        error.message,
        u"    提示：  发现【项目核算表】中已录入的辅助核算项目代码 第 5 "
        u"行，与之前行的代码有重复，请检查修改后重新运行本计算过程！ \r\n"
        u"    本计算过程将终止，并会在点击确定之后转到excel文件的【项目核算表】中存在重复代码的出错位置。");
    // Without the item breakdown the item sheet is not read; after the fix the next run succeeds.
    EXPECT_TRUE(ComputeTrialBalance(blocks, {}, period, {}).ok());
    // Makes the codes 101, 102 and 103. The set is converted again for the next call, which
    // therefore sees the change.
    blocks.auxItems.at(5, 1) = number(103);
    EXPECT_TRUE(ComputeTrialBalance(blocks, {}, period, {.showAuxDetail = true}).ok());
}

TEST(BalanceErrors, FaultsBelowTheDataOrInUnreadColumnsDoNotStop) {
    AccountSetCells blocks = soundAccountSet();
    // An item that belongs to no account of the chart, a junk account row in the opening sheet and a text
    // in an unused voucher column. (A code missing from the chart is a fault: see above.)
    blocks.auxItems = auxItemBlock({{101, 1, u"华东"}, {102, 1, u"华南"}, {102, 1, u"重复但属第二类"}});
    // Replaces the second 102 before the run, since a repeated code would stop it. The codes are
    // then 101, 102 and 202.
    blocks.auxItems.at(5, 1) = number(202);
    // Text in the account column makes the row one to pass over, whereas text in the item column
    // next to a usable account is a fault, as the table above shows.
    blocks.auxOpenings.at(3, 1) = text(u"合计");
    blocks.vouchers.at(3, 8) = text(u"美元");
    // Run with the item breakdown, because without it the auxiliary sheets are not read and two of
    // the three changes would go untested.
    const workbook::DataResult<TrialBalance> result =
        ComputeTrialBalance(blocks, {}, lanhe::monthPeriod(2024, 3), {.showAuxDetail = true});
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
}

}  // namespace
}  // namespace balances
