// The balance sheets written into a workbook of the embedded spreadsheet from the generator's own
// templates: a table of hand-computed cases over the three forms, the four standards and month and quarter
// periods; the totals check with its offer of the data checks; and runs that stop on bad data, which leave
// the previous balance sheet, the item detail and the calculation mode as they were.

#include <gtest/gtest.h>

#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/staged_output_sheet.h"
#include "statements/balance_sheet.h"
#include "statements/balance_sheet_fill.h"
#include "statements/balance_sheet_fixture.h"
#include "statements/balance_sheets.h"
#include "statements/statement_workbook.h"

namespace statements {
namespace {

using spreadsheet::CellValue;
using testing::BalanceBooks;
using testing::Half;
using testing::number;
using workbook::StandardCode;

// Every form writes to this one sheet name, whichever template it starts from, so the tests below
// look up the result, plant a previous sheet and derive the working sheet's name from it.
const QString kSheet = QStringLiteral("资产负债表");

// Amounts expected on one numbered report line. The line is looked up by its printed number, not
// by a fixed row, because the same number stands on different rows in different templates. Closing
// comes before opening here whatever order the form prints them in; closingFirst decides the
// columns.
struct LineCells {
    Half half;
    int line;
    std::optional<double> closing;  // nothing: the cell stays empty
    std::optional<double> opening;
};

// One run of buildBalanceSheet with its inputs and the sheet it must leave. A new form needs its
// template's name, its column order and the two line numbers of its grand totals, since none of
// these is worked out by the test.
struct SheetCase {
    const char* label;
    BalanceBooks books;
    StatementBuilder builder;
    lanhe::ReportPeriod period;
    int standardCell;  // C53; C54 holds the books' own standard
    QString templateSheet;
    bool closingFirst;  // closing amounts in C and G
    QString dateLine;
    std::vector<LineCells> lines;
    // Kept apart from lines because the two totals are compared with each other on the sheet, not
    // with an amount written in the table.
    std::pair<int, int> grandTotals;  // assets line, claims line
};

// Gives each test one application, one session and one message recorder. Tests that loop over
// cases use the same three again, so they clear the messages and close the workbook between cases.
class BalanceSheetSheetTest : public ::testing::Test {
  protected:
    BalanceSheetSheetTest() { testing::registerSpreadsheet(session, application); }

