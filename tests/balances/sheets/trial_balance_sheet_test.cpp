// The sheet "科目余额表": the cells it shows, the level layout, the rows its template formats, the print
// area, and the balance test of its totals.

#include "balances/trial_balance_sheet.h"
#include "balances/trial_balance_rows.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "report_fixture.h"

namespace balances {
namespace {

using namespace balances::testing;
using lanhe::monthPeriod;
using spreadsheet::RangeAddress;

// Three levels under the bank, an account without amounts, a payable and an income account.
AccountSetBlocks bankAndIncome() {
    return accountSet(
        {
            {1001, u"库存现金", u"借", 1000},
            {1002, u"银行存款", u"借", 5000},
            {100201, u"工商银行", u"借", 5000},
            {10020101, u"基本户", u"借", 5000},
            {100202, u"建设银行", u"借"},
            {2202, u"应付账款", u"贷", 0, 6000},
            closingAccount(),
            {6001, u"主营业务收入", u"贷"},
        },
        {
            {2024, 2, 1001, 50, 0},
            {2024, 2, 6001, 0, 50},
            {2024, 3, 10020101, 300, 0},
            {2024, 3, 2202, 0, 300},
            {2024, 3, 1001, 0, 20},
            {2024, 3, 6001, 20, 0},
        });
}

class TrialBalanceSheetTest : public ReportSheetTest {
  protected:
    ReportSheetOutcome produce(const lanhe::ReportPeriod& period,
                               workbook::TrialBalanceOptions options = {}) {
        return produceTrialBalanceSheet(*workbook, input(period, options));
    }
};

TEST_F(TrialBalanceSheetTest, ShowsTheComputedRowsWithBlankZerosAndTheTotalsRow) {
    openAccountSet(bankAndIncome());
    const ReportSheetOutcome outcome = produce(monthPeriod(2024, 3));
    ASSERT_TRUE(outcome.written());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    spreadsheet::Worksheet& sheet = *outcome.sheet;
    EXPECT_EQ(sheet.name(), QStringLiteral("科目余额表"));
    EXPECT_EQ(sheet.cell(3, 1).value().toText(), QStringLiteral("核算单位： ") + TestUnit);
    EXPECT_EQ(sheet.cell(3, 5).value().toText(), QStringLiteral("期间： 2024年1月 — 2024年3月"));

    // 100202 has no amounts and no row; the zero cells of account rows are empty, the totals keep theirs.
    const QList<QStringList> expected = {
        {R"(" 1001")", R"("库存现金")", "1000", "", "", "20", "50", "20", "1030", ""},
        {R"(" 1002")", R"("银行存款")", "5000", "", "300", "", "300", "", "5300", ""},
        {R"(" 100201")", R"("　工商银行")", "5000", "", "300", "", "300", "", "5300", ""},
        {R"(" 10020101")", R"("　　基本户")", "5000", "", "300", "", "300", "", "5300", ""},
        {R"(" 2202")", R"("应付账款")", "", "6000", "", "300", "", "300", "", "6300"},
        {R"(" 6001")", R"("主营业务收入")", "", "", "20", "", "20", "50", "", "30"},
        {"", "", "", "", "", "", "", "", "", ""},
        {"", R"("               合  计")", "6000", "6000", "320", "320", "370", "370", "6330", "6330"},
    };
    EXPECT_EQ(cells(sheet, 6, 13, 10), expected);
    EXPECT_EQ(outcome.verdict, TotalsVerdict::Balanced);
    // The key stays text with its leading blank, as the level layout and the ledger hotkeys read it.
    EXPECT_TRUE(sheet.cell(6, 1).value().isText());
}

TEST_F(TrialBalanceSheetTest, FillsGroupsPrintAreaHeightsAndTheFinalSelection) {
    openAccountSet(bankAndIncome());
    const ReportSheetOutcome outcome = produce(monthPeriod(2024, 3));
    ASSERT_TRUE(outcome.written());
    spreadsheet::Worksheet& sheet = *outcome.sheet;

    // First-level rows take accent 5 even with sub-accounts; a second-level parent accent 6; leaves none.
    const std::vector<std::optional<int>> fills = {8, 8, 9, std::nullopt, 8, 8, std::nullopt, std::nullopt};
    for (int row = 6; row <= 13; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(fillTheme(sheet, row, 1), fills[static_cast<std::size_t>(row - 6)]);
        EXPECT_EQ(fillTheme(sheet, row, 10), fills[static_cast<std::size_t>(row - 6)]);
        EXPECT_EQ(fillTheme(sheet, row, 11), std::nullopt);
    }
    EXPECT_EQ(outlineLevels(sheet, 6, 13), std::vector<int>({0, 0, 1, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(sheet.structure().summaryRowsAbove());

    EXPECT_EQ(sheet.pageSetup().printArea(), RangeAddress({1, 1, 13, 10}));
    for (int row = 4; row <= 13; ++row)
        EXPECT_DOUBLE_EQ(sheet.structure().rowHeight(row), ReportRowHeight) << row;
    EXPECT_TRUE(sheet.isActive());
    EXPECT_EQ(application.selection()->address(), RangeAddress({4, 1, 4, 1}));
    // The new sheet follows the sheet that was active; its template is hidden again.
    EXPECT_EQ(sheet.index(), 2);
    EXPECT_EQ(this->sheet(workbook::TrialBalanceTemplate)->visibility(),
              spreadsheet::SheetVisibility::Hidden);
}

TEST_F(TrialBalanceSheetTest, ItemRowsAreGroupedUnderTheirSecondLevelAccount) {
    openAccountSet(accountSet({{1122, u"应收账款", u"借"}, {112201, u"货款", u"借", 0, 0, u"1-客户"}},
                              {{2024, 1, 112201, 100, 0, 101}, {2024, 1, 112201, 50}},
                              {{101, 1, u"甲公司"}, {102, 1, u"乙公司"}}));
    const ReportSheetOutcome outcome = produce(monthPeriod(2024, 1), {.showAuxDetail = true});
    ASSERT_TRUE(outcome.written());
    spreadsheet::Worksheet& sheet = *outcome.sheet;
    EXPECT_EQ(cells(sheet, 6, 9, 2), QList<QStringList>({{R"(" 1122")", R"("应收账款")"},
                                                         {R"(" 112201")", R"("　货款")"},
                                                         {R"(" 112201 101")", R"("　　甲公司")"},
                                                         {R"(" 1122010000")", R"("　　　未分类")"}}));
    EXPECT_EQ(fillTheme(sheet, 6, 1), 8);
    EXPECT_EQ(fillTheme(sheet, 7, 1), 9);
    EXPECT_EQ(fillTheme(sheet, 8, 1), std::nullopt);
    EXPECT_EQ(outlineLevels(sheet, 6, 11), std::vector<int>({0, 1, 2, 2, 0, 0}));
}

TEST_F(TrialBalanceSheetTest, TheWaitingNoteGoesWhateverTheLengthOfTheTable) {
    struct Case {
        int accounts;
        QString e9;
    };
    // Two accounts put the totals row on row 9: E9 then holds the period debit total.
    for (const Case& c : {Case{0, ""}, Case{1, ""}, Case{2, "300"}}) {
        SCOPED_TRACE(c.accounts);
        std::vector<ChartRow> chart;
        std::vector<VoucherRow> lines;
        for (int i = 0; i < c.accounts; ++i) {
            chart.push_back({1001.0 + i, u"科目"});
            lines.push_back({2024, 5, 1001.0 + i, 150, 150});
        }
        openAccountSet(accountSet(chart, lines));
        const ReportSheetOutcome outcome = produce(monthPeriod(2024, 5));
        ASSERT_TRUE(outcome.written());
        EXPECT_EQ(shown(outcome.sheet->cell(9, 5).value()), c.e9);
        EXPECT_EQ(outcome.sheet->pageSetup().printArea(), RangeAddress({1, 1, c.accounts + 7, 10}));
    }
}

TEST_F(TrialBalanceSheetTest, TheCumulativeModeNamesItsYearColumnsAndStillStartsInJanuary) {
    openAccountSet(bankAndIncome());
    const ReportSheetOutcome outcome = produce(monthPeriod(2024, 3), {.cumulativeAcrossYears = true});
    ASSERT_TRUE(outcome.written());
    EXPECT_EQ(outcome.sheet->cell(4, 7).value().toText(), QStringLiteral("累计发生（跨年度）"));
    EXPECT_EQ(outcome.sheet->cell(3, 5).value().toText(), QStringLiteral("期间： 2024年1月 — 2024年3月"));
}

TEST(TrialBalanceTotals, ComparedPairByPairToTheCent) {
    struct Case {
        const char* name;
        const char* debit;
        const char* credit;
        TotalsVerdict verdict;
    };
    const Case cases[] = {
        {"equal", "100.00", "100.00", TotalsVerdict::Balanced},
        {"a cent apart", "100.01", "100.00", TotalsVerdict::Unbalanced},
        {"apart beyond the cent only", "100.004", "100.001", TotalsVerdict::Balanced},
        {"a half cent rounds to even", "100.005", "100.00", TotalsVerdict::Balanced},
        {"a half cent that rounds up", "100.015", "100.01", TotalsVerdict::Unbalanced},
    };
    const workbook::DataResult<TrialBalance> computed =
        ComputeTrialBalance(accountSet({{1001, u"库存现金", u"借", 1}}, {}), {}, monthPeriod(2024, 1), {});
    ASSERT_TRUE(computed.ok());
    const TrialBalance& oneRow = *computed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each of the four pairs on its own decides.
        for (int pair = 0; pair < 4; ++pair) {
            TrialBalance trialBalance = oneRow;
            trialBalance.totals = {};
            numeric::Decimal* debits[] = {&trialBalance.totals.openingDebit, &trialBalance.totals.periodDebit,
                                          &trialBalance.totals.yearDebit, &trialBalance.totals.closingDebit};
            numeric::Decimal* credits[] = {&trialBalance.totals.openingCredit,
                                           &trialBalance.totals.periodCredit, &trialBalance.totals.yearCredit,
                                           &trialBalance.totals.closingCredit};
            *debits[pair] = dec(c.debit);
            *credits[pair] = dec(c.credit);
            EXPECT_EQ(compareTotals(trialBalance), c.verdict) << pair;
        }
    }
    EXPECT_EQ(compareTotals(TrialBalance{}), TotalsVerdict::Empty);
}

}  // namespace
}  // namespace balances
