// The income statements written into a workbook of the embedded spreadsheet: made from the generator's own
// template sheets, filled beside the line numbers, totals computed by the sheet's formulas, the header
// written; and a run that stops leaves the previous statement and the spreadsheet as they were.

#include <gtest/gtest.h>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "statements/income_accounts.h"
#include "statements/income_statements.h"
#include "statements/income_voucher_walk.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

using spreadsheet::CellValue;
using testing::Account;
using testing::AccountSet;
using testing::day;
using testing::Line;
using testing::number;
using workbook::StandardCode;

// Runs buildIncomeStatement against a workbook in the embedded spreadsheet and reads the cells,
// sheets, messages and application settings it leaves behind. The fixture registers the
// application with the session; open() then adds a set of books and attaches it, after which a
// test sets the report period and builds. In the small-enterprise sheet line n stands in row n +
// 4, with the year in C, the period in D and the prior year in E, unless a flag swaps the first
// two. The later tests use non-profit books, whose templates have other rows.
class IncomeStatementSheetTest : public ::testing::Test {
  protected:
    IncomeStatementSheetTest() { testing::registerSpreadsheet(session, application); }

    // Attaching must follow adding, as the session is to work with the new workbook. A second call
    // in the same test moves the session on to the next set of books.
    spreadsheet::Workbook& open(const AccountSet& set) {
        spreadsheet::Workbook& workbook = testing::addAccountSet(application, set);
        lanhe::AttachWorkbook(session);
        return workbook;
    }

    CellValue at(spreadsheet::Workbook& workbook, const QString& cell,
                 const QString& sheet = QStringLiteral("利润表")) {
        return testing::valueAt(workbook, sheet, cell);
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    // Declared after messages, which it refers to, so it is built later and destroyed first.
    ui::ScopedMessageSink sink{messages};
};

AccountSet smallEnterpriseSet() {
    AccountSet set;
    set.chart = testing::smallEnterpriseChart();
    set.vouchers = testing::smallEnterpriseVouchers();
    set.templates = {QStringLiteral("利润表模板03"), QStringLiteral("利润表模板04")};
    return set;
}

TEST_F(IncomeStatementSheetTest, SmallEnterpriseStatementWithTotalsComputedByTheSheet) {
    spreadsheet::Workbook& workbook = open(smallEnterpriseSet());
    // A finished run switches this to Automatic, and the totals in C36 and D36 depend on the
    // formulas being computed. A run stopped by a data error must leave it at Manual, as a later
    // test checks.
    application.setCalculation(spreadsheet::CalculationMode::Manual);
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    const StatementStatus status =
        buildIncomeStatement(session, StatementBuilder::SmallEnterpriseIncomeStatement);

    ASSERT_TRUE(status.built()) << status.message.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_NE(workbook.findSheet(QStringLiteral("利润表")), nullptr);
    EXPECT_EQ(workbook.activeSheet()->name(), QStringLiteral("利润表"));
    EXPECT_EQ(workbook.findSheet(QStringLiteral("利润表（生成中）")), nullptr);
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("利润表模板03")).visibility(),
              spreadsheet::SheetVisibility::Hidden);
    EXPECT_EQ(application.calculation(), spreadsheet::CalculationMode::Automatic);
    // Year to date in C, the month in D, January to June of the year before in E (row 5 is line 1).
    EXPECT_EQ(at(workbook, "C5"), number(1200));
    EXPECT_EQ(at(workbook, "D5"), number(200));
    EXPECT_EQ(at(workbook, "E5"), number(500));
    EXPECT_EQ(at(workbook, "C18"), number(130));  // line 14, 管理费用
    EXPECT_EQ(at(workbook, "C23"), number(-8));   // line 19, its interest breakdown
    // Line 32, 净利润: 1200 - 130 - (-8), through the template's formulas for lines 21 and 30.
    EXPECT_EQ(at(workbook, "C36"), number(1078));
    EXPECT_EQ(at(workbook, "D36"), number(200));
    EXPECT_EQ(at(workbook, "A3"), CellValue::text(QStringLiteral(" 编制单位： 测试单位")));
    EXPECT_EQ(at(workbook, "A2"), CellValue::text(QString(45, u' ') + QStringLiteral("2024 年 6 月份 ")));
    // A finished run writes 0 here; after a data error the cell is still empty.
    EXPECT_EQ(at(workbook, "W1", QStringLiteral("凭证表")), number(0));
    // The copy prints as the template does: the statement on one page width.
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("利润表")).pageSetup().printArea(),
              std::optional(spreadsheet::RangeAddress{1, 1, 36, 5}));
}

