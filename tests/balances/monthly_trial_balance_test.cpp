// The twelve-month trial balance, and its agreement with the trial balance of every month.

#include "balances/monthly_trial_balance.h"
#include "balances/balance_fixture.h"
#include "balances/monthly_trial_balance_rows.h"
#include "balances/trial_balance.h"

#include <gtest/gtest.h>

#include <map>

namespace balances {
namespace {

using namespace balances::testing;
using numeric::Decimal;
using Rows = MonthlyTrialBalanceRows;

// A failed computation is recorded as a test failure and yields an empty table, so the caller goes
// on with something it can inspect. Tests that index into the rows therefore need their own size
// check first.
MonthlyTrialBalance computed(const AccountSetBlocks& blocks, const lanhe::ReportPeriod& period) {
    workbook::DataResult<MonthlyTrialBalance> result =
        ComputeMonthlyTrialBalance(blocks.chart, blocks.vouchers, period);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message.toStdString());
    return result.ok() ? *result : MonthlyTrialBalance{};
}

// A year with earlier-year lines, a three-level account, a credit account, an empty direction and an
// account that never moves.
AccountSetBlocks busyYear() {
    // The 2023 lines exist to be folded into the 2024 openings: 1001 starts at 500 + 50 = 550. The
    // January debits 0.125 and 0.375 round to 0.12 and 0.38, so rounding each line or rounding the
    // sum gives the same 0.5 that 6001 carries as credit.
    return accountSet(
        {
            {1001, u"库存现金", u"借", 500, 0},
            {1122, u"应收账款", u"借"},
            {112201, u"华东"},
            {11220101, u"上海"},
            {1601, u"固定资产", u"借", 80, 0},
            {2202, u"应付账款", u"贷", 0, 300},
            {2241, u"其他应付款", u""},
            {6001, u"主营业务收入", u"贷"},
        },
        {
            {2023, 12, 1001, 50, 0},
            {2023, 12, 2241, 0, 50},
            {2024, 1, 11220101, 0.125, 0},
            {2024, 1, 11220101, 0.375, 0},
            {2024, 1, 6001, 0, 0.5},
            {2024, 2, 1001, 0, 120},
            {2024, 2, 2202, 120, 0},
            {2024, 4, 2241, 10, 0},
            {2024, 4, 1001, 0, 10},
            {2024, 5, 1001, 1000, 0},
            {2024, 5, 6001, 0, 1000},
            {2025, 1, 1001, 1, 0},
            {2025, 1, 6001, 0, 1},
        });
}

// Columns 1 and 2 hold key and name, 3 and 4 the opening. Each month then takes four: debit,
// credit, closing debit, closing credit. January is 5 to 8, April 17 to 20 and December 49 to 52,
// which is how the column numbers below are to be read.
TEST(MonthlyTrialBalance, RunsMonthByMonthOnEachAccountsSide) {
    const MonthlyTrialBalance table = computed(busyYear(), lanhe::monthPeriod(2024, 4));
    const Rows rows(table);
    // This must stop the test on a mismatch, because the loop below indexes eight rows directly.
    ASSERT_EQ(table.rows.size(), 8u);  // every account, the unmoved 1601 too
    // Eight accounts fill rows 1 to 8. Row 9 stays blank as a separator and the totals stand in
    // row 10.
    EXPECT_EQ(rows.nextRow(), 9);
    EXPECT_EQ(rows.totalRow(), 10);

    // key, opening debit/credit, then per month debit, credit, closing on the account's side
    struct Expected {
        const char16_t* key;
        const char16_t* name;
        const char* opening[2];
        // Maps a column to its amount. Only the columns listed are compared, so a case can name
        // just the cells that matter to it.
        std::map<int, const char*> cells;
    };
    // Only 11220101 has lines of its own; its parents 112201 and 1122 show the same 0.5 because
    // amounts add up through the levels. Keys carry a leading space, and names are indented by one
    // full-width space for each level below the first.
    const Expected expected[] = {
        {u" 1001",
         u"库存现金",
         {"550", "0"},
         {{7, "550"}, {9, "0"}, {10, "120"}, {11, "430"}, {15, "430"}, {18, "10"}, {19, "420"}}},
        {u" 1122", u"应收账款", {"0", "0"}, {{5, "0.5"}, {7, "0.5"}, {19, "0.5"}}},
        {u" 112201", u"　华东", {"0", "0"}, {{5, "0.5"}, {7, "0.5"}}},
        {u" 11220101", u"　　上海", {"0", "0"}, {{5, "0.5"}, {6, "0"}, {7, "0.5"}}},
        {u" 1601", u"固定资产", {"80", "0"}, {{5, "0"}, {7, "80"}, {19, "80"}}},
        {u" 2202", u"应付账款", {"0", "300"}, {{9, "120"}, {12, "180"}, {20, "180"}}},
        // An empty direction counts as credit: the earlier year's credit folds into the opening credit.
        {u" 2241", u"其他应付款", {"0", "50"}, {{8, "50"}, {17, "10"}, {20, "40"}}},
        {u" 6001", u"主营业务收入", {"0", "0"}, {{6, "0.5"}, {8, "0.5"}, {20, "0.5"}}},
    };
    for (int i = 0; i < 8; ++i) {
        const Expected& want = expected[i];
        const int row = i + 1;
        SCOPED_TRACE(QString::fromUtf16(want.key).toStdString());
        EXPECT_EQ(rows.cell(row, 1), text(want.key));
        EXPECT_EQ(rows.cell(row, 2), text(want.name));
        EXPECT_EQ(rows.amount(row, 3), dec(want.opening[0]));
        EXPECT_EQ(rows.amount(row, 4), dec(want.opening[1]));
        for (const auto& [column, value] : want.cells)
            EXPECT_EQ(rows.amount(row, column), dec(value)) << "column " << column;
        // The side comes from the computed row, so the empty direction of 2241 is tested as the
        // credit side it resolves to.
        const bool debitSide =
            table.rows[static_cast<std::size_t>(i)].direction == workbook::BalanceDirection::Debit;
        // Having no amount differs from having the amount 0. Up to April a quiet month still holds
        // 0, as 1001 does in column 9. Later months, and the closing column of the opposite side,
        // must hold nothing at all.
        for (int month = 1; month <= 12; ++month) {
            const bool written = month <= 4;
            EXPECT_EQ(rows.amount(row, Rows::debitColumn(month)).has_value(), written);
            EXPECT_EQ(rows.amount(row, Rows::closingDebitColumn(month)).has_value(), written && debitSide);
            EXPECT_EQ(rows.amount(row, Rows::closingCreditColumn(month)).has_value(), written && !debitSide);
        }
    }
    // Totals over the first-level rows, every one of the 50 columns, 0 after April.
    EXPECT_EQ(rows.cell(rows.totalRow(), 2), text(u"               合  计"));
    EXPECT_EQ(rows.cell(rows.totalRow(), 1), spreadsheet::CellValue());
    // 550 + 80 on the debit side; the credit side below is 300 + 50.
    EXPECT_EQ(rows.amount(rows.totalRow(), 3), dec("630"));
    EXPECT_EQ(rows.amount(rows.totalRow(), 4), dec("350"));
    // 0.5 and not 1.5, which is what adding 1122 together with its two descendants would give.
    EXPECT_EQ(rows.amount(rows.totalRow(), 5), dec("0.5"));
    EXPECT_EQ(rows.amount(rows.totalRow(), 19), dec("500.5"));  // 420 + 0.5 + 80
    EXPECT_EQ(rows.amount(rows.totalRow(), 20), dec("220.5"));  // 180 + 40 + 0.5
    EXPECT_EQ(rows.amount(rows.totalRow(), 21), dec("0"));
    // The last column must hold a real number 0, not an empty cell.
    EXPECT_EQ(rows.cell(rows.totalRow(), 52), number(0));
    // The separator row has to be empty across the full width.
    for (int column = 1; column <= MonthlyTrialBalanceColumnCount; ++column)
        EXPECT_EQ(rows.cell(rows.nextRow(), column), spreadsheet::CellValue());
    EXPECT_EQ(rows.toBlock().rows(), 10);
    EXPECT_EQ(rows.toBlock().columns(), 52);
}

// The two ends of the range: a table that stops after its first month, and a year whose amounts
// all come from the opening.
TEST(MonthlyTrialBalance, JanuaryOnlyAndYearsWithoutLines) {
    const MonthlyTrialBalance january = computed(busyYear(), lanhe::monthPeriod(2024, 1));
    const Rows rows(january);
    EXPECT_EQ(rows.amount(1, 7), dec("550"));
    // February lies past the end month, so the account row has no amount there while the totals
    // row still shows 0.
    EXPECT_FALSE(rows.amount(1, 9));
    EXPECT_EQ(rows.amount(rows.totalRow(), 9), dec("0"));

    // 2026 has no lines: every earlier line is in the opening.
    const MonthlyTrialBalance later = computed(busyYear(), lanhe::monthPeriod(2026, 12));
    const Rows laterRows(later);
    // 1001 carries 550 - 120 - 10 + 1000 + 1 = 1421 into 2026. With no movement in that year, the
    // December closing in column 51 is the same figure.
    EXPECT_EQ(laterRows.amount(1, 3), dec("1421"));
    EXPECT_EQ(laterRows.amount(1, 51), dec("1421"));
    // 6001 collects 0.5 + 1000 + 1 on its credit side.
    EXPECT_EQ(laterRows.amount(8, 4), dec("1001.5"));
}

// A quarter period runs the table to the quarter's last month, as that month's period does.
TEST(MonthlyTrialBalance, QuarterRunsToItsLastMonth) {
    const MonthlyTrialBalance quarter = computed(busyYear(), lanhe::quarterPeriod(2024, 2));
    const MonthlyTrialBalance june = computed(busyYear(), lanhe::monthPeriod(2024, 6));
    EXPECT_EQ(Rows(quarter).toBlock(), Rows(june).toBlock());
    // April ends earlier and must give a different block. This shows that the equality above
    // really depends on the end month.
    const MonthlyTrialBalance april = computed(busyYear(), lanhe::monthPeriod(2024, 4));
    EXPECT_NE(Rows(quarter).toBlock(), Rows(april).toBlock());
}

// With no accounts the blank separator is row 1 and the totals row, all zero, is row 2.
TEST(MonthlyTrialBalance, AnEmptyChartGivesOnlyTheTotalsRow) {
    const MonthlyTrialBalance table = computed(accountSet({}, {}), lanhe::monthPeriod(2024, 6));
    const Rows rows(table);
    EXPECT_EQ(rows.nextRow(), 1);
    EXPECT_EQ(rows.totalRow(), 2);
    EXPECT_EQ(rows.amount(2, 3), dec("0"));
}

// Codes 1000 to 6999 give 6000 accounts without a single voucher line, and each must still get its
// row, so the result has no fixed capacity.
TEST(MonthlyTrialBalance, TheResultGrowsWithTheChart) {
    std::vector<ChartRow> chart;
    for (int code = 1000; code < 7000; ++code)
        chart.push_back({static_cast<double>(code), u"科目"});
    EXPECT_EQ(computed(accountSet(chart, {}), lanhe::monthPeriod(2024, 12)).rows.size(), 6000u);
}

// Every month's trial balance agrees with the twelve-month table: its opening, its month, its year to
// date and its closing; the rows it leaves out are all zero in the table.
TEST(MonthlyTrialBalance, AgreesWithTheTrialBalanceOfEveryMonth) {
    const AccountSetBlocks blocks = busyYear();
    // Running to December fills the columns of all twelve months, so one table can be compared
    // with twelve separate trial balances.
    const MonthlyTrialBalance table = computed(blocks, lanhe::monthPeriod(2024, 12));
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const workbook::DataResult<TrialBalance> trial =
            ComputeTrialBalance(blocks, {}, lanhe::monthPeriod(2024, month), {});
        ASSERT_TRUE(trial.ok());
        // Counts the table rows found in the trial balance. Compared with the trial balance's size
        // after the loop, it shows that the trial balance has no row the table lacks.
        std::size_t matched = 0;
        for (const MonthlyTrialBalanceRow& row : table.rows) {
            Decimal yearDebit;
            Decimal yearCredit;
            // The table holds no year-to-date figure, so it is built here by adding the months
            // from January up to the one compared.
            for (int m = 1; m <= month; ++m) {
                yearDebit += row.months[static_cast<std::size_t>(m - 1)].debit;
                yearCredit += row.months[static_cast<std::size_t>(m - 1)].credit;
            }
            const MonthColumns& current = row.months[static_cast<std::size_t>(month - 1)];
            const TrialBalanceRow* found = nullptr;
            // Rows are paired by key text and not by position, because the trial balance may leave
            // rows out and the indexes then drift apart.
            for (const TrialBalanceRow& candidate : trial->rows)
                if (candidate.key.text() == row.key.text())
                    found = &candidate;
            // A missing row is accepted only if its opening and its year to date are all zero;
            // anything else would be an amount lost from the trial balance.
            if (found == nullptr) {
                EXPECT_TRUE(row.openingDebit.isZero() && row.openingCredit.isZero() && yearDebit.isZero() &&
                            yearCredit.isZero())
                    << row.key.text().toStdString();
                continue;
            }
            ++matched;
            EXPECT_EQ(found->openingDebit, row.openingDebit);
            EXPECT_EQ(found->openingCredit, row.openingCredit);
            EXPECT_EQ(found->periodDebit, current.debit);
            EXPECT_EQ(found->periodCredit, current.credit);
            EXPECT_EQ(found->yearDebit, yearDebit);
            EXPECT_EQ(found->yearCredit, yearCredit);
            EXPECT_EQ(found->closingDebit, current.closingDebit);
            EXPECT_EQ(found->closingCredit, current.closingCredit);
        }
        EXPECT_EQ(matched, trial->rows.size());
        // The totals array begins at sheet column 3, hence the offset: January's closing debit is
        // column 7 and stands at index 4.
        EXPECT_EQ(trial->totals.closingDebit,
                  table.totals[static_cast<std::size_t>(Rows::closingDebitColumn(month) - 3)]);
        EXPECT_EQ(trial->totals.closingCredit,
                  table.totals[static_cast<std::size_t>(Rows::closingCreditColumn(month) - 3)]);
    }
}

}  // namespace
}  // namespace balances