    // Builds the account set, writes the opening balances into it and only then attaches the
    // session, so the session first sees a complete workbook. The returned reference is good until
    // the caller closes that workbook. An empty templates list gives a workbook without any
    // template sheet, which the missing-template test relies on.
    spreadsheet::Workbook& open(const BalanceBooks& books, const std::vector<QString>& templates,
                                std::map<QString, CellValue> info = {}) {
        testing::AccountSet set;
        set.chart = books.chart;
        set.vouchers = books.vouchers;
        set.templates = templates;
        set.standard = books.standard;
        set.info = std::move(info);
        spreadsheet::Workbook& workbook = testing::addAccountSet(application, set);
        testing::writeOpenings(workbook, books);
        lanhe::AttachWorkbook(session);
        return workbook;
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    // Declared after messages because members are built in order and destroyed in reverse: the
    // recorder exists before the sink refers to it and outlives it.
    ui::ScopedMessageSink sink{messages};
};

// The opening column is the balance at the start of the year, not of the period: the foundation's
// June sheet opens with 500 although its January donation of 300 is booked before June. Month and
// quarter cases ending on the same day therefore share their expected lines.
std::vector<SheetCase> sheetCases() {
    using enum Half;
    // Serves June and the second quarter alike, since both end on the same day. The eight leading
    // blanks are part of the cell's text and are compared too.
    const QString june = QStringLiteral("        2024 年 6 月 30 日");
    // Trading company: bank 1000 + 1000 sales - 300 materials - 20.25 expenses; inventory 300 materials, 400
    // goods and 100 goods sent out; fixed assets 2000 less depreciation 200 + 50; payable 500; capital 2800;
    // profit 1000 - 70.25 folded into 本年利润's line.
    const std::vector<LineCells> smallEnterprise = {
        {Assets, 1, 1679.75, 1000},  {Assets, 9, 800, 0},         {Assets, 10, 300, 0},
        {Assets, 11, {}, {}},        {Assets, 12, 500, 0},        {Assets, 13, {}, {}},
        {Assets, 18, 2000, 2000},    {Assets, 19, 250, 200},      {Assets, 20, 1750, 1800},
        {Assets, 30, 4229.75, 2800}, {Claims, 33, 500, 0},        {Claims, 48, 2800, 2800},
        {Claims, 51, 929.75, 0},     {Claims, 53, 4229.75, 2800},
    };
    std::vector<LineCells> unsplit = smallEnterprise;
    for (LineCells& cells : unsplit) {
        if (cells.line >= 10 && cells.line <= 13)
            cells.closing = cells.opening = std::nullopt;
    }
    // Each case balances by hand. The trading company has 1679.75 + 800 + 1750 = 4229.75 against
    // 500 + 2800 + 929.75. The foundation has 500 + 300 + 150 - 30 = 920 against 770 + 150. The
    // institution has 1180 + 870 = 2050 against 1700 + 350, and its budget income of 200 adds
    // nothing because the counter-entry cancels it. The village has 700 against 300 + 400. After
    // changing a fixture's vouchers, redo these sums before touching the expected lines.
    return {
        {"small-enterprise form, month",
         testing::tradingCompanyBooks(),
         StatementBuilder::SmallEnterpriseBalanceSheet,
         lanhe::monthPeriod(2024, 6),
         0,
         QStringLiteral("资产负债表模板03"),
         true,
         june,
         smallEnterprise,
         {30, 53}},
        {"small-enterprise form, quarter",
         testing::tradingCompanyBooks(),
         StatementBuilder::SmallEnterpriseBalanceSheet,
         lanhe::quarterPeriod(2024, 2),
         0,
         QStringLiteral("资产负债表模板03"),
         true,
         june,
         smallEnterprise,
         {30, 53}},
        {"small-enterprise form under code 10: no inventory split",
         testing::tradingCompanyBooks(),
         StatementBuilder::SmallEnterpriseBalanceSheet,
         lanhe::monthPeriod(2024, 6),
         10,
         QStringLiteral("资产负债表模板03"),
         true,
         june,
         unsplit,
         {30, 53}},
        {"enterprise form 01, month: fixed assets at net value",
         testing::tradingCompanyBooks(),
         StatementBuilder::BalanceSheet,
         lanhe::monthPeriod(2024, 6),
         0,
         QStringLiteral("资产负债表模板01"),
         false,
         june,
         {{Assets, 1, 1679.75, 1000},
          {Assets, 9, 800, 0},
          {Assets, 18, 1750, 1800},
          {Claims, 35, 500, 0},
          {Claims, 54, 2800, 2800},
          {Claims, 58, 929.75, 0}},
         {31, 60}},
        {"old-system form 02, quarter",
         testing::tradingCompanyBooks(),
         StatementBuilder::OldSystemBalanceSheet,
         lanhe::quarterPeriod(2024, 2),
         0,
         QStringLiteral("资产负债表模板02"),
         false,
         june,
         {{Assets, 1, 1679.75, 1000},
          {Assets, 9, 800, 0},
          {Assets, 17, 2000, 2000},
          {Assets, 18, 250, 200},
          {Assets, 19, 1750, 1800},
          {Claims, 31, 500, 0},
          {Claims, 47, 2800, 2800},
          {Claims, 50, 929.75, 0}},
         {28, 52}},
        // Donations 300 unrestricted and 100 + 50 restricted on two sub-accounts, expenses 30: the restricted
        // 150 moves from 非限定性净资产 to 限定性净资产.
        {"non-profit form 10, month: restricted transfer",
         testing::foundationBooks(),
         StatementBuilder::BalanceSheet,
         lanhe::monthPeriod(2024, 6),
         10,
         QStringLiteral("资产负债表模板10"),
         false,
         june,
         {{Assets, 1, 920, 500}, {Claims, 101, 770, 500}, {Claims, 105, 150, 0}},
         {60, 120}},
        // Income 500, expenses 120 + 30, budget income 200 against its 资金结存: the surplus is 350; the
        // government form prints the closing balance first.
        {"government form 20, quarter: surplus and column swap",
         testing::institutionBooks(),
         StatementBuilder::BalanceSheet,
         lanhe::quarterPeriod(2024, 2),
         20,
         QStringLiteral("资产负债表模板20"),
         true,
         june,
         {{Assets, 1, 1180, 800},
          {Assets, 17, 1000, 1000},
          {Assets, 18, 130, 100},
          {Assets, 19, 870, 900},
          {Claims, 60, 1700, 1700},
          {Claims, 64, 350, 0}},
         {37, 66}},
        {"village form 30, first quarter",
         testing::villageCollectiveBooks(),
         StatementBuilder::BalanceSheet,
         lanhe::quarterPeriod(2024, 1),
         30,
         QStringLiteral("资产负债表模板30"),
         false,
         QStringLiteral("        2024 年 3 月 31 日"),
         {{Assets, 1, 700, 300}, {Claims, 28, 300, 300}, {Claims, 30, 400, 0}},
         {17, 32}},
    };
}

CellValue amountCell(const std::optional<double>& amount) {
    return amount ? number(*amount) : CellValue();
}

// Runs the whole path from workbook to finished sheet for each case, then reads the result back
// from the cells. The ASSERT checks leave the test at once, so a case that fails to build also
// keeps the cases after it from running.
TEST_F(BalanceSheetSheetTest, EachFormMatchesItsHandComputedLines) {
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.label);
        // The recorder is shared by all cases, and a message left from an earlier one would fail
        // the check for silence below.
        messages.clear();
        std::map<QString, CellValue> info;
        // C53 is written only where a case asks for a code other than the books' own, so the other
        // cases also cover a workbook whose standard was not overridden.
        if (c.standardCell != workbook::codeNumber(c.books.standard))
            info[QStringLiteral("C53")] = number(c.standardCell);
        spreadsheet::Workbook& workbook = open(c.books, {c.templateSheet}, info);
        // Manual calculation and the hidden item detail are the opposite of what a successful run
        // leaves. Had they started as automatic and shown, the two checks after the run would pass
        // even if the run never set them.
        application.setCalculation(spreadsheet::CalculationMode::Manual);
        session.reportPeriod = c.period;
        session.trialBalanceOptions.showAuxDetail = false;

