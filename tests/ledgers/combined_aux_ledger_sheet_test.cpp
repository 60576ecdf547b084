// The combined auxiliary ledger on "明细账": the cells, the account columns, the conditional fill and the
// print area on a copy of the template, the previous sheet kept until the new one is complete, the
// operation the books tab runs, and the batch driver's aux-ledger operation on a saved workbook.
#include "ledgers/combined_aux_ledger_sheet.h"
#include "combined_aux_fixture.h"
#include "ledgers/combined_aux_ledger_run.h"
#include "ledgers/ledger_sheet_layout.h"
#include "platform/ui/message_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace ledgers::testing {
namespace {

using spreadsheet::RangeAddress;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Opening and total captions are indented by exactly 20 blanks. The fill rule compares the whole
// cell text, so the count of blanks matters there as well as in the cells.
std::string marked(const char* word) {
    return std::string(20, ' ') + word;
}

CombinedAuxLedgerJob jobOf(const Book& book, const char* entry, LedgerYearRange years = {}) {
    // A start year of 0 stands for "not given" and is replaced by the full span of the book, so
    // the ledger then starts with the first voucher year.
    if (years.startYear == 0)
        years = {book.span.firstYear, book.span.lastYear};
    return {QString::fromUtf8(entry), years, book.span, book.unitName};
}

spreadsheet::Worksheet& buildSheet(LedgerWorkbook& workbook, const CombinedAuxLedgerJob& job) {
    // An empty string means success. The check is an EXPECT because the fatal ASSERT macros cannot
    // be used in a function that returns a value; after a failure the helper still goes on to
    // fetch the sheet.
    const QString failure = buildCombinedAuxLedgerSheet(*workbook.workbook, job);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    return workbook.sheet(QStringLiteral("明细账"));
}

TEST(CombinedAuxLedgerSheet, FullRangeLedgerWithAccountColumns) {
    const Book book = combinedAuxBook();
    LedgerWorkbook workbook(book, combinedAuxItems());
    spreadsheet::Worksheet& sheet = buildSheet(workbook, jobOf(book, kItem101Entry));

    // The eleven ledger rows fill rows 6 to 16, and row 17 is read too, to show that nothing
    // follows them. The year total restarts with 2025 at 0 and 100.5, while the balance runs on:
    // 80 - 100.5 = -20.5, still shown as a debit.
    EXPECT_THAT(rowTexts(sheet, {6, 1, 17, 10}),
                ElementsAre("2024-01|5|记-1|销售|1000||借|1000|112201|应收账款-甲公司",
                            "2024-01|10|记-2|采购||300|借|700|220201|应付账款-甲公司",
                            "2024-01|20|记-4|收款||700|平|0|112202|应收账款-乙公司",
                            "2024-01|||" + marked("本月合计") + "|1000|1000|平|0||",
                            "2024-01|||" + marked("本年累计") + "|1000|1000|平|0||",
                            "2024-02|15|记-1|销售|80||借|80|112201|应收账款-甲公司",
                            "2024-02|||" + marked("本月合计") + "|80|0|借|80||",
                            "2024-02|||" + marked("本年累计") + "|1080|1000|借|80||",
                            "2025-03|1|记-1|采购||100.5|借|-20.5|220201|应付账款-甲公司",
                            "2025-03|||" + marked("本月合计") + "|0|100.5|借|-20.5||",
                            "2025-03|||" + marked("本年累计") + "|0|100.5|借|-20.5||", "|||||||||"));
    EXPECT_EQ(cellText(sheet, 1, 1), "综合辅助核算 明细账（余额以借方为正）");
    EXPECT_EQ(cellText(sheet, 2, 1), "核算单位： 澜禾商贸");
    EXPECT_EQ(cellText(sheet, 3, 1), "辅助核算项目名称：    101  客户甲");
    EXPECT_EQ(cellText(sheet, 3, 5), "期间： 2024年1月 至 2025年3月");
    EXPECT_EQ(cellText(sheet, 4, 1), "2024年");

    // The template's third key column went; I and J carry the accounts under their own captions.
    EXPECT_EQ(cellText(sheet, 4, 9), "所属科目代码");
    EXPECT_EQ(cellText(sheet, 4, 10), "所属科目名称");
    EXPECT_EQ(cellText(sheet, 4, 11), "");
    // Each caption spans the two header rows 4 and 5, so the merged area is asked for through its
    // lower cell.
    EXPECT_EQ(sheet.formatting().mergeArea({5, 9}), (RangeAddress{4, 9, 5, 9}));
    EXPECT_EQ(sheet.formatting().mergeArea({5, 10}), (RangeAddress{4, 10, 5, 10}));
    EXPECT_DOUBLE_EQ(sheet.structure().columnWidth(9), 14);
    EXPECT_DOUBLE_EQ(sheet.structure().columnWidth(10), 32.78);
    EXPECT_EQ(sheet.cell(6, 9).numberFormat(), QStringLiteral("0_ "));
    // Row 16 is the last ledger row, so the column's centring must reach the end of the ledger.
    EXPECT_EQ(sheet.formatting().format({16, 9}).horizontal, spreadsheet::HorizontalAlignment::Center);

    // Opening and total rows are filled by one rule over the ledger rows, ahead of any other.
    const std::vector<spreadsheet::ConditionalRule> rules = sheet.conditionalFormats().rules();
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(rules.front().range, (RangeAddress{6, 1, 16, 10}));
    // The formula names row 6 with a fixed column and a relative row. It is written for the top
    // row of the range and shifts down with each row below, so its row must match the range's
    // first row.
    EXPECT_EQ(rules.front().formula, combinedAuxMarkedRowFormula());
    EXPECT_EQ(rules.front().formula.toStdString(), "=OR($D6=\"" + marked("本月合计") + "\",$D6=\"" +
                                                       marked("本年累计") + "\",$D6=\"" + marked("期初余额") +
                                                       "\")=TRUE");
    EXPECT_EQ(rules.front().fillColor, sheet_layout::MarkedRowFill);
    // The ledger ends at row 16, but the print area does not go below row 21.
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, 10}));
}

