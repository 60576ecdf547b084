/*
 * Runs the whole import on an in-memory account set and reads back what it wrote. A test stages a
 * trial balance and a journal as sheets with fixed names, queues the answers to the questions and
 * starts the import, which fills the chart, the filter list and the voucher sheet. The recorded
 * messages, above all the last one, show whether it finished or what it left undone. Some tests go
 * further and compute a trial balance from the imported books or reopen the saved file.
 */
#include "migration/import_run.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "balances/trial_balance.h"
#include "import_fixture.h"
#include "migration/import_messages.h"
#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "support/seen_colour.h"
#include "workbook/sheet_catalogue.h"

namespace migration {
namespace {

using lanhe::testing::writeBlock;
using spreadsheet::CellBlock;
using spreadsheet::RangeAddress;
using testing::E;
using testing::N;
using testing::T;
using testing::table;

// A trial balance with a title, a two-row header and a totals row, none of which may become an
// account. Amounts are partly numbers and partly text. 1002.01 repeats the 5,000 of its parent, so
// only the first-level rows add up to the totals: 1000 + 5000 debit against 2000 + 4000 credit.
CellBlock balancedTrialBalance() {
    return table({
        {T(u"科目余额表")},
        {T(u"科目编码"), T(u"科目名称"), T(u"期初余额"), E, T(u"本期发生"), E},
        {E, E, T(u"借方"), T(u"贷方"), T(u"借方"), T(u"贷方")},
        {T(u"1001"), T(u"库存现金"), N(1000), E},
        {T(u"1002"), T(u"银行存款"), T(u"5,000.00"), E},
        {T(u"1002.01"), T(u"工商银行"), T(u"5,000.00"), E},
        {T(u"2001"), T(u"短期借款"), E, N(2000)},
        {T(u"3001"), T(u"实收资本"), E, N(4000)},
        {T(u"6602"), T(u"管理费用"), E, E},
        {T(u"合计"), E, N(6000), N(6000)},
    });
}

// Two vouchers whose second lines leave date, number and summary empty, to be filled from the line
// above. Both balance, 300 against 300 and -80 against -80, so the period total is 220 on each
// side.
CellBlock balancedJournal() {
    return table({
        {T(u"凭证序时簿")},
        {T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
        {T(u"2024-01-05"), T(u"记-1"), T(u"提现"), T(u"1001"), N(300), E},
        {E, E, E, T(u"1002.01"), E, T(u"300.00")},
        {T(u"2024-01-09"), T(u"记-2"), T(u"办公费"), T(u"6602"), T(u"（８０）"), E},
        {E, E, E, T(u"1001"), E, N(-80)},
    });
}

// An account set with an old chart and an old filter list, so the tests can tell replaced cells
// from untouched ones. Declaration order matters: sink_ refers to messages_, and workbook_ points
// into application_.
class ImportRunTest : public ::testing::Test {
  protected:
    ImportRunTest() : sink_(messages_) {
        lanhe::testing::AccountSetLayout layout;
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible},
                              {QStringLiteral("kemushaixuan"), spreadsheet::SheetVisibility::Hidden}};
        workbook_ = &lanhe::testing::addAccountSet(application_, layout);
        chart().range(QStringLiteral("A2")).setValue(QStringLiteral("科目编码"));
        // An old chart longer than the import, with cells the import must clear.
        for (int row = 3; row <= 20; ++row) {
            // The old codes run from 9003 in row 3 to 9020 in row 20. Tests of a refused import
            // look for them to show that the chart was not touched.
            chart().cell(row, 1).setValue(9000 + row);
            chart().cell(row, 3).setValue(QStringLiteral("旧科目"));
            chart().cell(row, 22).setValue(7);
        }
        // The old filter list is longer than an imported one too, so rows left behind would show.
        for (int row = 2; row <= 30; ++row)
            sheet(u"kemushaixuan").cell(row, 1).setValue(row);
    }
    spreadsheet::Worksheet& sheet(const char16_t* name) {
        return workbook_->sheetNamed(QString::fromUtf16(name));
    }
    spreadsheet::Worksheet& chart() { return sheet(u"科目设置表"); }
    // The import finds its sources by sheet name, so the name must be exactly the one staging
    // gives.
    void stage(const char16_t* name, const CellBlock& block) {
        writeBlock(*workbook_->addSheet(QString::fromUtf16(name)), block);
    }
    // The answer has to be queued before the call, because the import asks before it overwrites
    // the chart.
    ImportOutcome run() {
        messages_.scriptAnswer(ui::Answer::Yes);
        return importBooks(*workbook_, 0);
    }