        const BalanceSheetStatus status = buildBalanceSheet(session, c.builder);

        ASSERT_TRUE(status.built()) << status.status.message.toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        spreadsheet::Worksheet& sheet = workbook.sheetNamed(kSheet);
        EXPECT_EQ(workbook.activeSheet()->name(), kSheet);
        // The sheet is built under a working name first; finding that name afterwards would mean
        // the finished sheet was never put in its place or the staging sheet was left behind.
        EXPECT_EQ(workbook.findSheet(lanhe::workingSheetName(kSheet)), nullptr);
        EXPECT_EQ(application.calculation(), spreadsheet::CalculationMode::Automatic);
        EXPECT_TRUE(session.trialBalanceOptions.showAuxDetail);
        EXPECT_EQ(sheet.range(QStringLiteral("D3")).value(), CellValue::text(c.dateLine));
        // Assets amounts stand in C and D, claims amounts in G and H. With closingFirst the
        // closing amounts take C (3) and G (7), otherwise D (4) and H (8). For form 01 a closing
        // claim is read from 7 + 1 = 8, column H.
        const auto closingColumn = [&c](Half half) {
            return (half == Half::Assets ? 3 : 7) + (c.closingFirst ? 0 : 1);
        };
        // The mirror of closingColumn: the two must always name the two different columns of one
        // side.
        const auto openingColumn = [&c](Half half) {
            return (half == Half::Assets ? 3 : 7) + (c.closingFirst ? 1 : 0);
        };
        for (const LineCells& cells : c.lines) {
            SCOPED_TRACE(cells.line);
            // Searches only the given half, so an assets line and a claims line are not mixed up.
            // The row must be found before it is dereferenced, hence the ASSERT that follows.
            const std::optional<int> row = testing::rowOfLine(sheet, cells.half, cells.line);
            ASSERT_TRUE(row.has_value());
            EXPECT_EQ(sheet.cell(*row, closingColumn(cells.half)).value(), amountCell(cells.closing));
            EXPECT_EQ(sheet.cell(*row, openingColumn(cells.half)).value(), amountCell(cells.opening));
        }
        // Both grand totals stand on one row, and they agree: read off the sheet, as only the
        // small-enterprise form's run compares them itself.
        const std::optional<int> assetsRow = testing::rowOfLine(sheet, Half::Assets, c.grandTotals.first);
        const std::optional<int> claimsRow = testing::rowOfLine(sheet, Half::Claims, c.grandTotals.second);
        ASSERT_TRUE(assetsRow && claimsRow);
        EXPECT_EQ(*assetsRow, *claimsRow);
        // C against G and D against H is right for both column orders, because a form uses the
        // same order on its two halves.
        EXPECT_EQ(sheet.cell(*assetsRow, 3).value(), sheet.cell(*assetsRow, 7).value());
        EXPECT_EQ(sheet.cell(*assetsRow, 4).value(), sheet.cell(*assetsRow, 8).value());
        // The next case opens its own workbook with the same sheet names, so this one has to go
        // first.
        workbook.close(false);
    }
}

// Checks fixed cell addresses, which the table test avoids by searching for line numbers. It
// catches a template whose header or total row has moved.
TEST_F(BalanceSheetSheetTest, SmallEnterpriseHeaderWithTaxpayerAndTheGrandTotalsInRow36) {
    // C7 of the information sheet is the source of the taxpayer number. Without it the header
    // leaves A2 alone, so the test has to supply one to see the line written.
    spreadsheet::Workbook& workbook =
        open(testing::tradingCompanyBooks(), {QStringLiteral("资产负债表模板03")},
             {{QStringLiteral("C7"), CellValue::text(QStringLiteral("91110000123456789X"))}});
    session.reportPeriod = lanhe::monthPeriod(2024, 6);
    ASSERT_TRUE(buildBalanceSheet(session, StatementBuilder::SmallEnterpriseBalanceSheet).built());
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(kSheet);
    EXPECT_EQ(sheet.range(QStringLiteral("A2")).value(),
              CellValue::text(QStringLiteral(" 纳税人识别号： 91110000123456789X")));
    EXPECT_EQ(sheet.range(QStringLiteral("A3")).value(),
              CellValue::text(QStringLiteral(" 编制单位： 测试单位")));
    // C and G hold the closing totals and D the opening one, as this form prints closing first:
    // 4229.75 on both sides, 2800 at the start of the year.
    EXPECT_EQ(sheet.range(QStringLiteral("C36")).value(), number(4229.75));
    EXPECT_EQ(sheet.range(QStringLiteral("G36")).value(), number(4229.75));
    EXPECT_EQ(sheet.range(QStringLiteral("D36")).value(), number(2800));
    // Comparing the value would not be enough: a run that overwrote the formula with 2000 - 250 =
    // 1750 would show the same amount.
    EXPECT_TRUE(sheet.cell(26, 3).hasFormula());  // 固定资产账面价值 keeps its formula
}

// Covers two things this form does differently from the small-enterprise one: it formats the
// line-number cells, and its unit text begins without a blank. February 2024 also takes the date
// line through a leap year.
TEST_F(BalanceSheetSheetTest, OldSystemFormatsItsLineNumbersAndWritesTheUnitWithoutLeadingBlank) {
    spreadsheet::Workbook& workbook =
        open(testing::tradingCompanyBooks(), {QStringLiteral("资产负债表模板02")});
    session.reportPeriod = lanhe::monthPeriod(2024, 2);
    ASSERT_TRUE(buildBalanceSheet(session, StatementBuilder::OldSystemBalanceSheet).built());
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(kSheet);
    // B6 and F44 are one sample from each half's line-number column, so formatting only one of the
    // two columns is noticed.
    EXPECT_EQ(sheet.range(QStringLiteral("B6")).numberFormat(), QStringLiteral("0_ "));
    EXPECT_EQ(sheet.range(QStringLiteral("F44")).numberFormat(), QStringLiteral("0_ "));
    EXPECT_EQ(sheet.range(QStringLiteral("A3")).value(),
              CellValue::text(QStringLiteral("编制单位： 测试单位")));
    EXPECT_EQ(sheet.range(QStringLiteral("D3")).value(),
              CellValue::text(QStringLiteral("        2024 年 2 月 29 日")));
}

// Data-check links that record what ran and whether the chain's batch mode was on meanwhile.
struct RecordedChecks {
    // Check names and progress captions go into the same list in the order they happen, so the
    // list shows sequence as well as count.
    QStringList steps;
    // Starts true and can only fall: a single check run outside batch mode makes it false for
    // good. It also stays true when no check runs, so it means something only together with a
    // non-empty steps list.
    bool batchModeSeen = true;
    // The callbacks keep a pointer to this object and a reference to the session. Both must stay
    // alive and in place until the run that uses the links has ended.
    balances::DataCheckLinks links(lanhe::Session& session) {
        // Makes one recording callback per name. The inner lambda keeps only the pointer to the
        // name, which is enough because the names are string literals.
        const auto check = [this, &session](const char* name) {
            return [this, &session, name] {
                steps << QString::fromLatin1(name);
                batchModeSeen = batchModeSeen && session.checkBatchMode.chainRunning;
            };
        };
        balances::DataCheckLinks links;
        links.chartFormatRepair = check("chart format");
        links.chartDataCheck = check("chart data");
        links.voucherFormatRepair = check("voucher format");
        links.voucherDataCheck = check("voucher data");
        links.voucherBalanceCheck = check("voucher balance");
        // Captions are trimmed so that the comparison does not depend on the padding used for
        // display.
        links.showProgress = [this](const QString& caption) { steps << caption.trimmed(); };
        links.closeProgress = [this] { steps << QStringLiteral("closed"); };
        return links;
    }
};

// Expects the question exactly when the totals differ and the checks only after Yes. The doctored
// voucher gives assets of 4229.75 + 100.01 = 4329.76 against claims of 4229.75 + 100 = 4329.75.
TEST_F(BalanceSheetSheetTest, TotalsCheckFlagsOneCentAndOffersTheDataChecks) {
    // One voucher whose debit exceeds its credit by 0.01 puts the bank a cent above its counterpart.
    BalanceBooks books = testing::tradingCompanyBooks();
    // The new voucher goes in front of the last two voucher lines. Inserting may move the vector's
    // storage, so this iterator must not be used again afterwards.
    const auto september = books.vouchers.end() - 2;
    books.vouchers.insert(september, {{testing::day(2024, 6), "记-9", "1002", "银行存款", 100.01, 0},
                                      {testing::day(2024, 6), "记-9", "2202", "应付账款", 0, 100}});
    struct Case {
        BalanceBooks books;
        ui::Answer answer;
        bool asked;
        int steps;
    };
    // Balanced books must raise no question and run no check. The doctored books come twice, so
    // that No and Yes differ in nothing but the answer.
    const Case cases[] = {
        {testing::tradingCompanyBooks(), ui::Answer::No, false, 0},
        {books, ui::Answer::No, true, 0},
        {books, ui::Answer::Yes, true, 11},
    };
    for (const Case& c : cases) {
        messages.clear();
        // An answer is scripted only where a question is expected, so no unused answer is carried
        // into a later case.
        if (c.asked)
            messages.scriptAnswer(c.answer);
        spreadsheet::Workbook& workbook = open(c.books, {QStringLiteral("资产负债表模板03")});
        session.reportPeriod = lanhe::monthPeriod(2024, 6);
        // A new recorder for each case, so the count of steps starts from nothing.
        RecordedChecks checks;
        const BalanceSheetStatus status = buildBalanceSheet(
            session, StatementBuilder::SmallEnterpriseBalanceSheet, {checks.links(session), {}});
        ASSERT_TRUE(status.built()) << status.status.message.toStdString();
        // The sheet counts as built even when its totals differ; totalsAgree reports the
        // difference separately, and a caller has to look at both.
        EXPECT_EQ(status.totalsAgree, !c.asked);
        if (c.asked) {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_EQ(messages.texts().front(), unbalancedBalanceSheetQuestion());
            EXPECT_EQ(messages.messages().front().title, UnbalancedBalanceSheetTitle);
            EXPECT_EQ(messages.messages().front().buttons, ui::Buttons::YesNo);
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        }
        // Eleven steps are the five checks, the closing of the progress display and five captions,
        // when each check runs once.
        EXPECT_EQ(checks.steps.size(), c.steps) << checks.steps.join(u'|').toStdString();
        // Guards front and back, which must not be called on an empty list. The first entry is a
        // caption, so progress is shown before the first check starts.
        if (c.steps > 0) {
            EXPECT_EQ(checks.steps.front(), QStringLiteral("正在进行科目设置表格式修复..."));
            EXPECT_EQ(checks.steps.back(), QStringLiteral("closed"));
            EXPECT_TRUE(checks.batchModeSeen);
        }
        // Batch mode must be off again however the question was answered, or a check started later
        // on its own would still act as part of a chain.
        EXPECT_FALSE(session.checkBatchMode.chainRunning);
        // The sheet that did not balance stays for the user to look at.
        EXPECT_NE(workbook.findSheet(kSheet), nullptr);
        workbook.close(false);
    }
}

// A chart change that makes the run stop: the message, and the previous balance sheet left in place.
struct StopCase {
    const char* label;
    // Applied to a fresh copy of the trading company's books, so the cases cannot influence each
    // other.
    std::function<void(BalanceBooks&)> change;
    // Only a piece of the message, matched with contains; the text around it may change without
    // breaking the test.
    QString said;
};

// Each case plants an old sheet and unusual settings, runs into one fault and then expects all of
// them unchanged. This holds only while the run checks its data before it touches the workbook or
// the application.
TEST_F(BalanceSheetSheetTest, BadDataStopsBeforeAnythingChanges) {
    // Returns a change that sets the line number of every account with the given code. Code and
    // number are captured by value because the function is called long after setZ has returned.
    const auto setZ = [](const QString& code, int z) {
        return [code, z](BalanceBooks& books) {
            for (testing::Account& account : books.chart)
                if (account.code == code)
                    account.z = z;
        };
    };
    const std::vector<StopCase> cases = {
        {"first-level account without a line", setZ(QStringLiteral("1403"), 0),
         QStringLiteral("  1、发现科目：  1403 在科目设置表中 Z 列 归属的报表项目行次 未填")},
        {"profit-and-loss account without a line", setZ(QStringLiteral("5602"), 0),
         QStringLiteral("  1、发现科目：  5602 在科目设置表中 Z 列")},
        {"line that is no line of the sheet", setZ(QStringLiteral("2202"), 99),
         QStringLiteral("【科目设置表】第 9 行 Z 列的报表项目行次 99在“资产负债表模板03”中没有对应的项目行")},
        {"line on a total row", setZ(QStringLiteral("1601"), 20),
         QStringLiteral("【科目设置表】第 7 行 Z 列的报表项目行次 20是“资产负债表模板03”第 26 行的合计项目")},
        {"no closing account", [](BalanceBooks& books) { books.chart[8].name = QStringLiteral("利润"); },
         QStringLiteral("一级科目“本年利润”")},
        {"duplicate code", [](BalanceBooks& books) { books.chart[2].code = QStringLiteral("1403"); },
         QStringLiteral("有重复：    1403")},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        BalanceBooks books = testing::tradingCompanyBooks();
        c.change(books);
        spreadsheet::Workbook& workbook = open(books, {QStringLiteral("资产负债表模板03")});
        // The text in A1 marks this as the old sheet. A sheet rebuilt under the same name would
        // not carry it.
        workbook.addSheet(kSheet)->range(QStringLiteral("A1")).setValue(QStringLiteral("上次的报表"));
        // Again the opposite of what a successful run leaves, so a run that changed the settings
        // before it stopped is caught.
        application.setCalculation(spreadsheet::CalculationMode::Manual);
        session.reportPeriod = lanhe::monthPeriod(2024, 6);
        session.trialBalanceOptions.showAuxDetail = false;

        const BalanceSheetStatus status =
            buildBalanceSheet(session, StatementBuilder::SmallEnterpriseBalanceSheet);

        EXPECT_EQ(status.status.outcome, StatementOutcome::DataError);
        // One message and no more: the run stops with a single report, and the ASSERT guards the
        // access to the first text.
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'\n').toStdString();
        EXPECT_TRUE(messages.texts().front().contains(c.said)) << messages.texts().front().toStdString();
        EXPECT_EQ(testing::valueAt(workbook, kSheet, QStringLiteral("A1")),
                  CellValue::text(QStringLiteral("上次的报表")));
        EXPECT_EQ(workbook.findSheet(lanhe::workingSheetName(kSheet)), nullptr);
        EXPECT_EQ(application.calculation(), spreadsheet::CalculationMode::Manual);
        EXPECT_FALSE(session.trialBalanceOptions.showAuxDetail);
        workbook.close(false);
    }
}

// A missing template gives Refused rather than DataError, which lets a caller tell a workbook that
// cannot be used from wrong figures in it. The message has to name the template that is needed.
TEST_F(BalanceSheetSheetTest, MissingTemplateIsRefusedAndThePreviousSheetStays) {
    spreadsheet::Workbook& workbook = open(testing::tradingCompanyBooks(), {});
    workbook.addSheet(kSheet)->range(QStringLiteral("A1")).setValue(QStringLiteral("上次的报表"));
    session.reportPeriod = lanhe::monthPeriod(2024, 6);
    const BalanceSheetStatus status = buildBalanceSheet(session, StatementBuilder::BalanceSheet);
    EXPECT_EQ(status.status.outcome, StatementOutcome::Refused);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("资产负债表模板01")));
    EXPECT_EQ(testing::valueAt(workbook, kSheet, QStringLiteral("A1")),
              CellValue::text(QStringLiteral("上次的报表")));
}

}  // namespace
}  // namespace statements