TEST_F(IncomeStatementSheetTest, PeriodFirstFlagAndQuarterTitles) {
    AccountSet set = smallEnterpriseSet();
    // With this flag at 1 the period moves to column C and the year to date to D, the reverse of
    // the test above. The titles in row 4 have to move along with the figures.
    set.info[QStringLiteral("C55")] = number(1);
    set.info[QStringLiteral("C7")] = CellValue::text(QStringLiteral("91310000MA1K"));
    spreadsheet::Workbook& workbook = open(set);
    session.reportPeriod = lanhe::quarterPeriod(2024, 2);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::SmallEnterpriseIncomeStatement).built());
    EXPECT_EQ(at(workbook, "C4"), CellValue::text(QStringLiteral("本季金额")));
    EXPECT_EQ(at(workbook, "D4"), CellValue::text(QStringLiteral("本年累计金额")));
    EXPECT_EQ(at(workbook, "C18"), number(30));  // April to June
    EXPECT_EQ(at(workbook, "D18"), number(130));
    EXPECT_TRUE(at(workbook, "A2").toText().endsWith(QStringLiteral("2024 年 2 季度 ")));
    EXPECT_FALSE(workbook.sheetNamed(QStringLiteral("利润表")).formatting().format({2, 1}).wrapText);
}

TEST_F(IncomeStatementSheetTest, ADataErrorLeavesThePreviousStatementAndTheSpreadsheetAsTheyWere) {
    AccountSet set = smallEnterpriseSet();
    // A line of 0 counts as missing, with the same message as an empty cell.
    set.chart[3].z = 0;  // 主营业务收入 without its line
    spreadsheet::Workbook& workbook = open(set);
    spreadsheet::Worksheet* previous = workbook.addSheet(QStringLiteral("利润表"));
    // A marker figure: if the old statement were cleared or refilled before the fault was found,
    // 777 would be gone.
    previous->range(QStringLiteral("C5")).setValue(777);
    application.setCalculation(spreadsheet::CalculationMode::Manual);
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    const StatementStatus status =
        buildIncomeStatement(session, StatementBuilder::SmallEnterpriseIncomeStatement);

    EXPECT_EQ(status.outcome, StatementOutcome::DataError);
    EXPECT_EQ(messages.texts(), QStringList{incompleteChartMessage(
                                    QStringLiteral("5001"), MissingChartCell::Line, ChartWording::ColumnZ)});
    // Compares the sheet itself and not its name, so a deleted sheet replaced by a new 利润表 would
    // fail here.
    EXPECT_EQ(workbook.findSheet(QStringLiteral("利润表")), previous);
    EXPECT_EQ(at(workbook, "C5"), number(777));
    EXPECT_EQ(workbook.findSheet(QStringLiteral("利润表（生成中）")), nullptr);
    EXPECT_EQ(application.calculation(), spreadsheet::CalculationMode::Manual);
    EXPECT_TRUE(at(workbook, "W1", QStringLiteral("凭证表")).isEmpty());
    EXPECT_TRUE(application.displayAlerts() && application.screenUpdating() && application.enableEvents());
}

TEST_F(IncomeStatementSheetTest, EveryBuilderStoppedByADataErrorLeavesTheSessionAndTheWorkbookAsTheyWere) {
    AccountSet set = smallEnterpriseSet();
    // A July line without an account code, inside the third quarter.
    set.vouchers.push_back({day(2024, 7), "记-2", {}, "银行存款", 5, 0});
    // Data starts in row 3, so the last of n lines stands in row n + 2. This has to come after
    // push_back, which makes the faulty line the last one.
    const int faultyRow = static_cast<int>(set.vouchers.size()) + 2;
    // Templates for all five forms, so that none of them is refused for a missing template before
    // its vouchers are read.
    set.templates = {QStringLiteral("利润表模板01"), QStringLiteral("利润表模板02"),
                     QStringLiteral("利润表模板03"), QStringLiteral("利润表模板04"),
                     QStringLiteral("收支明细表模板30")};
    spreadsheet::Workbook& workbook = open(set);
    application.setCalculation(spreadsheet::CalculationMode::Manual);
    session.reportPeriod = lanhe::quarterPeriod(2024, 3);
    session.trialBalanceOptions.showAuxDetail = true;
    session.trialBalanceOptions.cumulativeAcrossYears = true;
    // A run that changes the period or the options for its own work has to put them back even when
    // it stops; the copies taken here are compared after each builder.
    const lanhe::ReportPeriod period = session.reportPeriod;
    const workbook::TrialBalanceOptions options = session.trialBalanceOptions;

    using enum StatementBuilder;
    for (const StatementBuilder builder :
         {SmallEnterpriseIncomeStatement, IncomeStatement, OldSystemIncomeStatement, IncomeStatement04,
          IncomeExpenseDetail}) {
        SCOPED_TRACE(static_cast<int>(builder));
        messages.clear();
        EXPECT_EQ(buildIncomeStatement(session, builder).outcome, StatementOutcome::DataError);
        EXPECT_EQ(messages.texts(), QStringList{missingVoucherCodeMessage(faultyRow)});
        EXPECT_EQ(session.reportPeriod, period);
        EXPECT_EQ(session.trialBalanceOptions, options);
        // No bare template copy is left for an export to take for a statement.
        EXPECT_EQ(workbook.findSheet(QStringLiteral("利润表")), nullptr);
        EXPECT_EQ(workbook.findSheet(QStringLiteral("收支明细表")), nullptr);
        EXPECT_EQ(application.calculation(), spreadsheet::CalculationMode::Manual);
    }
}

