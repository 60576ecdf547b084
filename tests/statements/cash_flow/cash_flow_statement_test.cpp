// The cash-flow statements written into a workbook of the embedded spreadsheet: items identified and
// written back into column Q alone, the statement made from the generator's template with the period, the
// year to date and the cash balances, its checks of column Q, and the sample account set reconciled.

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "statements/cash_flow_computation.h"
#include "statements/cash_flow_item_writer.h"
#include "statements/cash_flow_statements.h"
#include "statements/sample_workbook.h"
#include "statements/statement_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace statements {
namespace {

using spreadsheet::CellValue;
using testing::AccountSet;
using testing::Line;
using testing::number;

// Builds small account sets in the embedded spreadsheet, runs the cash-flow builder or the item
// identification on them, and compares the cells with amounts worked out by hand. companySet()
// supplies chart, vouchers and template; open() puts a set into a workbook, types items into
// column Q, sets an opening balance and attaches the session. A test then sets the report period,
// builds, and reads cells through at() and warnings through the recorded messages. Rows and
// amounts follow from the order of the voucher lines, which start at row 3, so an inserted line
// shifts the rows after it.
QDate on(int month) {
    return QDate(2024, month, 10);
}

// A small company: 1000 in the bank at the start of the year, sales, expenses and wages paid, a transfer
// from the bank to the cash box marked as having no effect on cash, and a sale after June.
AccountSet companySet() {
    AccountSet set;
    // The order counts: the entries start at row 3 of the chart sheet, so the second one, 1002,
    // sits in row 4, where open() writes the opening balance of 1000.
    set.chart = {
        {"1001", "库存现金", "资产类", "借", 1, 1, 1},
        {"1002", "银行存款", "资产类", "借", 1, 1, 1},
        {"2211", "应付职工薪酬", "负债类", "贷", 30, 30, 30},
        {"3103", "本年利润", "权益类", "贷", 50, 50, 50},
        {"5001", "主营业务收入", "损益类", "贷", 1, 1, 1},
        {"5602", "管理费用", "损益类", "借", 5, 5, 14},
    };
    // The 14 lines fill rows 3 to 16 of the voucher sheet, and the tests address them by row: the
    // transfer is rows 11 and 12, the June expense rows 13 and 14, the August sale rows 15 and 16.
    // Cash runs 1000 + 500 - 80 = 1420 at the end of March, + 300 - 120 = 1600 at the end of May,
    // - 40 = 1560 at the end of June. The transfer moves 50 between two cash accounts and leaves
    // the total as it is.
    set.vouchers = {
        {on(1), "记-1", "1002", "银行存款", 500, 0},     {on(1), "记-1", "5001", "主营业务收入", 0, 500},
        {on(2), "记-1", "5602", "管理费用", 80, 0},      {on(2), "记-1", "1002", "银行存款", 0, 80},
        {on(4), "记-1", "1002", "银行存款", 300, 0},     {on(4), "记-1", "5001", "主营业务收入", 0, 300},
        {on(5), "记-1", "2211", "应付职工薪酬", 120, 0}, {on(5), "记-1", "1002", "银行存款", 0, 120},
        {on(5), "记-2", "1001", "库存现金", 50, 0},      {on(5), "记-2", "1002", "银行存款", 0, 50},
        {on(6), "记-1", "5602", "管理费用", 40, 0},      {on(6), "记-1", "1001", "库存现金", 0, 40},
        {on(8), "记-1", "1002", "银行存款", 900, 0},     {on(8), "记-1", "5001", "主营业务收入", 0, 900},
    };
    set.templates = {QStringLiteral("现金流量表模板01")};
    return set;
}

// GoogleTest constructs the fixture anew for each test, so workbooks, the report period and
// recorded messages do not carry over from one test to the next.
class CashFlowStatementTest : public ::testing::Test {
  protected:
    // The body runs after the members below are constructed, so both objects exist when they are
    // registered.
    CashFlowStatementTest() { testing::registerSpreadsheet(session, application); }