    embedded::EmbeddedApplication application_;
    spreadsheet::Workbook* workbook_ = nullptr;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
};

TEST_F(ImportRunTest, BalancedBooksGiveTheChartFilterListAndVoucherRows) {
    stage(u"余额表导入用", balancedTrialBalance());
    stage(u"序时账导入用", balancedJournal());
    const ImportOutcome outcome = run();
    EXPECT_TRUE(outcome.complete) << messages_.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages_.texts().back(), importDoneMessage());
    // The accounts are 1001, 1002, 100201, 2001, 3001 and 6602; the totals row is not counted.
    EXPECT_EQ(outcome.accounts, 6);

    // Block row 1 is sheet row 3, so 100201 stands in block row 3 and the first row below the six
    // accounts is block row 7.
    const CellBlock written = chart().range(RangeAddress{3, 1, 9, 29}).values();
    EXPECT_EQ(written.at(1, 1), N(1001));
    EXPECT_EQ(written.at(3, 1), N(100201));
    EXPECT_EQ(written.at(3, 2), N(2));
    EXPECT_EQ(written.at(3, 4), T(u"资产类"));
    EXPECT_EQ(written.at(3, 16), N(5000));
    EXPECT_EQ(written.at(5, 17), N(4000));
    EXPECT_TRUE(written.at(1, 22).isEmpty());  // the old report line is cleared
    EXPECT_TRUE(written.at(7, 1).isEmpty());   // nothing of the old chart below
    // Sheet row 5 is 100201, a second-level account, which is grouped one step below its parent.
    EXPECT_EQ(chart().structure().rowOutlineLevel(5), 1);
    EXPECT_EQ(chart().range(QStringLiteral("AA2")).value(), T(u"科目说明（是否已使用）"));

    // Openings balance as the source's totals do.
    double debit = 0, credit = 0;
    for (int row = 1; row <= 6; ++row) {
        // Only first-level accounts are added, since a parent already contains its children: with
        // 100201 the debit would be 11000 instead of 6000.
        if (written.at(row, 2).toNumber() == 1) {
            debit += written.at(row, 16).toNumber();
            credit += written.at(row, 17).toNumber();
        }
    }
    EXPECT_EQ(debit, 6000);
    EXPECT_EQ(credit, 6000);

    // The list starts at sheet row 2, one row above the chart's first account, so both blocks have
    // the same account in the same block row.
    const CellBlock list = sheet(u"kemushaixuan").range(RangeAddress{2, 1, 8, 3}).values();
    EXPECT_EQ(list.at(3, 3), T(u"银行存款-工商银行"));
    EXPECT_TRUE(list.at(7, 1).isEmpty());

    const CellBlock vouchers = sheet(u"凭证表").range(RangeAddress{3, 1, 7, 7}).values();
    // Row 2 is the second line of the first voucher. Its date, number and summary were empty in
    // the source and come from the line above, and the date is a real date, no longer text.
    EXPECT_TRUE(vouchers.at(2, 1).isDate());
    EXPECT_EQ(vouchers.at(2, 1), lanhe::testing::dateCell(2024, 1, 5));
    EXPECT_EQ(vouchers.at(2, 2), T(u"记-1"));
    EXPECT_EQ(vouchers.at(2, 4), T(u"100201"));
    EXPECT_EQ(vouchers.at(2, 5), T(u"银行存款-工商银行"));
    // The full-width （８０） in the source is a negative debit and stays in the debit column; it is
    // not turned into a credit.
    EXPECT_EQ(vouchers.at(3, 6), N(-80));
    EXPECT_TRUE(vouchers.at(5, 1).isEmpty());
    double lineDebit = 0, lineCredit = 0;
    // The four lines give 300 - 80 = 220 on both sides.
    for (int row = 1; row <= 4; ++row) {
        lineDebit += vouchers.at(row, 6).toNumber();
        lineCredit += vouchers.at(row, 7).toNumber();
    }
    EXPECT_EQ(lineDebit, lineCredit);
    EXPECT_EQ(sheet(u"凭证表").range(QStringLiteral("U3")).value(), N(1));
}