// Before, the statement summed the lines down to the first empty date: with February emptied it showed
// January's income alone, as if it were the year's.
TEST_F(IncomeStatementSheetTest, AGapInTheVouchersStopsTheStatementWithItsRows) {
    spreadsheet::Workbook& workbook = open(smallEnterpriseSet());
    // Rows 9 and 10 are emptied but stay in place, with lines still below them. The blank dates
    // are then a gap and not the end of the vouchers, and the message has to give both rows.
    workbook.sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("A9:U10")).clearContents();
    session.reportPeriod = lanhe::monthPeriod(2024, 6);
    EXPECT_EQ(buildIncomeStatement(session, StatementBuilder::SmallEnterpriseIncomeStatement).outcome,
              StatementOutcome::DataError);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().value(0).contains(u"【凭证表】第 9 行至第 10 行的日期（A 列）是空的"))
        << messages.texts().value(0).toStdString();
    EXPECT_EQ(workbook.findSheet(QStringLiteral("利润表")), nullptr);
}

// Three stages in one session, with the messages cleared in between: the form lacks its template,
// the non-profit standard lacks its own, and no workbook is left. The first two give Refused, the
// last NoWorkbook.
TEST_F(IncomeStatementSheetTest, RefusedWithoutTheCurrentTemplatesAndWithoutAWorkbook) {
    AccountSet set = smallEnterpriseSet();
    set.templates = {QStringLiteral("利润表模板03")};
    open(set);
    session.reportPeriod = lanhe::monthPeriod(2024, 6);
    EXPECT_EQ(buildIncomeStatement(session, StatementBuilder::IncomeStatement04).outcome,
              StatementOutcome::Refused);
    EXPECT_EQ(messages.texts(), QStringList{currentTemplateMissingMessage()});

    messages.clear();
    set.templates = {QStringLiteral("利润表模板04")};
    set.standard = StandardCode::NonProfit;
    open(set);
    EXPECT_EQ(buildIncomeStatement(session, StatementBuilder::OldSystemIncomeStatement).outcome,
              StatementOutcome::Refused);
    EXPECT_EQ(messages.texts(), QStringList{nonProfitTemplateMissingMessage()});

    messages.clear();
    application.quit();
    EXPECT_EQ(buildIncomeStatement(session, StatementBuilder::IncomeStatement).outcome,
              StatementOutcome::NoWorkbook);
    EXPECT_EQ(messages.texts(), QStringList{lanhe::MissingWorkbookMessage});
}

TEST_F(IncomeStatementSheetTest, ValueCellsTheStatementDoesNotReachAreClearedAndFormulasStay) {
    spreadsheet::Workbook& workbook = open(smallEnterpriseSet());
    // A figure left in the template on line 2 (营业成本) and on line 7, which no account names.
    spreadsheet::Worksheet& templateSheet = workbook.sheetNamed(QStringLiteral("利润表模板03"));
    templateSheet.range(QStringLiteral("C6")).setValue(999);
    templateSheet.range(QStringLiteral("D11")).setValue(5);
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::SmallEnterpriseIncomeStatement).built());
    EXPECT_TRUE(at(workbook, "C6").isEmpty());
    EXPECT_TRUE(at(workbook, "D11").isEmpty());
    EXPECT_TRUE(workbook.sheetNamed(QStringLiteral("利润表")).range(QStringLiteral("C25")).hasFormula());
}