TEST(CombinedAuxLedgerSheet, PartialRangeOpensWithTheBalanceBroughtForward) {
    // The opening row has to carry both this opening and the whole of 2024: 500 + 1000 - 300 - 700
    // + 80 = 580. The one line of 2025 then leaves 580 - 100.5 = 479.5, and the totals count that
    // line alone.
    const Book book = combinedAuxBook({{.account = 112201, .item = 101, .debit = 500}});
    LedgerWorkbook workbook(book, combinedAuxItems());
    spreadsheet::Worksheet& sheet = buildSheet(workbook, jobOf(book, kItem101Entry, {2025, 2025}));
    EXPECT_THAT(rowTexts(sheet, {6, 1, 10, 10}),
                ElementsAre("2025-03|1||" + marked("期初余额") + "|||借|580||",
                            "2025-03|1|记-1|采购||100.5|借|479.5|220201|应付账款-甲公司",
                            "2025-03|||" + marked("本月合计") + "|0|100.5|借|479.5||",
                            "2025-03|||" + marked("本年累计") + "|0|100.5|借|479.5||", "|||||||||"));
    // The opening row is dated in March, the month of the first line, but the period in the header
    // still begins in January of the start year.
    EXPECT_EQ(cellText(sheet, 3, 5), "期间： 2025年1月 至 2025年3月");
    EXPECT_EQ(cellText(sheet, 4, 1), "2025年");
    EXPECT_EQ(cellText(sheet, 4, 9), "所属科目代码");
}

TEST(CombinedAuxLedgerSheet, PrintAreaAndFormatsFollowTheLedgerLength) {
    const Book book = combinedAuxBook();
    LedgerWorkbook empty(book, combinedAuxItems());
    // An item that no line carries is not an error: the sheet is built with its headers, an empty
    // ledger and the smallest print area.
    spreadsheet::Worksheet& none = buildSheet(empty, jobOf(book, "999          无业务项目"));
    EXPECT_THAT(rowTexts(none, {6, 1, 6, 10}), ElementsAre("|||||||||"));
    EXPECT_EQ(cellText(none, 3, 1), "辅助核算项目名称：    999  无业务项目");
    EXPECT_EQ(none.pageSetup().printArea(), (RangeAddress{1, 1, 21, 10}));

    // Ten months of one line each: 30 ledger rows, rows 6 to 35.
    std::vector<VoucherLine> lines;
    static const char* const dates[] = {"2024-01-03", "2024-02-03", "2024-03-03", "2024-04-03", "2024-05-03",
                                        "2024-06-03", "2024-07-03", "2024-08-03", "2024-09-03", "2024-10-03"};
    for (const char* date : dates)
        lines.push_back({.date = date, .code = 112201, .debit = 10, .item = 101});
    const Book longBook = combinedAuxBook({}, lines);
    LedgerWorkbook longer(longBook, combinedAuxItems());
    spreadsheet::Worksheet& sheet = buildSheet(longer, jobOf(longBook, kItem101Entry));
    // Each month gives one line and two totals, so ten months end at row 35 with the December-side
    // rows absent. The year's debit balance there is 10 × 10 = 100.
    EXPECT_EQ(cellText(sheet, 35, 4), marked("本年累计"));
    EXPECT_EQ(cellText(sheet, 35, 8), "100");
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 35, 10}));
    EXPECT_EQ(sheet.conditionalFormats().rules().front().range, (RangeAddress{6, 1, 35, 10}));
    // Past the template's formatted rows the ledger rows take the model row's frame.
    const spreadsheet::CellFormat model = sheet.formatting().format({10, 5});
    EXPECT_EQ(sheet.formatting().format({35, 5}).borders, model.borders);
    EXPECT_EQ(sheet.formatting().format({35, 5}).numberFormat, model.numberFormat);
    EXPECT_EQ(sheet.cell(35, 9).numberFormat(), QStringLiteral("0_ "));
}

