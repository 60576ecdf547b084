// The account summary of one month: roll-up to parents, accounts without movement left out, totals
// over first-level rows, and the month a quarter stands for.

#include "balances/account_summary.h"
#include "balances/balance_fixture.h"

#include <gtest/gtest.h>

namespace balances {
namespace {

using namespace balances::testing;

// Feeds one small account set to computeAccountSummary and reads the result through
// AccountSummaryRows, which puts the accounts from row 1 on, then a blank row, then the total.
// June 2023 and the months next to June 2024 carry amounts of their own (99, 5 and 7), so a line
// taken from the wrong month changes a checked figure. Each month balances by itself, which keeps
// both totals equal.
AccountSetBlocks summarySet() {
    return accountSet(
        {
            {1001, u"库存现金"},
            {1002, u"银行存款"},
            {100201, u"工商银行"},
            {1122, u"应收账款"},
            {2202, u"应付账款", u"贷"},
            {6001, u"主营业务收入", u"贷"},
        },
        {
            {2023, 6, 1001, 99, 0},
            {2023, 6, 6001, 0, 99},
            {2024, 5, 1001, 5, 0},
            {2024, 5, 6001, 0, 5},
            {2024, 6, 100201, 0.125, 0},
            {2024, 6, 100201, 0.375, 0},
            {2024, 6, 6001, 0, 0.5},
            {2024, 6, 1122, 40, 0},
            {2024, 6, 2202, 0, 40},
            {2024, 7, 1001, 7, 0},
            {2024, 7, 6001, 0, 7},
        });
}

TEST(AccountSummary, SumsOneMonthRolledUpToListedAccounts) {
    struct Case {
        const char* name;
        lanhe::ReportPeriod period;
    };
    // Quarter 2 covers June only; the months before it and the lines after it are passed over.
    for (const Case& c :
         {Case{"June", lanhe::monthPeriod(2024, 6)}, Case{"quarter 2", lanhe::quarterPeriod(2024, 2)}}) {
        SCOPED_TRACE(c.name);
        const workbook::DataResult<AccountSummary> summary =
            computeAccountSummary(summarySet().chart, summarySet().vouchers, c.period);
        ASSERT_TRUE(summary.ok());
        const AccountSummaryRows rows(*summary);
        // The first row after the accounts: five are listed, so 6.
        ASSERT_EQ(rows.nextRow(), 6);
        // 1002 has no line of its own; its 0.5 is 0.125 + 0.375 rolled up from 100201. 1001 moved
        // only in other months and is absent.
        const spreadsheet::CellValue expected[5][4] = {
            {text(u" 1002"), text(u"银行存款"), number(0.5), number(0)},
            {text(u" 100201"), text(u"　工商银行"), number(0.5), number(0)},
            {text(u" 1122"), text(u"应收账款"), number(40), number(0)},
            {text(u" 2202"), text(u"应付账款"), number(0), number(40)},
            {text(u" 6001"), text(u"主营业务收入"), number(0), number(0.5)},
        };
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 4; ++column)
                EXPECT_EQ(rows.cell(row, column), expected[row - 1][column - 1]) << row << "," << column;
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(rows.cell(6, column), spreadsheet::CellValue());
        EXPECT_EQ(rows.cell(7, 1), spreadsheet::CellValue());
        EXPECT_EQ(rows.cell(7, 2), text(u"               合  计"));
        // 0.5 on 1002 plus 40 on 1122. Adding the sub-account 100201 as well would give 41.
        EXPECT_EQ(summary->totalDebit, dec("40.5"));
        EXPECT_EQ(summary->totalCredit, dec("40.5"));
        EXPECT_EQ(rows.toBlock().rows(), 7);
    }
}

TEST(AccountSummary, AMonthWithoutLinesListsNothing) {
    const AccountSetBlocks blocks = summarySet();
    const workbook::DataResult<AccountSummary> summary =
        computeAccountSummary(blocks.chart, blocks.vouchers, lanhe::monthPeriod(2024, 3));
    ASSERT_TRUE(summary.ok());
    const AccountSummaryRows rows(*summary);
    // With no accounts the blank row is row 1 and the total follows in row 2, holding zeros rather
    // than empty cells.
    EXPECT_EQ(rows.totalRow(), 2);
    EXPECT_EQ(rows.cell(2, 3), number(0));
    EXPECT_EQ(rows.cell(2, 4), number(0));
}

}  // namespace
}  // namespace balances
