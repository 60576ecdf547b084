// The sheets "科目余额表02" and "科目汇总表": their headings, the cells they show, the level layout they
// give, and the rows their templates format before longer tables copy the format row down.

#include "balances/account_summary_sheet.h"
#include "balances/monthly_trial_balance_sheet.h"
#include "balances/trial_balance_sheet.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "report_fixture.h"

namespace balances {
namespace {

using namespace balances::testing;
using lanhe::monthPeriod;
using lanhe::quarterPeriod;
using spreadsheet::RangeAddress;

class MonthlyAndSummaryTest : public ReportSheetTest {};

TEST_F(MonthlyAndSummaryTest, TwelveMonthTableRunsFromJanuaryToTheEndMonth) {
    // The 2023 lines raise both openings from 1000 to 1010. The April line lies past the end month
    // and must not show up anywhere, neither in the April columns nor in a closing.
    openAccountSet(accountSet(
        {
            {1001, u"库存现金", u"借", 1000},
            {1002, u"银行存款", u"借"},
            {100201, u"工商银行", u"借"},
            {10020101, u"基本户", u"借"},
            {2202, u"应付账款", u"贷", 0, 1000},
        },
        {
            {2023, 12, 1001, 10, 0},
            {2023, 12, 2202, 0, 10},
            {2024, 1, 10020101, 100, 0},
            {2024, 1, 2202, 0, 100},
            {2024, 3, 2202, 30, 0},
            {2024, 3, 1001, 0, 30},
            {2024, 4, 1001, 5, 0},
        }));
    const ReportSheetOutcome outcome =
        produceMonthlyTrialBalanceSheet(*workbook, input(monthPeriod(2024, 3)));
    // Stops the test if no sheet was written, because the outcome's sheet is dereferenced next.
    ASSERT_TRUE(outcome.written());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    spreadsheet::Worksheet& sheet = *outcome.sheet;
    EXPECT_EQ(sheet.name(), QStringLiteral("科目余额表02"));
    EXPECT_EQ(sheet.cell(3, 1).value().toText(), QStringLiteral("核算单位： ") + TestUnit);
    EXPECT_EQ(sheet.cell(3, 5).value().toText(), QStringLiteral("期间： 2024年1月 — 2024年3月"));

    // Opening, then debit, credit, closing debit and closing credit of January, February and March; the
    // closing runs on the account's own side only. Earlier years fold into the opening.
    const QList<QStringList> expected = {
        {R"(" 1001")", R"("库存现金")", "1010", "", "", "", "1010", "", "", "", "1010", "", "", "30", "980",
         ""},
        {R"(" 1002")", R"("银行存款")", "", "", "100", "", "100", "", "", "", "100", "", "", "", "100", ""},
        {R"(" 100201")", R"("　工商银行")", "", "", "100", "", "100", "", "", "", "100", "", "", "", "100",
         ""},
        {R"(" 10020101")", R"("　　基本户")", "", "", "100", "", "100", "", "", "", "100", "", "", "", "100",
         ""},
        {R"(" 2202")", R"("应付账款")", "", "1010", "", "100", "", "1110", "", "", "", "1110", "30", "", "",
         "1080"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"", R"("               合  计")", "1010", "1010", "100", "100", "1110", "1110", "0", "0", "1110",
         "1110", "30", "30", "1080", "1080"},
    };
    // Rows 6 to 10 are accounts, 11 is the blank separator and 12 the totals. Sixteen columns are
    // key, name, two openings and three months of four. Zero amounts are blank in account rows but
    // "0" in the totals, as February shows. The closing totals of March are 980 + 100 on the debit
    // side and 1080 on the credit side.
    EXPECT_EQ(cells(sheet, 6, 12, 16), expected);
    // April onwards: empty in account rows, 0 in the totals row, up to AZ.
    const QList<QStringList> later = cells(sheet, 6, 12, 52);
    // The indexes start at 0: row 6 is sheet row 12, the totals, and column 16 is sheet column 17,
    // the April debit.
    for (int row = 0; row < later.size(); ++row) {
        for (int column = 16; column < 52; ++column)
            EXPECT_EQ(later[row][column], row == 6 ? "0" : "") << row + 6 << " " << column + 1;
    }

    // First-level accounts have theme colour 8 whether or not they have children. The second-level
    // parent 100201 has 9. The lowest account 10020101, the separator and the totals have no theme
    // fill. Column 52 is checked to show that the fill reaches the table's right edge.
    const std::vector<std::optional<int>> fills = {8, 8, 9, std::nullopt, 8, std::nullopt, std::nullopt};
    for (int row = 6; row <= 12; ++row)
        EXPECT_EQ(fillTheme(sheet, row, 52), fills[static_cast<std::size_t>(row - 6)]) << row;
    // The outline level is the account's depth below the first level, so 1002 can fold away 100201
    // and 10020101.
    EXPECT_EQ(outlineLevels(sheet, 6, 12), std::vector<int>({0, 0, 1, 2, 0, 0, 0}));
    // This sheet sets no print area, unlike the summary sheet tested next.
    EXPECT_EQ(sheet.pageSetup().printArea(), std::nullopt);
    EXPECT_DOUBLE_EQ(sheet.structure().rowHeight(12), ReportRowHeight);
    EXPECT_EQ(application.selection()->address(), RangeAddress({4, 1, 4, 1}));
    EXPECT_TRUE(shown(sheet.cell(9, 5).value()) == "100");  // the data overwrote the waiting note
}

// May's 999 and July's 5 lie outside June and must not appear. 2202 moved only in July, so it gets
// no row at all. 1002 has no line of its own and shows the 300 of its child 100201.
TEST_F(MonthlyAndSummaryTest, SummaryListsTheMonthsMovementsWithZeroOnAQuietSide) {
    openAccountSet(accountSet(
        {
            {1001, u"库存现金"},
            {1002, u"银行存款"},
            {100201, u"工商银行"},
            {2202, u"应付账款", u"贷"},
            {6001, u"主营业务收入", u"贷"},
            {6602, u"管理费用"},
        },
        {
            {2024, 5, 1001, 999, 0},
            {2024, 6, 100201, 300, 0},
            {2024, 6, 6001, 0, 300},
            {2024, 6, 6602, 80, 0},
            {2024, 6, 1001, 0, 80},
            {2024, 7, 2202, 0, 5},
        }));
    // A quarter reports on its last month.
    const ReportSheetOutcome outcome = produceAccountSummarySheet(*workbook, input(quarterPeriod(2024, 2)));
    ASSERT_TRUE(outcome.written());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    spreadsheet::Worksheet& sheet = *outcome.sheet;
    EXPECT_EQ(sheet.name(), QStringLiteral("科目汇总表"));
    EXPECT_EQ(sheet.cell(3, 1).value().toText(), QStringLiteral("核算单位： ") + TestUnit);
    EXPECT_EQ(sheet.cell(3, 3).value().toText(), QStringLiteral("期间： 2024 年6 月 -2024 年6 月"));
    const QList<QStringList> expected = {
        {R"(" 1001")", R"("库存现金")", "0", "80"},       {R"(" 1002")", R"("银行存款")", "300", "0"},
        {R"(" 100201")", R"("　工商银行")", "300", "0"},  {R"(" 6001")", R"("主营业务收入")", "0", "300"},
        {R"(" 6602")", R"("管理费用")", "80", "0"},       {"", "", "", ""},
        {"", R"("               合  计")", "380", "380"},
    };
    // A side without movement shows "0" here, where the twelve-month sheet leaves it blank. The
    // totals count first-level rows only: 300 + 80 debit against 80 + 300 credit, without a second
    // 300 from 100201.
    EXPECT_EQ(cells(sheet, 6, 12, 4), expected);

    // Only first-level rows are filled here; a second-level parent stays plain.
    const std::vector<std::optional<int>> fills = {8, 8, std::nullopt, 8, 8, std::nullopt, std::nullopt};
    for (int row = 6; row <= 12; ++row)
        EXPECT_EQ(fillTheme(sheet, row, 4), fills[static_cast<std::size_t>(row - 6)]) << row;
    EXPECT_EQ(outlineLevels(sheet, 6, 12), std::vector<int>({0, 0, 1, 0, 0, 0, 0}));
    // The print area takes in the headings and ends with the totals in row 12, column D.
    EXPECT_EQ(sheet.pageSetup().printArea(), RangeAddress({1, 1, 12, 4}));
    EXPECT_DOUBLE_EQ(sheet.structure().rowHeight(13), ReportRowHeight);
    EXPECT_EQ(application.selection()->address(), RangeAddress({1, 7, 1, 7}));
}

// Longer tables copy the format row down past the rows the template formats, shorter ones leave them.
TEST_F(MonthlyAndSummaryTest, TheFormatRowIsCopiedDownOnlyPastThePreformattedRows) {
    using Produce = ReportSheetOutcome (*)(spreadsheet::Workbook&, const BalanceReportInput&);
    struct Case {
        const char* report;
        Produce produce;
        int accounts;
        // The row just past the end of the shorter table. With 18 accounts from row 6 on, the
        // twelve-month table has its separator in row 24 and its totals in 25, so row 26 is
        // untouched; a 19th account moves the totals into it. In the summary, 7 accounts put the
        // totals in row 14 and 8 put them in 15.
        int checkedRow;
        int lastColumn;
        bool formatted;
    };
    const Case cases[] = {
        {"trial balance, 18 accounts", produceTrialBalanceSheet, 18, 26, 10, false},
        {"trial balance, 19 accounts", produceTrialBalanceSheet, 19, 26, 10, true},
        {"twelve months, 18 accounts", produceMonthlyTrialBalanceSheet, 18, 26, 52, false},
        {"twelve months, 19 accounts", produceMonthlyTrialBalanceSheet, 19, 26, 52, true},
        {"summary, 7 accounts", produceAccountSummarySheet, 7, 15, 4, false},
        {"summary, 8 accounts", produceAccountSummarySheet, 8, 15, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        std::vector<ChartRow> chart;
        std::vector<VoucherRow> lines;
        // Each account gets its own first-level code and a February movement of 1 on both sides.
        // Without the movement the summary would list none of them, and the tables would not reach
        // the rows under test.
        for (int i = 0; i < c.accounts; ++i) {
            chart.push_back({1001.0 + i, u"科目"});
            lines.push_back({2024, 2, 1001.0 + i, 1, 1});
        }
        openAccountSet(accountSet(chart, lines));
        const ReportSheetOutcome outcome = c.produce(*workbook, input(monthPeriod(2024, 2)));
        ASSERT_TRUE(outcome.written());
        // The first amount column and the last column are both checked, so a copy that stops short
        // of the table's width fails.
        for (const int column : {3, c.lastColumn}) {
            const spreadsheet::CellFormat format = outcome.sheet->formatting().format({c.checkedRow, column});
            // The comparison works both ways: a longer table must have the number format and the
            // thin bottom border in this row, and a shorter one must have neither.
            EXPECT_EQ(format.numberFormat == QStringLiteral("#,##0.00"), c.formatted) << column;
            const spreadsheet::Border bottom =
                format.borders[static_cast<int>(spreadsheet::BorderEdge::Bottom)];
            EXPECT_EQ(bottom.weight == spreadsheet::BorderWeight::Thin, c.formatted) << column;
        }
    }
}

}  // namespace
}  // namespace balances
