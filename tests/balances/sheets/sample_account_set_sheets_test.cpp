// The three balance sheets of the sample account set read back cell by cell against what the balance engine
// computes from the same workbook: the sheets show the engine's figures in the engine's order, with the zero
// amounts of account rows left empty (the summary keeps 0 on a side without movement).

#include "balances/account_summary.h"
#include "balances/account_summary_sheet.h"
#include "balances/monthly_trial_balance_rows.h"
#include "balances/monthly_trial_balance_sheet.h"
#include "balances/trial_balance_rows.h"
#include "balances/trial_balance_sheet.h"
#include "report_fixture.h"
#include "templates/data/sample_account_set.h"
#include "workbook/chart_sheet.h"
#include "workbook/voucher_sheet.h"

#include <map>
#include <utility>

namespace balances {
namespace {

using namespace balances::testing;
using numeric::Decimal;
using spreadsheet::CellValue;

CellValue amountCell(const numeric::Decimal& amount) {
    return amount == numeric::Decimal() ? CellValue() : CellValue::number(amount.toDouble());
}

// The sample's sheets as its template workbook holds them.
AccountSetBlocks sampleAccountSet() {
    using workbook::ChartColumn;
    using workbook::VoucherColumn;
    std::map<QString, const templates::ChartOpening*> openings;
    for (const templates::ChartOpening& opening : templates::sampleOpenings())
        openings[opening.code.toString()] = &opening;

    const std::span<const templates::ChartAccount> chart = templates::sampleChart();
    AccountSetBlocks blocks;
    spreadsheet::CellBlock chartBlock(static_cast<int>(chart.size()) + 2, workbook::ChartLastColumn);
    int row = 3;
    for (const templates::ChartAccount& account : chart) {
        const auto at = [&](ChartColumn column) -> CellValue& {
            return chartBlock.at(row, workbook::columnNumber(column));
        };
        at(ChartColumn::Code) = CellValue::text(account.code.toString());
        at(ChartColumn::Name) = CellValue::text(account.name.toString());
        at(ChartColumn::Category) =
            CellValue::text(workbook::accountCategoryText(account.category).toString());
        at(ChartColumn::Direction) =
            CellValue::text(workbook::balanceDirectionText(account.direction).toString());
        at(ChartColumn::AuxClass) = CellValue::text(account.traits.auxClass.toString());
        if (const auto found = openings.find(account.code.toString()); found != openings.end()) {
            at(ChartColumn::OpeningDebit) = amountCell(found->second->debit);
            at(ChartColumn::OpeningCredit) = amountCell(found->second->credit);
        }
        ++row;
    }

    const std::span<const templates::VoucherLine> lines = templates::sampleVouchers();
    spreadsheet::CellBlock vouchersBlock(static_cast<int>(lines.size()) + 2, 21);
    row = 3;
    for (const templates::VoucherLine& line : lines) {
        const auto at = [&](VoucherColumn column) -> CellValue& {
            return vouchersBlock.at(row, workbook::columnNumber(column));
        };
        at(VoucherColumn::Date) = CellValue::date(*spreadsheet::serialFromDate(line.date));
        at(VoucherColumn::VoucherNumber) = CellValue::text(line.number);
        at(VoucherColumn::Summary) = CellValue::text(line.summary);
        at(VoucherColumn::AccountCode) = CellValue::number(line.accountCode.toDouble());
        at(VoucherColumn::AccountName) = CellValue::text(line.accountName);
        at(VoucherColumn::Debit) = amountCell(line.debit);
        at(VoucherColumn::Credit) = amountCell(line.credit);
        if (!line.auxItem.isEmpty())
            at(VoucherColumn::AuxItem) = CellValue::text(line.auxItem.toString());
        ++row;
    }

    const std::span<const templates::AuxItem> items = templates::sampleAuxItems();
    spreadsheet::CellBlock auxItemsBlock(static_cast<int>(items.size()) + 2, 4);
    row = 3;
    for (const templates::AuxItem& item : items) {
        auxItemsBlock.at(row, 1) = CellValue::text(item.code.toString());
        auxItemsBlock.at(row, 2) = CellValue::number(item.level);
        auxItemsBlock.at(row, 3) = CellValue::text(item.name.toString());
        if (item.everyClass)
            auxItemsBlock.at(row, 4) = CellValue::text(QStringLiteral("是"));
        ++row;
    }

    const std::span<const templates::AuxOpening> auxOpenings = templates::sampleAuxOpenings();
    spreadsheet::CellBlock auxOpeningsBlock(static_cast<int>(auxOpenings.size()) + 2, 9);
    row = 3;
    for (const templates::AuxOpening& opening : auxOpenings) {
        auxOpeningsBlock.at(row, 1) = CellValue::text(opening.accountCode.toString());
        auxOpeningsBlock.at(row, 6) = CellValue::text(opening.itemCode.toString());
        auxOpeningsBlock.at(row, 8) = amountCell(opening.debit);
        auxOpeningsBlock.at(row, 9) = amountCell(opening.credit);
        ++row;
    }
    blocks.chart = std::move(chartBlock);
    blocks.vouchers = std::move(vouchersBlock);
    blocks.auxItems = std::move(auxItemsBlock);
    blocks.auxOpenings = std::move(auxOpeningsBlock);
    return blocks;
}

// What a sheet should show of an engine table: zero amounts of account rows empty, the rest as computed.
template <typename Rows>
QList<QStringList> expectedCells(const Rows& rows, int columns, bool blankZeros) {
    QList<QStringList> expected;
    for (int row = 1; row <= rows.rowCount(); ++row) {
        QStringList values;
        for (int column = 1; column <= columns; ++column) {
            const CellValue cell = rows.cell(row, column);
            const bool accountRow = row < rows.nextRow();
            values << (blankZeros && accountRow && column >= 3 && cell.isNumber() && cell.toNumber() == 0
                           ? QString()
                           : shown(cell));
        }
        expected << values;
    }
    return expected;
}

class SampleAccountSetTest : public ReportSheetTest {
  protected:
    SampleAccountSetTest() { openAccountSet(sampleAccountSet()); }
    const lanhe::ReportPeriod period = lanhe::monthPeriod(templates::SampleYear, 6);
};

TEST_F(SampleAccountSetTest, TrialBalanceSheetShowsWhatTheEngineComputed) {
    const workbook::TrialBalanceOptions options{.showAuxDetail = true};
    const ReportSheetOutcome outcome = produceTrialBalanceSheet(*workbook, input(period, options));
    ASSERT_TRUE(outcome.written());
    EXPECT_EQ(outcome.verdict, TotalsVerdict::Balanced);

    const workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(*workbook, true);
    ASSERT_TRUE(blocks.ok());
    const workbook::DataResult<TrialBalance> computed =
        ComputeTrialBalance(*blocks, readBalanceInfoSettings(*workbook), period, options);
    ASSERT_TRUE(computed.ok());
    const TrialBalanceRows rows(*computed);
    ASSERT_GT(rows.nextRow(), 40);
    EXPECT_EQ(cells(*outcome.sheet, 6, 5 + rows.rowCount(), 10), expectedCells(rows, 10, true));
}

TEST_F(SampleAccountSetTest, TwelveMonthSheetShowsWhatTheEngineComputed) {
    const ReportSheetOutcome outcome = produceMonthlyTrialBalanceSheet(*workbook, input(period));
    ASSERT_TRUE(outcome.written());
    const workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(*workbook, false);
    ASSERT_TRUE(blocks.ok());
    const workbook::DataResult<MonthlyTrialBalance> computed =
        ComputeMonthlyTrialBalance(blocks->chart, blocks->vouchers, period);
    ASSERT_TRUE(computed.ok());
    const MonthlyTrialBalanceRows rows(*computed);
    EXPECT_EQ(cells(*outcome.sheet, 6, 5 + rows.rowCount(), 52), expectedCells(rows, 52, true));
}

TEST_F(SampleAccountSetTest, AccountSummarySheetShowsWhatTheEngineComputed) {
    const ReportSheetOutcome outcome = produceAccountSummarySheet(*workbook, input(period));
    ASSERT_TRUE(outcome.written());
    const workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(*workbook, false);
    ASSERT_TRUE(blocks.ok());
    const workbook::DataResult<AccountSummary> computed =
        computeAccountSummary(blocks->chart, blocks->vouchers, period);
    ASSERT_TRUE(computed.ok());
    const AccountSummaryRows rows(*computed);
    ASSERT_GT(rows.nextRow(), 10);
    EXPECT_EQ(cells(*outcome.sheet, 6, 5 + rows.rowCount(), 4), expectedCells(rows, 4, false));
    EXPECT_EQ(cells(*outcome.sheet, 5 + rows.rowCount(), 5 + rows.rowCount(), 4)[0][2],
              cells(*outcome.sheet, 5 + rows.rowCount(), 5 + rows.rowCount(), 4)[0][3]);
}

// The sample's figures summed by hand from its data, apart from the engine: every first-level account's
// closing on the sheet side of its direction is its opening net plus the lines booked on it and its
// sub-accounts up to the month; and every month's trial balance agrees with the twelve-month table.
TEST(SampleAccountSet, TrialBalanceAgreesWithHandSumsAndTheTwelveMonthTable) {
    const AccountSetBlocks blocks = sampleAccountSet();
    std::map<QString, Decimal> openingNet;  // debit minus credit, by first-level code
    for (const templates::ChartOpening& opening : templates::sampleOpenings())
        if (opening.code.size() == 4)
            openingNet[opening.code.toString()] += opening.debit - opening.credit;

    const workbook::DataResult<MonthlyTrialBalance> table = ComputeMonthlyTrialBalance(
        blocks.chart, blocks.vouchers, lanhe::monthPeriod(templates::SampleYear, 12));
    ASSERT_TRUE(table.ok());
    std::map<QString, const MonthlyTrialBalanceRow*> tableRows;
    for (const MonthlyTrialBalanceRow& row : table->rows)
        tableRows[row.key.text()] = &row;

    int linesSeen = 0;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        std::map<QString, Decimal> net = openingNet;
        for (const templates::VoucherLine& line : templates::sampleVouchers()) {
            if (line.date.year() != templates::SampleYear || line.date.month() > month)
                continue;
            net[line.accountCode.left(4).toString()] += line.debit - line.credit;
            if (month == 12)
                ++linesSeen;
        }
        const workbook::DataResult<TrialBalance> trial =
            ComputeTrialBalance(blocks, {}, lanhe::monthPeriod(templates::SampleYear, month), {});
        ASSERT_TRUE(trial.ok());
        int firstLevelRows = 0;
        for (const TrialBalanceRow& row : trial->rows) {
            const auto inTable = tableRows.find(row.key.text());
            ASSERT_NE(inTable, tableRows.end()) << row.key.text().toStdString();
            const MonthColumns& columns = inTable->second->months[static_cast<std::size_t>(month - 1)];
            EXPECT_EQ(row.periodDebit, columns.debit) << row.key.text().toStdString();
            EXPECT_EQ(row.periodCredit, columns.credit) << row.key.text().toStdString();
            EXPECT_EQ(row.closingDebit, columns.closingDebit) << row.key.text().toStdString();
            EXPECT_EQ(row.closingCredit, columns.closingCredit) << row.key.text().toStdString();
            if (!row.key.isFirstLevelAccount())
                continue;
            ++firstLevelRows;
            const Decimal handNet = net[row.key.accountCode().digits()];
            const Decimal shown = row.closingDebit ? *row.closingDebit : -*row.closingCredit;
            EXPECT_EQ(shown, handNet) << row.key.text().toStdString();
        }
        EXPECT_GT(firstLevelRows, 10);
        EXPECT_EQ(trial->totals.closingDebit, trial->totals.closingCredit);
    }
    EXPECT_GT(linesSeen, 100);
}

}  // namespace
}  // namespace balances