// The account set's own trial balance of the imported books balances and shows the source's openings.
// Read back from the saved file: the chart's plain rows and the voucher sheet around its table are white,
// the first-level rows light blue, and the text on them black.
TEST_F(ImportRunTest, TheImportedSheetsShowWhiteWhereTheTemplateIsWhite) {
    stage(u"余额表导入用", balancedTrialBalance());
    stage(u"序时账导入用", balancedJournal());
    ASSERT_TRUE(run().complete) << messages_.texts().join(QLatin1Char('\n')).toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("imported.xlsx"));
    workbook_->saveAs(path);
    // A second application opens the saved file, so the colours checked are those that were
    // written out and not those held in memory.
    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook& saved = *reader.open(path);
    spreadsheet::Worksheet& chart = saved.sheetNamed(QStringLiteral("科目设置表"));
    spreadsheet::Worksheet& vouchers = saved.sheetNamed(QStringLiteral("凭证表"));
    using lanhe::testing::seenFill;
    using lanhe::testing::seenFontColour;
    // Each entry names a sheet, a row, a column and the fill expected there. Both blank rows
    // numbered 30 lie below everything imported, and column 29 is the last one the import writes
    // in the chart.
    const struct {
        spreadsheet::Worksheet& sheet;
        int row;
        int column;
        const char* fill;
    } cells[] = {
        {chart, 3, 3, "#BDD7EE"},     // 1001, a first-level account
        {chart, 5, 3, "white"},       // 100201, a leaf below the first level
        {chart, 5, 29, "white"},      // its last column
        {chart, 30, 1, "white"},      // the blank rows below the accounts
        {vouchers, 1, 3, "#00B0F0"},  // the title row
        {vouchers, 2, 3, "#92D050"},  // the header row
        {vouchers, 4, 6, "white"},    // a voucher line
        {vouchers, 30, 3, "white"},   // below the table, where notes and new vouchers are typed
        {vouchers, 3, 25, "white"},   // beside the table
    };
    for (const auto& cell : cells) {
        // Names the sheet and the cell address in a failure, since all entries share the same two
        // checks.
        SCOPED_TRACE(
            QStringLiteral("%1 %2")
                .arg(cell.sheet.name(), spreadsheet::a1(spreadsheet::CellAddress{cell.row, cell.column}))
                .toStdString());
        const spreadsheet::CellFormat format = cell.sheet.formatting().format({cell.row, cell.column});
        EXPECT_EQ(seenFill(format), QString::fromLatin1(cell.fill));
        EXPECT_EQ(seenFontColour(format), QStringLiteral("black"));
    }
}

TEST_F(ImportRunTest, TheImportedBooksTrialBalanceBalancesAndEqualsTheSource) {
    stage(u"余额表导入用", balancedTrialBalance());
    stage(u"序时账导入用", balancedJournal());
    ASSERT_TRUE(run().complete);
    // The blocks are read from the workbook's sheets, so the computation sees what the import
    // wrote and not its intermediate data.
    const auto blocks = balances::readAccountSetBlocks(*workbook_, false);
    ASSERT_TRUE(blocks.ok());
    const auto balance = balances::ComputeTrialBalance(*blocks, balances::readBalanceInfoSettings(*workbook_),
                                                       lanhe::monthPeriod(2024, 1), {});
    ASSERT_TRUE(balance.ok()) << balance.error().message.toStdString();
    const balances::TrialBalanceTotals& totals = balance->totals;
    EXPECT_EQ(totals.openingDebit, *numeric::Decimal::fromString("6000"));
    EXPECT_EQ(totals.openingCredit, *numeric::Decimal::fromString("6000"));
    // The negative voucher lowers both sides: 300 - 80 = 220. Were it read as a positive amount,
    // the total would be 380.
    EXPECT_EQ(totals.periodDebit, *numeric::Decimal::fromString("220"));
    EXPECT_EQ(totals.periodCredit, totals.periodDebit);
    EXPECT_EQ(totals.closingDebit, totals.closingCredit);
    for (const balances::TrialBalanceRow& row : balance->rows) {
        if (row.key.text() == QStringLiteral("100201")) {
            // The opening of 5000 less the 300 credited on 5 January.
            EXPECT_EQ(*row.closingDebit, *numeric::Decimal::fromString("4700"));
        }
    }
}