AccountSet nonProfitSet() {
    AccountSet set;
    set.standard = StandardCode::NonProfit;
    set.chart = {
        {"1002", "银行存款", "资产类", "借", 1, 1, 1},
        {"3101", "非限定性净资产", "权益类", "贷", 101, 50, 51},
        {"3102", "限定性净资产", "权益类", "贷", 105, 48, 49},
        {"4101", "捐赠收入", "损益类", "贷", 1, 1, 22},
        {"4102", "限定性捐赠收入", "损益类（限定性）", "贷", 1, 1, 22},
        {"5101", "业务活动成本", "损益类", "借", 12, 12, 2},
    };
    // The number 记-1 returns each month, so a voucher is known by month and number together.
    // February's two lines move 50 from restricted to unrestricted net assets, which is the
    // transfer; joined with the other months they would no longer be a two-line voucher.
    set.vouchers = {
        {day(2024, 1), "记-1", "1002", "银行存款", 1000, 0},
        {day(2024, 1), "记-1", "4101", "捐赠收入", 0, 700},
        {day(2024, 1), "记-1", "4102", "限定性捐赠收入", 0, 300},
        {day(2024, 2), "记-1", "3102", "限定性净资产", 50, 0},
        {day(2024, 2), "记-1", "3101", "非限定性净资产", 0, 50},
        {day(2024, 3), "记-1", "5101", "业务活动成本", 80, 0},
        {day(2024, 3), "记-1", "1002", "银行存款", 0, 80},
    };
    set.templates = {QStringLiteral("利润表模板10"), QStringLiteral("利润表模板11")};
    return set;
}

TEST_F(IncomeStatementSheetTest, NonProfitSixColumnsWithTheRestrictedSplitAndTheTransferAsNumbers) {
    spreadsheet::Workbook& workbook = open(nonProfitSet());
    // In the first quarter the period and the year to date cover the same months, so the figures
    // of columns C to E repeat in F to H.
    session.reportPeriod = lanhe::quarterPeriod(2024, 1);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::OldSystemIncomeStatement).built());
    // Rows 6 and 7: the heading 一、收入 and line 1 捐赠收入.
    EXPECT_EQ(at(workbook, "C7"), number(700));
    EXPECT_EQ(at(workbook, "D7"), number(300));
    EXPECT_EQ(at(workbook, "E7"), number(1000));  // the template's total column
    EXPECT_EQ(at(workbook, "F7"), number(700));
    EXPECT_EQ(at(workbook, "G7"), number(300));
    // Line 40, the release from restriction, written as numbers in all six columns.
    const int transferRow = 6 + 15;
    for (const char* column : {"C", "D", "E", "F", "G", "H"})
        EXPECT_EQ(at(workbook, column + QString::number(transferRow)), number(50)) << column;
    // Line 45: unrestricted 700 - 80 + 50, restricted 300 - 50, total 920.
    EXPECT_EQ(at(workbook, "C22"), number(670));
    EXPECT_EQ(at(workbook, "D22"), number(250));
    EXPECT_EQ(at(workbook, "E22"), number(920));
    EXPECT_EQ(at(workbook, "C4"), CellValue::text(QStringLiteral("本  季  数")));
    EXPECT_EQ(at(workbook, "C2"), CellValue::text(QString(12, u' ') + QStringLiteral("2024 年 1 季度 ")));
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("利润表")).range(QStringLiteral("B7")).numberFormat(),
              QStringLiteral("0_ "));
}

TEST_F(IncomeStatementSheetTest, NonProfitOwnFormWritesTheTransferInItsTwoColumns) {
    spreadsheet::Workbook& workbook = open(nonProfitSet());
    session.reportPeriod = lanhe::monthPeriod(2024, 3);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::IncomeStatement).built());
    // Template 10 from row 5: the heading, then line 1 in row 6; line 40 in row 20; 45 in row 21.
    EXPECT_TRUE(at(workbook, "C6").isEmpty());
    EXPECT_EQ(at(workbook, "D6"), number(1000));
    EXPECT_EQ(at(workbook, "C20"), number(0));
    EXPECT_EQ(at(workbook, "D20"), number(50));
    EXPECT_EQ(at(workbook, "C21"), number(-80));
    EXPECT_EQ(at(workbook, "D21"), number(920));
    EXPECT_EQ(at(workbook, "C4"), CellValue::text(QStringLiteral("本月数")));
    EXPECT_EQ(at(workbook, "A3"), CellValue::text(QStringLiteral("编制单位： 测试单位")));
}

}  // namespace
}  // namespace statements
