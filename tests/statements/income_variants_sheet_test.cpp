// Income statement 04 with its chart column AB, the own forms of the government and village standards,
// and the income-and-expense detail, written into workbooks of the embedded spreadsheet.

#include <gtest/gtest.h>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "statements/income_statements.h"
#include "statements/report_line4_fill.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

using spreadsheet::CellValue;
using testing::AccountSet;
using testing::day;
using testing::number;
using workbook::StandardCode;

// Drives buildIncomeStatement end to end against workbooks held by the embedded application. A
// test describes an account set as chart, vouchers and template names, opens it as a workbook,
// sets the session's report period, runs the builder and reads cells back from the sheet it wrote.
// The period has to be set before the build, because columns and headings depend on it. Messages
// raised on the way are recorded instead of shown, so a test can check their text.
class IncomeVariantsSheetTest : public ::testing::Test {
  protected:
    // Runs after the members below are constructed, so both the session and the application exist
    // when they are tied together.
    IncomeVariantsSheetTest() { testing::registerSpreadsheet(session, application); }

    // The returned workbook belongs to the application, so the reference is good only while the
    // fixture lives.
    spreadsheet::Workbook& open(const AccountSet& set) { return testing::addAccountSet(application, set); }

    // Without a sheet name this reads "利润表"; a test of another statement has to pass its sheet, or
    // it checks the wrong one.
    CellValue at(spreadsheet::Workbook& workbook, const QString& cell,
                 const QString& sheet = QStringLiteral("利润表")) {
        return testing::valueAt(workbook, sheet, cell);
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    // Declared before the sink that refers to it, so it is built first and destroyed last.
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

TEST_F(IncomeVariantsSheetTest, Statement04CompletesColumnABAndKeepsItsFormulas) {
    AccountSet set;
    set.chart = testing::smallEnterpriseChart();
    // The fourth account stands in sheet row 6, since chart rows start at row 3.
    set.chart[3].ab = 0;  // 主营业务收入 lacks its line: the fill runs
    // Three line numbers are given and the one for column AB is left out, which makes this account
    // a second gap, in row 14.
    set.chart.push_back({"5403", "营业税金及附加", "损益类", "借", 3, 3, 3});
    set.vouchers = testing::smallEnterpriseVouchers();
    set.vouchers.push_back({day(2024, 7), "记-2", "5403", "营业税金及附加", 6, 0});
    set.vouchers.push_back({day(2024, 7), "记-2", "1002", "银行存款", 0, 6});
    set.templates = {QStringLiteral("利润表模板04")};
    spreadsheet::Workbook& workbook = open(set);
    // The small-enterprise chart template, cut down to the one account the fill looks up there.
    spreadsheet::Worksheet& chartTemplate = *workbook.addSheet(QStringLiteral("科目设置表模板01"));
    // The row carries code, a number, name and category in A to D; the line to copy goes into AB
    // separately.
    chartTemplate.range(QStringLiteral("A3:D3")).setValues([] {
        spreadsheet::CellBlock row(1, 4);
        row.at(1, 1) = number(5001);
        row.at(1, 2) = number(1);
        row.at(1, 3) = CellValue::text(QStringLiteral("主营业务收入"));
        row.at(1, 4) = CellValue::text(QStringLiteral("损益类"));
        return row;
    }());
    chartTemplate.range(QStringLiteral("AB3")).setValue(1);
    spreadsheet::Worksheet& chart = workbook.sheetNamed(QStringLiteral("科目设置表"));
    // The cell already yields 7, so it is no gap. Writing the whole column back as plain values
    // would lose the formula, which the hasFormula check below would catch.
    chart.range(QStringLiteral("AB12")).setFormula(QStringLiteral("=7+0"));  // 财务费用's line, as a formula
    chart.range(QStringLiteral("AA2")).setValue(QStringLiteral("科目说明（是否已使用）"));
    // Shading the AA heading gives the new AB heading a format to take over; the checks on row 2
    // look for this colour in columns 28 and 29, AB and AC.
    spreadsheet::FormatChange shaded;
    shaded.fillColor = spreadsheet::Color::fromRgb(0xFFF2CC);
    chart.formatting().applyFormat(chart.range(QStringLiteral("AA2")).address(), shaded);
    session.reportPeriod = lanhe::quarterPeriod(2024, 3);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::IncomeStatement04).built());