// The settings hub's report-line reset: by the template's name, else by its synonym rules (cash and bank
// codes, 实收资本); a first-level account neither identifies is emptied and named in the summary. Codes of
// another program's chart are not matched against the template's.
TEST_F(ImportRunTest, ReportLinesComeFromTheStandardsTemplateWhenTheUserAgrees) {
    // A small template with two accounts. 1001 has the same name as in the source, while 2001 has
    // the same code but another name, which tells matching by name from matching by code.
    spreadsheet::Worksheet& standardChart = *workbook_->addSheet(QStringLiteral("科目设置表模板01"));
    writeBlock(standardChart, table({
                                  {T(u"科目设置表")},
                                  {T(u"科目编码")},
                                  {N(1001), N(1), T(u"库存现金"), T(u"资产类"), T(u"借")},
                                  {N(2001), N(1), T(u"借款"), T(u"负债类"), T(u"贷")},
                              }));
    // The values stand in every second column from V to AB, so the imported row must keep the
    // gaps: 1, 2, 3 and 4 belong in block columns 1, 3, 5 and 7.
    standardChart.range(QStringLiteral("V3:AB3")).setValues(table({{N(1), E, N(2), E, N(3), E, N(4)}}));
    // This value belongs to the template's 2001 and must not reach the imported 2001, whose name
    // differs.
    standardChart.range(QStringLiteral("V4")).setValue(5);
    stage(u"余额表导入用", balancedTrialBalance());
    // The answers are used in the order they are queued, so they must follow the order of the
    // questions.
    messages_.scriptAnswer(ui::Answer::Yes);  // the import
    messages_.scriptAnswer(ui::Answer::Ok);   // its start
    messages_.scriptAnswer(ui::Answer::Yes);  // the report lines
    // No journal is staged, so the import cannot be complete, but the chart and its report lines
    // are still written.
    EXPECT_FALSE(importBooks(*workbook_, 0).complete);
    // Columns V to AB of the six imported accounts, starting at sheet row 3.
    const CellBlock lines = chart().range(RangeAddress{3, 22, 8, 28}).values();
    EXPECT_EQ(lines.at(1, 1), N(1));  // 1001 by name
    EXPECT_EQ(lines.at(1, 3), N(2));
    EXPECT_EQ(lines.at(1, 7), N(4));
    EXPECT_EQ(lines.at(2, 1), N(1));        // 1002: a bank account, by the code rule
    EXPECT_TRUE(lines.at(3, 1).isEmpty());  // a sub-account
    EXPECT_TRUE(lines.at(4, 1).isEmpty());  // 2001 短期借款: neither
    EXPECT_EQ(lines.at(5, 1), N(59));       // 3001 实收资本 by its rule
    // The two are 2001 and 6602: 1001, 1002 and 3001 were identified, and the sub-account 100201
    // does not count.
    EXPECT_TRUE(messages_.texts().back().contains(QStringLiteral("2 个一级科目未能自动设置报表行次")))
        << messages_.texts().back().toStdString();
}

