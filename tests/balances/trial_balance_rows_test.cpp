// The trial balance read through the table shape its readers know: sixteen columns, an empty row after
// the result rows and the totals row below it.

#include "balances/trial_balance_rows.h"
#include "balances/balance_fixture.h"

#include <gtest/gtest.h>

namespace balances {
namespace {

using namespace balances::testing;
using spreadsheet::CellValue;
using Column = TrialBalanceColumn;

TEST(TrialBalanceRows, ColumnsKeepTheirMeaning) {
    AccountSetBlocks blocks = accountSet(
        {
            {1122, u"应收账款", u"借", 0, 0, u"1", number(3)},
            {2202, u"应付账款", u"贷", 0, 200, u"", number(30)},
            {220201, u"供应商甲", u"贷"},
        },
        {
            {2024, 8, 1122, 50, 0, 101},
            {2024, 8, 220201, 0, 50},
        },
        {{101, 1, u"华东"}});
    const workbook::DataResult<TrialBalance> result =
        ComputeTrialBalance(blocks, {}, lanhe::monthPeriod(2024, 8), {.showAuxDetail = true});
    ASSERT_TRUE(result.ok());
    const TrialBalanceRows rows(*result);
    ASSERT_EQ(rows.nextRow(), 5);  // 1122, its item, 2202, 220201
    EXPECT_EQ(rows.totalRow(), 6);

    EXPECT_EQ(rows.cell(1, Column::Key), text(u" 1122"));
    EXPECT_EQ(rows.cell(2, Column::Key), text(u" 1122 101"));
    EXPECT_EQ(rows.cell(2, Column::Name), text(u"　华东"));
    EXPECT_EQ(rows.cell(2, Column::KeyAndName), text(u" 1122 101          华东"));
    EXPECT_EQ(rows.cell(4, Column::Name), text(u"　供应商甲"));
    EXPECT_EQ(rows.cell(4, Column::KeyAndName), text(u" 220201          供应商甲"));
    // Amounts 3 to 8 are numbers, zeros included; one closing column by the direction.
    EXPECT_EQ(rows.cell(1, Column::OpeningDebit), number(0));
    EXPECT_EQ(rows.cell(1, Column::PeriodDebit), number(50));
    EXPECT_EQ(rows.cell(1, Column::ClosingDebit), number(50));
    EXPECT_EQ(rows.cell(1, Column::ClosingCredit), CellValue());
    EXPECT_EQ(rows.cell(3, Column::ClosingDebit), CellValue());
    EXPECT_EQ(rows.cell(3, Column::ClosingCredit), number(250));
    EXPECT_EQ(rows.amount(3, Column::ClosingCredit), dec("250"));
    // The chart's columns D, V, E, X, Z as stored; an item row carries its account's.
    EXPECT_EQ(rows.cell(2, Column::Category), text(u"资产类"));
    EXPECT_EQ(rows.cell(2, Column::ReportLine1), number(3));
    EXPECT_EQ(rows.cell(2, Column::Direction), text(u"借"));
    EXPECT_EQ(rows.cell(2, Column::ReportLine2), number(3));
    EXPECT_EQ(rows.cell(2, Column::ReportLine3), number(103));
    EXPECT_EQ(rows.cell(3, Column::ReportLine1), number(30));

    for (int column = 1; column <= TrialBalanceColumnCount; ++column)
        EXPECT_EQ(rows.cell(rows.nextRow(), column), CellValue()) << column;
    const int total = rows.totalRow();
    EXPECT_EQ(rows.cell(total, Column::Key), CellValue());
    EXPECT_EQ(rows.cell(total, Column::Name).toText().size(), 19);
    EXPECT_EQ(rows.cell(total, Column::Name), text(u"               合  计"));
    EXPECT_EQ(rows.cell(total, Column::OpeningCredit), number(200));
    EXPECT_EQ(rows.cell(total, Column::PeriodDebit), number(50));
    EXPECT_EQ(rows.cell(total, Column::PeriodCredit), number(50));
    EXPECT_EQ(rows.cell(total, Column::ClosingDebit), number(50));
    EXPECT_EQ(rows.cell(total, Column::ClosingCredit), number(250));
    for (int column = 11; column <= TrialBalanceColumnCount; ++column)
        EXPECT_EQ(rows.cell(total, column), CellValue());

    const spreadsheet::CellBlock block = rows.toBlock();
    EXPECT_EQ(block.rows(), 6);
    EXPECT_EQ(block.columns(), 16);
    EXPECT_EQ(block.at(3, 10), number(250));
    EXPECT_EQ(block.at(6, 2), text(u"               合  计"));
}

}  // namespace
}  // namespace balances