TEST(CombinedAuxLedgerSheet, PrintAreaReachesRow21AtLeast) {
    // An opening row and five months of one line each fill rows 6 to 21; one more line reaches row 22.
    struct Case {
        int extraLines;
        int lastPrintedRow;
    };
    // The first case has 1 + 5 × 3 = 16 rows and ends exactly on row 21. The extra line falls in
    // May, which already has totals, so it adds one row and no further totals, and the print area
    // has to grow to row 22.
    for (const Case c : {Case{0, 21}, Case{1, 22}}) {
        std::vector<VoucherLine> lines;
        for (const char* date : {"2024-01-03", "2024-02-03", "2024-03-03", "2024-04-03", "2024-05-03"})
            lines.push_back({.date = date, .code = 112201, .debit = 10, .item = 101});
        for (int extra = 0; extra < c.extraLines; ++extra)
            lines.push_back({.date = "2024-05-09", .code = 112201, .credit = 1, .item = 101});
        const Book book = combinedAuxBook({{.account = 112201, .item = 101, .debit = 5}}, lines);
        LedgerWorkbook workbook(book, combinedAuxItems());
        spreadsheet::Worksheet& sheet = buildSheet(workbook, jobOf(book, kItem101Entry));
        EXPECT_EQ(cellText(sheet, c.lastPrintedRow, 4), marked("本年累计")) << c.extraLines;
        EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, c.lastPrintedRow, 10})) << c.extraLines;
    }
}

TEST(CombinedAuxLedgerSheet, PreviousLedgerStaysUntilTheNewOneIsComplete) {
    // The text amount sits on the first voucher row, which is sheet row 3, in the debit column F.
    // It belongs to item 101, so the ledger must read it and stop.
    const Book book =
        combinedAuxBook({}, {{.date = "2024-01-05", .code = 112201, .debit = "壹佰", .item = 101}});
    LedgerWorkbook workbook(book, combinedAuxItems());
    workbook.workbook->addSheet(QStringLiteral("明细账"))
        ->cell(1, 1)
        .setValue(QStringLiteral("上次的明细账"));
    // Comparing the full list of names later shows both that the old sheet is still there and that
    // no half-built sheet is left beside it.
    const QStringList before = workbook.sheetNames();

    // The builder is called directly because buildSheet would report the expected failure as a
    // test failure.
    const QString failure = buildCombinedAuxLedgerSheet(*workbook.workbook, jobOf(book, kItem101Entry));
    EXPECT_THAT(failure.toStdString(), HasSubstr("【凭证表】第 3 行 F 列"));
    EXPECT_EQ(workbook.sheetNames(), before);
    EXPECT_EQ(cellText(workbook.sheet(QStringLiteral("明细账")), 1, 1), "上次的明细账");

    const Book good = combinedAuxBook();
    LedgerWorkbook replaced(good, combinedAuxItems());
    replaced.workbook->addSheet(QStringLiteral("明细账"))
        ->cell(1, 1)
        .setValue(QStringLiteral("上次的明细账"));
    spreadsheet::Worksheet& sheet = buildSheet(replaced, jobOf(good, kItem101Entry));
    EXPECT_EQ(cellText(sheet, 1, 1), "综合辅助核算 明细账（余额以借方为正）");
    EXPECT_EQ(replaced.sheetNames().count(QStringLiteral("明细账")), 1);
    // The first workbook still holds its one old ledger, so equal counts mean the replacement left
    // no additional sheet behind.
    EXPECT_EQ(replaced.sheetNames().size(), workbook.sheetNames().size());
}