// Books numbered under another standard: the small-enterprise chart has 4001 生产成本 and 5001
// 主营业务收入, the source 4001 实收资本 and 5001 生产成本. Each keeps the class its name gives it, so the
// capital stays a credit.
TEST_F(ImportRunTest, AnotherStandardsCodesKeepTheClassOfTheirNames) {
    // The template gives 4001 as a cost account with a debit balance. Taking the class by code
    // would turn the source's capital into a debit account.
    writeBlock(*workbook_->addSheet(QStringLiteral("科目设置表模板01")),
               table({
                   {T(u"科目设置表")},
                   {T(u"科目编码")},
                   {N(1001), N(1), T(u"库存现金"), T(u"资产类"), T(u"借")},
                   {N(4001), N(1), T(u"生产成本"), T(u"成本类"), T(u"借")},
                   {N(5001), N(1), T(u"主营业务收入"), T(u"损益类"), T(u"贷")},
               }));
    stage(u"余额表导入用", table({
                               {T(u"科目编码"), T(u"科目名称"), T(u"期初借方"), T(u"期初贷方")},
                               {T(u"1001"), T(u"库存现金"), N(340), E},
                               {T(u"4001"), T(u"实收资本"), E, N(340)},
                               {T(u"5001"), T(u"生产成本"), E, E},
                           }));
    stage(u"序时账导入用", table({
                               {T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
                               {T(u"2024-01-05"), T(u"记-1"), T(u"追加投资"), T(u"1001"), N(10), E},
                               {E, E, E, T(u"4001"), E, N(10)},
                           }));
    run();
    // The block covers columns C to E, so column 2 is the class and column 3 the direction; row 2
    // is 4001 and row 3 is 5001.
    const CellBlock classes = chart().range(RangeAddress{3, 3, 5, 5}).values();
    EXPECT_EQ(classes.at(2, 2), T(u"权益类"));
    EXPECT_EQ(classes.at(2, 3), T(u"贷"));
    EXPECT_EQ(classes.at(3, 2), T(u"成本类"));
    EXPECT_EQ(classes.at(3, 3), T(u"借"));

    const auto blocks = balances::readAccountSetBlocks(*workbook_, false);
    ASSERT_TRUE(blocks.ok());
    const auto balance = balances::ComputeTrialBalance(*blocks, balances::readBalanceInfoSettings(*workbook_),
                                                       lanhe::monthPeriod(2024, 1), {});
    ASSERT_TRUE(balance.ok()) << balance.error().message.toStdString();
    // Without this flag the checks in the loop would pass unnoticed if the account were missing
    // from the result.
    bool seen = false;
    for (const balances::TrialBalanceRow& row : balance->rows) {
        if (row.name == QStringLiteral("实收资本")) {
            seen = true;
            EXPECT_EQ(row.openingCredit, *numeric::Decimal::fromString("340"));
            EXPECT_FALSE(row.closingDebit);
            // The opening of 340 plus the 10 paid in. The balance stands on the credit side alone,
            // so the debit cell has no value.
            EXPECT_EQ(row.closingCredit, numeric::Decimal::fromString("350"));
        }
    }
    EXPECT_TRUE(seen);
}

// The other layouts: one amount beside a direction, in the trial balance and in the journal, and a chart of
// full names (five parent and child pairs reveal the separator) cut to each account's own name.
TEST_F(ImportRunTest, DirectionLayoutsGiveTheSameChartAndVoucherRows) {
    // Twelve accounts fill chart rows 3 to 14, with 3001 in row 12 and 6602.01 in row 14. The
    // direction decides which opening column takes the amount, and 平 goes with an empty one.
    stage(u"余额表导入用", table({
                               {T(u"科目代码"), T(u"科目名称"), T(u"方向"), T(u"期初余额")},
                               {T(u"1002"), T(u"银行存款"), T(u"借"), N(500)},
                               {T(u"1002.01"), T(u"银行存款-工行"), T(u"借"), N(300)},
                               {T(u"1002.02"), T(u"银行存款-农行"), T(u"借"), N(200)},
                               {T(u"1122"), T(u"应收账款"), T(u"平"), E},
                               {T(u"1122.01"), T(u"应收账款-甲"), T(u"平"), E},
                               {T(u"2202"), T(u"应付账款"), T(u"平"), E},
                               {T(u"2202.01"), T(u"应付账款-乙"), T(u"平"), E},
                               {T(u"2221"), T(u"应交税费"), T(u"平"), E},
                               {T(u"2221.01"), T(u"应交税费-增值税"), T(u"平"), E},
                               {T(u"3001"), T(u"实收资本"), T(u"贷"), N(500)},
                               {T(u"6602"), T(u"管理费用"), T(u"借"), E},
                               {T(u"6602.01"), T(u"管理费用-办公费"), T(u"借"), E},
                           }));
    // The date is the plain number 20240301, one direction has blanks around it and one amount is
    // text. The second line has no date, number or summary of its own.
    stage(u"序时账导入用",
          table({
              {T(u"制单日期"), T(u"凭证字号"), T(u"摘要"), T(u"科目编码"), T(u"方向"), T(u"金额")},
              {N(20240301), T(u"记-7"), T(u"付办公费"), T(u"6602.01"), T(u"借方"), N(45.5)},
              {E, E, E, T(u"1002.02"), T(u" 贷 "), T(u"45.50")},
          }));
    ASSERT_TRUE(run().complete) << messages_.texts().join(QLatin1Char('\n')).toStdString();
    // The parent's name is cut from the front of each child's name, so 银行存款-工行 becomes 工行 in the
    // chart.
    EXPECT_EQ(chart().range(RangeAddress{3, 1, 5, 5}).values(),
              table({{N(1002), N(1), T(u"银行存款"), T(u"资产类"), T(u"借")},
                     {N(100201), N(2), T(u"工行"), T(u"资产类"), T(u"借")},
                     {N(100202), N(2), T(u"农行"), T(u"资产类"), T(u"借")}}));
    // Columns P and Q hold the opening debit and credit. The 贷 of 3001 puts its 500 in Q12, with
    // the amount itself left positive.
    EXPECT_EQ(chart().range(RangeAddress{3, 16, 4, 17}).values(), table({{N(500), E}, {N(300), E}}));
    EXPECT_EQ(chart().range(QStringLiteral("Q12")).value(), N(500));
    EXPECT_EQ(chart().range(RangeAddress{13, 4, 14, 5}).values(),
              table({{T(u"损益类"), T(u"借")}, {T(u"损益类"), T(u"借")}}));
    // The filter list runs one row above the chart, so row 13 is the account in chart row 14. Here
    // the full name is put together again from the shortened ones.
    EXPECT_EQ(sheet(u"kemushaixuan").range(QStringLiteral("C13")).value(), T(u"管理费用-办公费"));
    // The single amount column is split by direction: 45.5 goes to debit on the first line and to
    // credit on the second. Codes are written as text without the dot.
    EXPECT_EQ(sheet(u"凭证表").range(RangeAddress{3, 1, 4, 7}).values(),
              table({{lanhe::testing::dateCell(2024, 3, 1), T(u"记-7"), T(u"付办公费"), T(u"660201"),
                      T(u"管理费用-办公费"), N(45.5), E},
                     {lanhe::testing::dateCell(2024, 3, 1), T(u"记-7"), T(u"付办公费"), T(u"100202"),
                      T(u"银行存款-农行"), E, N(45.5)}}));
}

// The voucher-sheet repair runs without asking: something below the imported vouchers (beside the columns the
// refusal looks at) is kept and named in the summary, never deleted.
TEST_F(ImportRunTest, DataBelowTheImportedVouchersIsKeptAndNamed) {
    // Column S is outside the columns that make the import refuse, so it starts in spite of this
    // note.
    sheet(u"凭证表").range(QStringLiteral("S40")).setValue(QStringLiteral("备注"));
    stage(u"余额表导入用", balancedTrialBalance());
    stage(u"序时账导入用", balancedJournal());
    EXPECT_FALSE(run().complete);
    EXPECT_EQ(sheet(u"凭证表").range(QStringLiteral("S40")).value(), T(u"备注"));
    // No question about deleting may appear in any message, since run queues an answer for the
    // overwrite question only.
    for (const auto& shown : messages_.texts())
        EXPECT_FALSE(shown.contains(QStringLiteral("是否删除"))) << shown.toStdString();
    // The summary points to the row by its column A, although the note itself stands in column S.
    EXPECT_TRUE(messages_.texts().back().contains(QStringLiteral("【凭证表】第 40 行 A 列")))
        << messages_.texts().back().toStdString();
}

TEST_F(ImportRunTest, AStageTheSpreadsheetRefusesIsSummarisedAndTheNextStageRuns) {
    // Without its chart sheet the trial balance stage fails, while the journal stage has all it
    // needs.
    chart().remove();
    stage(u"余额表导入用", balancedTrialBalance());
    stage(u"序时账导入用", balancedJournal());
    const ImportOutcome outcome = run();
    // All four journal lines arrive although the stage before them failed, and the summary names
    // that failure.
    EXPECT_EQ(outcome.voucherLines, 4);
    EXPECT_TRUE(messages_.texts().back().contains(QStringLiteral("导入余额表时出错")));
}

// The panel's command saves the account set at the end, the previous file kept as NAME.bak.
TEST_F(ImportRunTest, TheCommandSavesTheAccountSetWithItsBackup) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    stage(u"余额表导入用", balancedTrialBalance());
    stage(u"序时账导入用", balancedJournal());
    // The account set needs a file on disk before the command runs, because the backup is made
    // from the previous file.
    workbook_->saveAs(path);
    lanhe::Session session;
    // The session must know the spreadsheet application before it can attach to the workbook.
    lanhe::testing::registerSpreadsheet(session, application_);
    ASSERT_TRUE(lanhe::AttachWorkbook(session));
    messages_.scriptAnswer(ui::Answer::Yes);
    ASSERT_TRUE(runImportCommand(session).complete);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".bak")));
    // The import changed the sheets, so a workbook without unsaved changes shows that the command
    // saved after its last write.
    EXPECT_FALSE(workbook_->hasUnsavedChanges());
}