    EXPECT_EQ(chart.range(QStringLiteral("AB2")).value(), CellValue::text(ReportLine4Title.toString()));
    EXPECT_EQ(chart.formatting().format({2, 28}).fillColor, spreadsheet::Color::fromRgb(0xFFF2CC));
    EXPECT_EQ(chart.formatting().format({2, 29}).fillColor, spreadsheet::Color::fromRgb(0xFFF2CC));
    EXPECT_EQ(chart.range(QStringLiteral("AB6")).value(), number(1));  // filled from the template
    EXPECT_TRUE(chart.range(QStringLiteral("AB12")).hasFormula());
    // Both gaps are reported in a single message; the assertion also protects the front() calls
    // that follow.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("第 6 行  5001 主营业务收入  →  行次 1")));
    EXPECT_TRUE(
        messages.texts().front().contains(QStringLiteral("第 14 行  5403 营业税金及附加  →  行次 3")));
    // July to September in C, January to September in D, the same months of 2023 in E.
    EXPECT_EQ(at(workbook, "C7"), number(6));   // line 3, 税金及附加
    EXPECT_EQ(at(workbook, "C6"), number(50));  // line 2, 营业成本
    EXPECT_EQ(at(workbook, "D5"), number(1200));
    EXPECT_EQ(at(workbook, "E5"), number(570));
    // Line 22, 净利润 in row 26: the year's 1200 - 50 - 6 - 130 - (-8).
    EXPECT_EQ(at(workbook, "D26"), number(1022));
    EXPECT_EQ(at(workbook, "C4"), CellValue::text(QStringLiteral("本季金额")));
}

TEST_F(IncomeVariantsSheetTest, OwnFormsOfTheGovernmentAndVillageStandards) {
    AccountSet government;
    government.standard = StandardCode::Government2019;
    government.chart = {
        {"1002", "银行存款", "资产类", "借", 1, 1, 1},
        {"4001", "财政拨款收入", "收入类", "贷", 2, 50, 51},
        {"5001", "业务活动费用", "费用类", "借", 15, 50, 51},
        {"3001", "本期盈余", "权益类", "贷", 64, 50, 51},
    };
    // June moves the 900 of income to 本期盈余 by debiting 4001. The statement must still show 900 for
    // the quarter, so that transfer may not cancel the April income.
    government.vouchers = {
        {day(2024, 4), "记-1", "1002", "银行存款", 900, 0},
        {day(2024, 4), "记-1", "4001", "财政拨款收入", 0, 900},
        {day(2024, 5), "记-1", "5001", "业务活动费用", 300, 0},
        {day(2024, 5), "记-1", "1002", "银行存款", 0, 300},
        {day(2024, 6), "记-1", "4001", "财政拨款收入", 900, 0},
        {day(2024, 6), "记-1", "3001", "本期盈余", 0, 900},
    };
    government.templates = {QStringLiteral("利润表模板20")};
    spreadsheet::Workbook& workbook = open(government);
    session.reportPeriod = lanhe::quarterPeriod(2024, 2);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::IncomeStatement).built());
    EXPECT_EQ(at(workbook, "C6"), number(900));   // line 2
    EXPECT_EQ(at(workbook, "C5"), number(900));   // line 1, the template's total
    // 900 of income less 300 of expense; the expense account is not carried forward in these
    // vouchers.
    EXPECT_EQ(at(workbook, "C27"), number(600));  // line 23, 本期盈余
    EXPECT_EQ(at(workbook, "B2"), CellValue::text(QStringLiteral(" 2024 年 2 季度 ")));
    EXPECT_EQ(at(workbook, "C4"), CellValue::text(QStringLiteral("本季数")));
    // The number format is checked on a cell of the line-number column, not on an amount.
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("利润表")).range(QStringLiteral("B25")).numberFormat(),
              QStringLiteral("0_ "));

    AccountSet village;
    village.standard = StandardCode::VillageCollective;
    village.chart = {
        {"1001", "现金", "资产类", "借", 1, 1, 1},
        {"5001", "经营收入", "损益类", "贷", 1, 1, 1},
        {"5401", "管理费用", "损益类", "借", 5, 7, 14},
    };
    village.vouchers = {
        {day(2024, 12), "记-1", "1001", "现金", 80, 0},
        {day(2024, 12), "记-1", "5001", "经营收入", 0, 80},
        {day(2024, 12), "记-2", "5401", "管理费用", 30, 0},
        {day(2024, 12), "记-2", "1001", "现金", 0, 30},
    };
    village.templates = {QStringLiteral("利润表模板30"), QStringLiteral("收支明细表模板30")};
    // The second workbook joins the first in the same application, and the next build has to land
    // in this one.
    spreadsheet::Workbook& villageBook = open(village);
    // A December month period gives the yearly heading checked below, where a quarter gave a
    // quarter heading.
    session.reportPeriod = lanhe::monthPeriod(2024, 12);
    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::IncomeStatement).built());
    EXPECT_EQ(at(villageBook, "B2"), CellValue::text(QStringLiteral(" 2024  年度 ")));
    EXPECT_EQ(at(villageBook, "C4"), CellValue::text(QStringLiteral("本期数")));
    // 80 of income less 30 of expense, read from the D column in row 11 + 4.
    EXPECT_EQ(at(villageBook, "D15"), number(50));  // line 11, 本年收益
}