    // Adds the set as a workbook, types the items by voucher row and attaches the session last,
    // once the cells are filled. The default items mark both sides of the 50 transfer, rows 11 and
    // 12, with 30, the item for no effect on cash. A test that inserts lines before those rows has
    // to pass its own map, and {} means no typed items at all, not the default.
    spreadsheet::Workbook& open(const AccountSet& set,
                                std::map<int, CellValue> items = {{11, number(30)}, {12, number(30)}}) {
        spreadsheet::Workbook& workbook = testing::addAccountSet(application, set);
        for (const auto& [row, item] : items)
            vouchers(workbook).cell(row, 17).setValue(item);
        // 1000 in the bank at the start of the year (chart row 4, column P).
        workbook.sheetNamed(QStringLiteral("科目设置表")).cell(4, 16).setValue(1000);
        lanhe::AttachWorkbook(session);
        return workbook;
    }
    static spreadsheet::Worksheet& vouchers(spreadsheet::Workbook& workbook) {
        return workbook.sheetNamed(QStringLiteral("凭证表"));
    }
    // Reads from the cash-flow statement unless another sheet is named; the address is plain ASCII
    // such as "C6".
    static CellValue at(spreadsheet::Workbook& workbook, const char* cell,
                        const QString& sheet = QStringLiteral("现金流量表")) {
        return testing::valueAt(workbook, sheet, QString::fromLatin1(cell));
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    // Declared after messages because it refers to them: members are destroyed in reverse order,
    // so the sink goes before the recorder it writes to.
    ui::ScopedMessageSink sink{messages};
};

// Both columns close on the same cash at the end of June, 1560. The August sale lies after the
// period and counts in neither column, though its cash line, row 15, still gets item 1.
TEST_F(CashFlowStatementTest, MonthWithTheCashBalancesOfTheTrialBalance) {
    spreadsheet::Workbook& workbook = open(companySet());
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    const StatementStatus status = buildCashFlowStatement(session, StatementBuilder::CashFlowStatement);

    ASSERT_TRUE(status.built()) << status.message.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(workbook.activeSheet()->name(), QStringLiteral("现金流量表"));
    // The items the identification gave, in column Q of the cash lines only.
    const CellValue expectedQ[] = {number(1), {},         {},         number(6), number(1), {},        {},
                                   number(4), number(30), number(30), {},        number(6), number(1), {}};
    // The array starts at sheet row 3, hence row - 3: row 10, the bank side of the wages, is index
    // 7 and expects 4.
    for (int row = 3; row <= 16; ++row)
        EXPECT_EQ(vouchers(workbook).cell(row, 17).value(), expectedQ[row - 3]) << "row " << row;
    // Year to date in C, June in D; payments shown positive, every line written, 0 included.
    EXPECT_EQ(at(workbook, "C6"), number(800));  // line 1
    EXPECT_EQ(at(workbook, "D6"), number(0));
    EXPECT_EQ(at(workbook, "C7"), number(0));     // line 2
    EXPECT_EQ(at(workbook, "C9"), number(120));   // line 4
    // 80 paid in February and 40 in June; the June column has the 40 alone.
    EXPECT_EQ(at(workbook, "C11"), number(120));  // line 6
    EXPECT_EQ(at(workbook, "D11"), number(40));
    // 800 received less 120 in wages and 120 in expenses; for June it is 0 - 40.
    EXPECT_EQ(at(workbook, "C12"), number(560));  // line 7, the template's formula
    EXPECT_EQ(at(workbook, "D12"), number(-40));
    EXPECT_EQ(at(workbook, "C28"), number(1000));  // line 21: the year's and June's opening cash
    // 1000 + 500 - 80 + 300 - 120, the cash before the June payment.
    EXPECT_EQ(at(workbook, "D28"), number(1600));
    EXPECT_EQ(at(workbook, "C29"), number(1560));  // line 22
    EXPECT_EQ(at(workbook, "D29"), number(1560));
    // This set has no taxpayer number, so 50 blanks push the period to the right; with a number,
    // as in the quarter test, the same cell holds the number, 23 blanks and the period.
    EXPECT_EQ(at(workbook, "A2"), CellValue::text(QString(50, u' ') + QStringLiteral("2024 年 6 月份 ")));
    EXPECT_EQ(at(workbook, "A3"), CellValue::text(QStringLiteral(" 编制单位： 测试单位")));
}

TEST_F(CashFlowStatementTest, QuarterFromTheCashAtItsStartAndThePeriodKept) {
    AccountSet set = companySet();
    // This flag swaps the two amount columns: the quarter goes to C and the year to date to D, and
    // the titles in row 4 have to change with them.
    set.info[QStringLiteral("C56")] = number(1);  // the period first
    set.info[QStringLiteral("C7")] = CellValue::text(QStringLiteral("91440300MA5XXXXX"));
    spreadsheet::Workbook& workbook = open(set);
    session.reportPeriod = lanhe::quarterPeriod(2024, 2);

    const StatementStatus status = buildCashFlowStatement(session, StatementBuilder::CashFlowStatement);

    ASSERT_TRUE(status.built()) << status.message.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The build also needs figures for the year to date, yet the session's period must come out of
    // it as the test set it.
    EXPECT_EQ(session.reportPeriod, lanhe::quarterPeriod(2024, 2));
    EXPECT_EQ(at(workbook, "C4"), CellValue::text(QStringLiteral("本季金额")));
    EXPECT_EQ(at(workbook, "D4"), CellValue::text(QStringLiteral("本年累计金额")));
    EXPECT_EQ(at(workbook, "C6"), number(300));  // April to June first
    EXPECT_EQ(at(workbook, "D6"), number(800));
    EXPECT_EQ(at(workbook, "C28"), number(1420));  // the cash on 1 April
    // The net flow of the quarter: 300 received less 120 in wages and 40 in expenses. The transfer
    // of 50 stays out of it.
    EXPECT_EQ(at(workbook, "C27"), number(140));   // line 20: 1420 + 140 = 1560
    EXPECT_EQ(at(workbook, "C29"), number(1560));
    EXPECT_EQ(at(workbook, "A2"), CellValue::text(QStringLiteral(" 纳税人识别号： 91440300MA5XXXXX") +
                                                  QString(23, u' ') + QStringLiteral("2024 年 2 季度 ")));
}

// One faulty filling of column Q and the single message it must produce. The items replace the
// default map of open(), so a case that wants the transfer marked properly repeats rows 11 and 12.
struct ItemFault {
    const char* what;
    std::map<int, CellValue> items;
    QString message;
};

// Row 14 is the cash side of the June expense and lies within the second quarter, so the item
// typed there is one the statement would use. 19 is past the last line; 7 is within the range but
// is a subtotal that the template's formula computes; 30 on row 11 alone leaves 50 with nothing
// marked against it. The build has to stop with DataError before it touches the earlier statement.
TEST_F(CashFlowStatementTest, ColumnQIsCheckedAndThePreviousStatementStays) {
    const ItemFault faults[] = {
        {"not a number",
         {{11, number(30)}, {12, number(30)}, {14, CellValue::text(QStringLiteral("六"))}},
         nonNumericItemMessage(14)},
        {"beyond 18",
         {{11, number(30)}, {12, number(30)}, {14, number(19)}},
         itemOutOfRangeMessage(14, CashFlowStandard::SmallEnterprise)},
        {"a subtotal line",
         {{11, number(30)}, {12, number(30)}, {14, number(7)}},
         itemIsNoLineMessage(14, 7)},
        {"no effect on one side only", {{11, number(30)}}, noCashEffectMessage()},
    };
    for (const ItemFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Messages are compared as a whole list, so one left over from the case before would fail
        // this one.
        application.quit();
        messages.clear();
        spreadsheet::Workbook& workbook = open(companySet(), fault.items);
        spreadsheet::Worksheet* previous = workbook.addSheet(QStringLiteral("现金流量表"));
        previous->cell(1, 1).setValue(QStringLiteral("上次的报表"));
        // Width 0 hides column Q, so the width check at the end can tell whether the build brought
        // it back into view.
        vouchers(workbook).structure().setColumnWidth(17, 17, 0);
        session.reportPeriod = lanhe::quarterPeriod(2024, 2);

        const StatementStatus status = buildCashFlowStatement(session, StatementBuilder::CashFlowStatement);

        EXPECT_EQ(status.outcome, StatementOutcome::DataError);
        EXPECT_EQ(messages.texts(), QStringList{fault.message});
        // The marker text shows that the earlier sheet was neither replaced nor cleared.
        EXPECT_EQ(at(workbook, "A1"), CellValue::text(QStringLiteral("上次的报表")));
        EXPECT_EQ(session.reportPeriod, lanhe::quarterPeriod(2024, 2));
        // The items found stay in column Q.
        EXPECT_EQ(vouchers(workbook).cell(3, 17).value(), number(1));
        // The other three messages name a row whose item the user has to correct, so column Q must
        // be visible again. The no-effect message names no row, and the width is not checked for
        // it.
        if (fault.message != noCashEffectMessage()) {
            EXPECT_EQ(vouchers(workbook).structure().columnWidth(17), 10);
        }
    }
}

// A cash line gets its item from the other side of its voucher: opposite 5001 a receipt is 1,
// opposite 5602 a payment is 6. The single credit of 10 has no other side, so its cell must stay
// empty and the build must stop and name the row instead of choosing an item.
TEST_F(CashFlowStatementTest, ALineWithoutCounterpartIsLeftToTheUser) {
    AccountSet set = companySet();
    // A one-line voucher after the June expense, row 15.
    set.vouchers.insert(set.vouchers.begin() + 12, {on(6), "记-2", "1002", "银行存款", 0, 10});
    spreadsheet::Workbook& workbook = open(set);
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    EXPECT_EQ(buildCashFlowStatement(session, StatementBuilder::CashFlowStatement).outcome,
              StatementOutcome::DataError);
    EXPECT_EQ(messages.texts(), QStringList{missingItemMessage(15)});
    EXPECT_TRUE(vouchers(workbook).cell(15, 17).value().isEmpty());
}

// In binary floating point 0.1 + 0.2 comes out slightly above 0.3, so a plain comparison of summed
// doubles would report a difference on lines that cancel to the cent. Closing cash stays at 1560
// because the 0.3 enters the bank and leaves the cash box.
TEST_F(CashFlowStatementTest, NoEffectLinesNetToZeroExactly) {
    AccountSet set = companySet();
    // Rows 15 to 17, after the June expense.
    set.vouchers.insert(set.vouchers.begin() + 12, {on(6), "记-2", "1002", "银行存款", 0.1, 0});
    set.vouchers.insert(set.vouchers.begin() + 13, {on(6), "记-2", "1002", "银行存款", 0.2, 0});
    set.vouchers.insert(set.vouchers.begin() + 14, {on(6), "记-2", "1001", "库存现金", 0, 0.3});
    spreadsheet::Workbook& workbook =
        open(set, {{11, number(30)}, {12, number(30)}, {15, number(30)}, {16, number(30)}, {17, number(30)}});
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    const StatementStatus status = buildCashFlowStatement(session, StatementBuilder::CashFlowStatement);
    ASSERT_TRUE(status.built()) << status.message.toStdString();
    EXPECT_EQ(at(workbook, "D29"), number(1560));
}

// A failed reconciliation is a warning: the statement is still built. The extra 25 raises the cash
// balance to 1585, while opening cash plus the lines that count gives 1000 + 800 - 240 = 1560.
// June itself agrees, 1625 - 40 = 1585, so one message is expected, for the year's column.
TEST_F(CashFlowStatementTest, AStatementThatDoesNotReconcileIsReported) {
    AccountSet set = companySet();
    // A January line marked as without effect on cash, which no line cancels: the year's column is short.
    set.vouchers.insert(set.vouchers.begin() + 2, {on(1), "记-2", "1001", "库存现金", 25, 0});
    set.vouchers.insert(set.vouchers.begin() + 3, {on(1), "记-2", "5001", "主营业务收入", 0, 25});
    // The two new January lines take rows 5 and 6, which moves the transfer to rows 13 and 14.
    spreadsheet::Workbook& workbook = open(set, {{5, number(30)}, {13, number(30)}, {14, number(30)}});
    session.reportPeriod = lanhe::monthPeriod(2024, 6);

    ASSERT_TRUE(buildCashFlowStatement(session, StatementBuilder::CashFlowStatement).built());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_THAT(messages.texts().front().toStdString(),
                ::testing::AllOf(::testing::HasSubstr("本年累计"), ::testing::HasSubstr("1585.00"),
                                 ::testing::HasSubstr("1560.00")));
    EXPECT_EQ(at(workbook, "C29"), number(1585));
}

TEST_F(CashFlowStatementTest, TheWriteTouchesOnlyTheCellsItFilled) {
    // Row 4, the income side of the January sale, is not a cash line; the 6 typed there has to
    // survive the run.
    spreadsheet::Workbook& workbook = open(companySet(), {{4, number(6)}});
    spreadsheet::Worksheet& sheet = vouchers(workbook);
    // Writing the whole column back as values would turn this formula into its result, so
    // hasFormula() below shows that only single cells were written.
    sheet.cell(5, 17).setFormula(QStringLiteral("=2-1"));

    const CashFlowItemsRun run =
        identifyCashFlowItemsInWorkbook(workbook, CashFlowStandard::SmallEnterprise).value();

    EXPECT_TRUE(sheet.cell(5, 17).hasFormula());
    EXPECT_EQ(sheet.cell(4, 17).value(), number(6));
    EXPECT_EQ(sheet.cell(3, 17).value(), number(1));
    EXPECT_EQ(sheet.cell(6, 17).value(), number(6));
    EXPECT_TRUE(sheet.cell(8, 17).value().isEmpty());  // not a cash line
    // Row 4 had its item before the run, so the list of fills must not claim it.
    for (const CashFlowItemFill& fill : run.identification.fills)
        EXPECT_NE(fill.row, 4);
    // A second run finds every cash line done.
    EXPECT_THAT(
        identifyCashFlowItemsInWorkbook(workbook, CashFlowStandard::SmallEnterprise)->identification.fills,
        ::testing::IsEmpty());
}

// The identification writes column Q: over a sheet with a gap it writes nothing and names the gap.
TEST_F(CashFlowStatementTest, AGapStopsTheIdentificationBeforeItWrites) {
    // Without typed items column Q starts out empty, so a value found there at the end could only
    // come from the identification.
    spreadsheet::Workbook& workbook = open(companySet(), {});
    spreadsheet::Worksheet& sheet = vouchers(workbook);
    // Rows 6 to 16 still hold vouchers, which makes the blank row 5 a gap and not the end of the
    // list.
    sheet.range(QStringLiteral("A5:U5")).clearContents();
    const workbook::DataResult<CashFlowItemsRun> run =
        identifyCashFlowItemsInWorkbook(workbook, CashFlowStandard::SmallEnterprise);
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.error().row, 5);
    EXPECT_TRUE(run.error().message.contains(u"【凭证表】第 5 行的日期（A 列）是空的，而第 6 行起还有凭证"))
        << run.error().message.toStdString();
    // Row 3 lies before the gap and would get item 1 in a normal run. It must be empty too, as the
    // run is refused as a whole and not part of the way down.
    for (int row = 3; row <= sheet.lastUsedRow(); ++row)
        EXPECT_TRUE(sheet.cell(row, 17).value().isEmpty()) << row;
}

// The year stands in C and the quarter in D. The 700 received in February counts for the year
// alone, the 90 paid in November falls in the fourth quarter, and the year's net is 700 - 90 =
// 610.
TEST_F(CashFlowStatementTest, NonProfitStatementBeforeTheActiveSheet) {
    AccountSet set;
    set.standard = workbook::StandardCode::NonProfit;
    set.chart = {{"1002", "银行存款", "资产类", "借", 1, 1, 1},
                 {"4101", "捐赠收入", "损益类", "贷", 1, 1, 1},
                 {"5101", "业务活动成本", "损益类", "借", 12, 12, 2}};
    set.vouchers = {
        {QDate(2024, 2, 1), "记-1", "1002", "银行存款", 700, 0},
        {QDate(2024, 2, 1), "记-1", "4101", "捐赠收入", 0, 700},
        {QDate(2024, 11, 1), "记-1", "5101", "业务活动成本", 90, 0},
        {QDate(2024, 11, 1), "记-1", "1002", "银行存款", 0, 90},
    };
    set.templates = {QStringLiteral("现金流量表模板10")};
    spreadsheet::Workbook& workbook = open(set, {});
    session.reportPeriod = lanhe::quarterPeriod(2024, 4);

    const StatementStatus status =
        buildCashFlowStatement(session, StatementBuilder::NonProfitCashFlowStatement);

    ASSERT_TRUE(status.built()) << status.message.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(workbook.sheet(1)->name(), QStringLiteral("现金流量表"));
    EXPECT_EQ(at(workbook, "C6"), number(700));   // line 1: the year in C
    EXPECT_EQ(at(workbook, "D6"), number(0));     // nothing in the fourth quarter
    EXPECT_EQ(at(workbook, "D15"), number(90));   // line 16, paid out
    EXPECT_EQ(at(workbook, "C18"), number(610));  // line 24, the template's formula
    EXPECT_EQ(at(workbook, "B2"), CellValue::text(QStringLiteral(" 2024 年 4 季度 ")));
    EXPECT_EQ(at(workbook, "D4"), CellValue::text(QStringLiteral("本季金额")));
}

// The non-profit statement runs no trial balance: its own walk refuses a line on a parent or on a code the
// chart lacks, a cash line or not, and an amount beyond the exact cents; the previous statement stays.
TEST_F(CashFlowStatementTest, NonProfitStatementStopsOnAStrayLineWithItsRowAndCode) {
    // One cell of the voucher sheet to overwrite, and a part of the message that must follow.
    // Column 4 holds the account code, column 6 the debit amount.
    struct Case {
        const char* name;
        int row;
        int column;
        CellValue value;
        const char16_t* messagePart;
    };
    const Case cases[] = {
        {"cash parent", 3, 4, number(1002), u"【凭证表】第 3 行 D 列的科目代码“1002”不是末级科目"},
        {"code not in the chart", 4, 4, number(4199), u"科目代码“4199”在【科目设置表】中没有"},
        {"amount beyond exact cents", 3, 6, number(8e13), u"超出了能精确到分的范围"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccountSet set;
        set.standard = workbook::StandardCode::NonProfit;
        // The entry 100201 makes 1002 a parent account, so a voucher line may use 100201 but not
        // 1002.
        set.chart = {{"1002", "银行存款", "资产类", "借", 1, 1, 1},
                     {"100201", "基本户", "资产类", "借"},
                     {"4101", "捐赠收入", "损益类", "贷", 1, 1, 1}};
        set.vouchers = {
            {QDate(2024, 2, 1), "记-1", "100201", "银行存款-基本户", 700, 0},
            {QDate(2024, 2, 1), "记-1", "4101", "捐赠收入", 0, 700},
        };
        set.templates = {QStringLiteral("现金流量表模板10")};
        spreadsheet::Workbook& workbook = open(set, {});
        // Changed once the correct set is in the sheet, so a case differs from a good account set
        // in this cell alone.
        vouchers(workbook).cell(c.row, c.column).setValue(c.value);
        session.reportPeriod = lanhe::quarterPeriod(2024, 1);

        const StatementStatus status =
            buildCashFlowStatement(session, StatementBuilder::NonProfitCashFlowStatement);

        EXPECT_FALSE(status.built());
        EXPECT_TRUE(status.message.contains(QString::fromUtf16(c.messagePart)))
            << status.message.toStdString();
        // There was no statement before the run, so a refused build must not leave a new or
        // half-filled sheet behind.
        EXPECT_EQ(workbook.findSheet(QStringLiteral("现金流量表")), nullptr);
    }
}

TEST_F(CashFlowStatementTest, TheSampleAccountSetReconcilesWithItsCashBalances) {
    spreadsheet::Workbook& workbook = testing::addSampleAccountSet(application);
    workbook.sheet(1)->activate();
    testing::addTemplate(workbook, QStringLiteral("现金流量表模板01"),
                         workbook::StandardCode::SmallEnterprise);
    // The sample's own items in column Q, as the generator writes them.
    int row = 3;
    // The row advances for a line with or without an item, which keeps an item beside its own
    // voucher line. 0 stands for no item and leaves the cell blank.
    for (const templates::VoucherLine& line : templates::sampleVouchers()) {
        if (line.cashFlowItem != 0)
            vouchers(workbook).cell(row, 17).setValue(line.cashFlowItem);
        ++row;
    }
    lanhe::AttachWorkbook(session);
    // Both periods go through the same workbook one after the other, so the second build also
    // meets the sheet that the first one made.
    for (const lanhe::ReportPeriod& period :
         {lanhe::monthPeriod(templates::SampleYear, 12), lanhe::quarterPeriod(templates::SampleYear, 3)}) {
        // Cleared so that the check for no messages speaks for this period alone.
        messages.clear();
        session.reportPeriod = period;
        const StatementStatus status = buildCashFlowStatement(session, StatementBuilder::CashFlowStatement);
        ASSERT_TRUE(status.built()) << status.message.toStdString();
        // No reconciliation warning: opening cash plus the net flow is the closing cash.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        // Year to date and period end on the same day, so their closing cash must agree although
        // their opening cash can differ.
        EXPECT_EQ(at(workbook, "C29"), at(workbook, "D29"));
    }
}

}  // namespace
}  // namespace statements