TEST_F(ImportRunTest, AnyVoucherLineRefusesAndNoChangesTheChart) {
    stage(u"余额表导入用", balancedTrialBalance());
    // A single amount far below the header is enough to refuse; the check does not stop at the
    // first empty voucher row.
    sheet(u"凭证表").range(QStringLiteral("F40")).setValue(5);
    EXPECT_FALSE(importBooks(*workbook_, 0).started);
    // The refusal is the only message, so it comes before the overwrite question, and no answer
    // had to be queued.
    EXPECT_EQ(messages_.texts(), QStringList{voucherSheetNotEmptyMessage()});
    EXPECT_EQ(chart().range(QStringLiteral("A3")).value(), N(9003));

    // With the cell empty again the second attempt passes the voucher check and reaches the
    // overwrite question.
    sheet(u"凭证表").range(QStringLiteral("F40")).clearContents();
    messages_.clear();
    messages_.scriptEnter();  // the import overwrites the chart: Enter answers No
    EXPECT_FALSE(importBooks(*workbook_, 0).started);
    EXPECT_EQ(chart().range(QStringLiteral("A3")).value(), N(9003));
}

TEST_F(ImportRunTest, NothingToImportLeavesTheChartAndSummarisesInsteadOfDone) {
    // A heading and a totals row but no account. The old chart may be cleared only once there is
    // something to put in its place.
    stage(u"余额表导入用", table({{T(u"科目编码"), T(u"科目名称")}, {T(u"合计"), E}}));
    const ImportOutcome outcome = run();
    EXPECT_FALSE(outcome.complete);
    // The first and the last old code are both still there, so the chart was not partly cleared
    // either.
    EXPECT_EQ(chart().range(QStringLiteral("A3")).value(), N(9003));
    EXPECT_EQ(chart().range(QStringLiteral("A20")).value(), N(9020));
    const QStringList texts = messages_.texts();
    // The journal sheet is missing as well. Both stages report their own problem, and the closing
    // summary takes the place of the done message.
    EXPECT_TRUE(texts.contains(missingJournalSheetMessage()));
    EXPECT_TRUE(texts.back().startsWith(QStringLiteral("导入未全部完成")));
    EXPECT_TRUE(texts.back().contains(QStringLiteral("原科目设置表保持不变")));
}