TEST_F(IncomeVariantsSheetTest, IncomeExpenseDetailWithBothHalvesBeforeTheActiveSheet) {
    AccountSet set;
    set.chart = {
        {"1001", "现金", "资产类", "借", 1, 1, 1},
        {"3201", "本年收益", "权益类", "贷", 30, 50, 51},
        {"5001", "经营收入", "损益类", "贷", 1, 1, 1},
        {"5101", "发包及上交收入", "事业收入类", "贷", 2, 1, 1},
        {"5401", "管理费用", "损益类", "借", 5, 7, 14},
    };
    // Cash of 120 splits into 100 and 20 of income in April, and 45 is spent in May. The June
    // entry moves only the 100 to 本年收益, and C5 must nevertheless stay at 100.
    set.vouchers = {
        {day(2024, 4), "记-1", "1001", "现金", 120, 0},
        {day(2024, 4), "记-1", "5001", "经营收入", 0, 100},
        {day(2024, 4), "记-1", "5101", "发包及上交收入", 0, 20},
        {day(2024, 5), "记-1", "5401", "管理费用", 45, 0},
        {day(2024, 5), "记-1", "1001", "现金", 0, 45},
        {day(2024, 6), "记-1", "5001", "经营收入", 100, 0},
        {day(2024, 6), "记-1", "3201", "本年收益", 0, 100},
    };
    set.templates = {QStringLiteral("收支明细表模板30")};
    spreadsheet::Workbook& workbook = open(set);
    spreadsheet::Worksheet* income = workbook.addSheet(QStringLiteral("利润表"));
    // A marker value in an existing income statement: building the detail must neither replace nor
    // clear that sheet.
    income->range(QStringLiteral("C5")).setValue(5);
    // Activated explicitly because the new sheet's position is checked relative to the active
    // sheet, and adding "利润表" has just changed the set of sheets.
    workbook.sheetNamed(QStringLiteral("科目设置表")).activate();
    // Set to a mode the builder must leave as it found it; the check after the build would fail if
    // it ended on automatic.
    application.setCalculation(spreadsheet::CalculationMode::Manual);
    session.reportPeriod = lanhe::quarterPeriod(2024, 2);

    ASSERT_TRUE(buildIncomeStatement(session, StatementBuilder::IncomeExpenseDetail).built());
    spreadsheet::Worksheet& detail = workbook.sheetNamed(QStringLiteral("收支明细表"));
    EXPECT_EQ(detail.index() + 1, workbook.sheetNamed(QStringLiteral("科目设置表")).index());
    EXPECT_EQ(application.calculation(), spreadsheet::CalculationMode::Manual);
    // Under manual calculation the formulas are brought up to date here, before totals such as C12
    // are read.
    workbook.calculate();
    const QString sheet = QStringLiteral("收支明细表");
    EXPECT_EQ(at(workbook, "C5", sheet), number(100));  // 经营收入
    EXPECT_EQ(at(workbook, "C6", sheet), number(20));   // 发包及上交收入
    EXPECT_EQ(at(workbook, "G6", sheet), number(45));   // 管理费用 on the right half
    EXPECT_EQ(at(workbook, "C12", sheet), number(75));  // 本年收益: 120 - 45
    EXPECT_EQ(at(workbook, "C4", sheet), CellValue::text(QStringLiteral("本季数")));
    EXPECT_EQ(at(workbook, "G4", sheet), CellValue::text(QStringLiteral("本季数")));
    EXPECT_EQ(at(workbook, "C5"), number(5));  // "利润表" untouched
    // The line-number format belongs to column B of the left half; the same row in column F must
    // not receive it.
    EXPECT_EQ(detail.range(QStringLiteral("B5")).numberFormat(), QStringLiteral("0_ "));
    EXPECT_NE(detail.range(QStringLiteral("F5")).numberFormat(), QStringLiteral("0_ "));
}

}  // namespace
}  // namespace statements