TEST(CombinedAuxLedgerRun, EmptyEntryCancelsAndAnItemBuildsItsLedger) {
    const Book book = combinedAuxBook();
    LedgerWorkbook workbook(book, combinedAuxItems());
    lanhe::Session session;
    workbook.bind(session);
    session.ledgerOptions.years = {book.span.firstYear, book.span.lastYear};
    session.ledgerOptions.auxMode = AuxLedgerMode::CombinedAuxLedger;
    // The session starts with another item, 1011, already picked. The ledger must follow the entry
    // passed to the run instead, and a successful run clears this selection.
    session.ledgerOptions.auxItem =
        AuxItemSelection{QStringLiteral("1011"), QStringLiteral("1011    客户甲一部")};
    ui::RecordingMessages messages;
    // The sink collects the messages, so the test can count them and read their text without a
    // dialog waiting for an answer.
    ui::ScopedMessageSink sink(messages);
    int folded = 0;
    const auto foldAway = [&folded] { ++folded; };

    // An empty entry stops the run before anything changes: one message, no call of foldAway and
    // no ledger sheet.
    EXPECT_FALSE(runCombinedAuxLedger(session, QString(), foldAway));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_THAT(messages.texts().front().toStdString(), HasSubstr("请先在项目列表中选择"));
    EXPECT_EQ(folded, 0);
    EXPECT_EQ(workbook.workbook->findSheet(QStringLiteral("明细账")), nullptr);

    EXPECT_TRUE(runCombinedAuxLedger(session, QString::fromUtf8(kItem101Entry), foldAway));
    // The count is still 1 from the cancelled run, so the successful one showed no message.
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(folded, 1);
    EXPECT_EQ(cellText(workbook.sheet(QStringLiteral("明细账")), 3, 1), "辅助核算项目名称：    101  客户甲");
    EXPECT_FALSE(session.ledgerOptions.auxItem);
}

struct BatchRun {
    int exitCode;
    QString errors;
};

BatchRun runBatch(const QStringList& arguments) {
    QProcess batch;
    batch.start(QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch"), arguments);
    batch.waitForFinished(120000);
    // A process that crashed is reported as -1, so it can never be taken for the exit code 0 of a
    // good run.
    return {batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1,
            QString::fromUtf8(batch.readAllStandardError())};
}

TEST(CombinedAuxLedgerBatch, WritesTheItemsLedgerIntoTheOutputFile) {
    // The driver is a separate program, so a build without it skips this test rather than failing
    // it.
    if (!QFileInfo::exists(QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch")))
        GTEST_SKIP() << "lanhe_batch is not built";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Book book = combinedAuxBook();
    const QString input = folder.filePath(QStringLiteral("账套.xlsx"));
    {
        // The workbook lives only in this block, so it is saved and destroyed before the driver
        // process opens the saved copy.
        LedgerWorkbook workbook(book, combinedAuxItems());
        workbook.workbook->saveAs(input);
    }

    const QString output = folder.filePath(QStringLiteral("综合.xlsx"));
    // The driver gets the bare code 101. The name in the header checked below therefore has to
    // come from the item list in the saved workbook.
    const BatchRun run = runBatch({input, QStringLiteral("--op"), QStringLiteral("aux-ledger"),
                                   QStringLiteral("--item"), QStringLiteral("101"), QStringLiteral("--years"),
                                   QStringLiteral("2025-2025"), QStringLiteral("--out"), output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    embedded::EmbeddedApplication application;
    spreadsheet::Worksheet& sheet = application.open(output)->sheetNamed(QStringLiteral("明细账"));
    EXPECT_EQ(cellText(sheet, 1, 1), "综合辅助核算 明细账（余额以借方为正）");
    EXPECT_EQ(cellText(sheet, 3, 1), "辅助核算项目名称：    101  客户甲");
    // The book has no openings, so the range opens with what 2024 leaves, 1000 - 300 - 700 + 80 =
    // 80, and the March line takes it to -20.5.
    EXPECT_THAT(rowTexts(sheet, {6, 1, 7, 10}),
                ElementsAre("2025-03|1||" + marked("期初余额") + "|||借|80||",
                            "2025-03|1|记-1|采购||100.5|借|-20.5|220201|应付账款-甲公司"));

    const BatchRun missing = runBatch({input, QStringLiteral("--op"), QStringLiteral("aux-ledger"),
                                       QStringLiteral("--out"), folder.filePath(QStringLiteral("x.xlsx"))});
    // A crash would also give a nonzero code, so the text on standard error is checked as well: it
    // must name the argument that was left out.
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_THAT(missing.errors.toStdString(), HasSubstr("--item"));
}

}  // namespace
}  // namespace ledgers::testing