TEST_F(ImportRunTest, JournalProblemsAndUnknownCodesAreNamedInTheSummary) {
    stage(u"余额表导入用", balancedTrialBalance());
    // The first line has no code, the second a code that is not in the chart, and the third is in
    // order.
    stage(u"序时账导入用", table({
                               {T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
                               {T(u"2024-01-05"), T(u"记-1"), T(u"x"), E, N(1), E},
                               {T(u"2024-01-05"), T(u"记-1"), T(u"x"), T(u"1009"), N(1), E},
                               {T(u"2024-01-05"), T(u"记-1"), T(u"x"), T(u"1001"), E, N(1)},
                           }));
    const ImportOutcome outcome = run();
    // The line without a code is left out, while the one with the unknown code 1009 is written and
    // reported, so nothing with a code is lost.
    EXPECT_EQ(outcome.voucherLines, 2);
    const QString summary = messages_.texts().back();
    // Each problem is named where the user can mend it: the missing code in the source sheet,
    // where it is row 2 below the header, and the unknown code in the voucher sheet, where it
    // became the first line in row 3.
    EXPECT_TRUE(summary.contains(QStringLiteral("【序时账导入用】第 2 行 D 列"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("【凭证表】第 3 行 D 列"))) << summary.toStdString();
}

}  // namespace
}  // namespace migration
