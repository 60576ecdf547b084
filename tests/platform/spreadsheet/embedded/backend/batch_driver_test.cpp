// The batch driver opens a workbook with the embedded backend and saves it again.

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

// Runs the lanhe_batch executable as a process of its own and judges it by its exit code, by what
// it prints and by the files it leaves. The base fixture gives each test a temporary folder and
// skips when the executable is not built; the derived one adds a private copy of the sample
// account set and remembers its bytes, so a test can show that a run left its input alone. Output
// files are then opened in the test process, through the embedded backend or through openpyxl, so
// an exit code of 0 is not taken as proof of the content.
struct BatchRun {
    // Stays -1 when the process did not finish in time; runBatch gives the same number to a crash.
    // 0 therefore means a normal exit and nothing else.
    int exitCode = -1;
    QString errors;
};

// Blocks for up to 120000 ms, two minutes. A program that cannot be started or does not finish
// gives the default BatchRun, with -1 and no error text; QProcess ends a process that is still
// running when `batch` goes out of scope.
BatchRun runBatch(const QStringList& arguments) {
    const QString program = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");
    QProcess batch;
    batch.start(program, arguments);
    if (!batch.waitForFinished(120000))
        return {};
    // After a crash exitCode() has no meaning, so the exit status is asked first. The messages
    // hold Chinese text and are decoded as UTF-8, whatever the locale of the test run.
    return {batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1,
            QString::fromUtf8(batch.readAllStandardError())};
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another; the
// folder is deleted with the fixture.
class BatchDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but it returns from this function only. A
        // fixture that extends SetUp has to ask IsSkipped() itself.
        if (!QFileInfo::exists(QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch")))
            GTEST_SKIP() << "lanhe_batch is not built";
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
};

// The same .xlsx is saved once as .xlsx and once as .xlsm, so the change of extension is covered
// along with the plain copy.
TEST_F(BatchDriver, RoundTripSavesTheWorkbookUnchanged) {
    const QString input = folder.filePath(QStringLiteral("账套.xlsx"));
    writeWorkbook(input, 42);
    // Taken before the first run: the comparison at the end covers both runs at once.
    const QByteArray before = contentOf(input);
    for (const QString& out : {QStringLiteral("副本.xlsx"), QStringLiteral("副本.xlsm")}) {
        const BatchRun run = runBatch({input, "--op", "roundtrip", "--out", folder.filePath(out)});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(firstValueIn(folder.filePath(out)), 42);
    }
    EXPECT_EQ(contentOf(input), before);
}

// Each case breaks one thing and leaves the other arguments valid, so the refusal can be put down
// to that one thing. With x.csv, for example, the input exists and the operation is known; just
// the kind of the output is wrong.
TEST_F(BatchDriver, FailuresExitNonZeroWithTheMessage) {
    const QString input = folder.filePath(QStringLiteral("账套.xlsx"));
    writeWorkbook(input, 1);
    struct Case {
        const char* label;
        QStringList arguments;
        // A piece of text stderr must contain: the file, operation or option at fault. An exit
        // code alone would also pass for a failure with some other cause.
        QString said;
    };
    const std::vector<Case> cases = {
        {"missing workbook",
         {folder.filePath("没有.xlsx"), "--op", "roundtrip", "--out", folder.filePath("x.xlsx")},
         "没有.xlsx"},
        {"unknown operation", {input, "--op", "nothing", "--out", folder.filePath("x.xlsx")}, "nothing"},
        {"no output", {input, "--op", "roundtrip"}, "--out"},
        {"output of another kind", {input, "--op", "roundtrip", "--out", folder.filePath("x.csv")}, "x.csv"},
    };
    for (const Case& c : cases) {
        // The label is printed with a failure inside the loop; without it the failing case could
        // not be told from the others.
        SCOPED_TRACE(c.label);
        const BatchRun run = runBatch(c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
    }
}

// Starts the process itself because the help goes to stdout, and BatchRun carries stderr alone.
TEST_F(BatchDriver, HelpListsTheOperationsInReadableChinese) {
    QProcess batch;
    batch.start(QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch"),
                {QStringLiteral("--help")});
    ASSERT_TRUE(batch.waitForFinished(120000));
    EXPECT_EQ(batch.exitCode(), 0);
    const QString help = QString::fromUtf8(batch.readAllStandardOutput());
    // The quotes belong to the text looked for. Help printed with escapes, as \"总目录\", has a
    // backslash before the closing quote and would not match.
    EXPECT_TRUE(help.contains(QStringLiteral("\"总目录\""))) << help.toStdString();
}

// The rows of column `column` of a sheet's used range, as texts.
QStringList columnTexts(spreadsheet::Worksheet& sheet, int column) {
    QStringList texts;
    const spreadsheet::CellBlock block = sheet.usedRange().values();
    // Rows and columns count from 1 within the used range, not within the sheet: if the range
    // began at column B, column 4 would be the sheet's column E. A block narrower than `column`
    // gives an empty list, since the condition fails before the first read.
    for (int row = 1; row <= block.rows() && column <= block.columns(); ++row)
        texts << block.at(row, column).asText();
    return texts;
}

// Tests may write to `input`, because it is a copy in the temporary folder; the generated sample
// stays as it is for the next test.
class SampleBatch : public BatchDriver {
  protected:
    void SetUp() override {
        BatchDriver::SetUp();
        // The skip in the base SetUp came back here as an ordinary return. Without this check the
        // copying would go on for a test that will not run.
        if (IsSkipped())
            return;
        const QString sample = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm");
        if (!QFileInfo::exists(sample))
            GTEST_SKIP() << "the sample account set is not generated";
        input = folder.filePath(QStringLiteral("示例账套.xlsm"));
        ASSERT_TRUE(QFile::copy(sample, input));
        // Read after the copy and before any run; the tests compare the account set with these
        // bytes.
        before = contentOf(input);
    }
    QString input;
    QByteArray before;
};

// The checks list their findings on stdout, one line each: sheet, row, column and message, and exit with 1
// when one of them is a fault in the data.
TEST_F(SampleBatch, ChecksListFindingsAndLeaveTheAccountSetAlone) {
    const QString program = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");
    // Returns stdout and checks the exit code on the way. It uses EXPECT and not ASSERT, since a
    // fatal assertion returns without a value and would not compile in a lambda that returns a
    // string.
    const auto findings = [&](const QString& which, int exitCode) {
        QProcess batch;
        batch.start(program, {input, "--op", "check", "--which", which});
        EXPECT_TRUE(batch.waitForFinished(120000));
        EXPECT_EQ(batch.exitCode(), exitCode) << batch.readAllStandardError().toStdString();
        return QString::fromUtf8(batch.readAllStandardOutput());
    };
    // The untouched sample is the baseline: no line on stdout and exit code 0. The finding further
    // down can then come from nothing but the edit.
    EXPECT_EQ(findings(QStringLiteral("all"), 0), QString());
    EXPECT_EQ(contentOf(input), before);
    {
        // The block ends the application before the next run opens the file. From the save on, the
        // account set differs from `before`, so that comparison is made above this point.
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* workbook = application.open(input);
        workbook->sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("B5")).clearContents();
        workbook->save();
    }
    // Tabs separate the fields: sheet 凭证表, row 5, column C, then the message with its leading
    // spaces. The cleared cell is B5: the message names column B, while the column field says C.
    EXPECT_TRUE(findings(QStringLiteral("vouchers"), 1)
                    .startsWith(QStringLiteral("凭证表\t5\tC\t    发现 凭证表 中第 5行 B列")));
    // The same edited file passes the chart check, so the exit code depends on the checks chosen
    // with --which and not on the file as a whole.
    EXPECT_TRUE(findings(QStringLiteral("chart"), 0).isEmpty());
}

// Covers formats 1 to 4. Formats 1 and 4 are expected on the sheet 明细账, formats 2 and 3 on
// 数量金额明细账, and --general does not change the sheet for format 1.
TEST_F(SampleBatch, LedgerOfEachFormatForASampleAccount) {
    struct Case {
        QStringList arguments;
        QString sheet;
    };
    const std::vector<Case> cases = {
        {{"--account", "1002", "--format", "1"}, QStringLiteral("明细账")},
        {{"--account", "1002", "--format", "1", "--general"}, QStringLiteral("明细账")},
        {{"--account", "140501", "--format", "2"}, QStringLiteral("数量金额明细账")},
        {{"--account", "100202", "--format", "3"}, QStringLiteral("数量金额明细账")},
        {{"--account", "5602", "--format", "4", "--side", "3"}, QStringLiteral("明细账")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Every case writes to the same path, so from the second case on the batch saves over an
        // existing file.
        const QString output = folder.filePath(QStringLiteral("明细账.xlsm"));
        const BatchRun run = runBatch(QStringList{input, "--op", "ledger", "--out", output} + c.arguments);
        // Fatal on purpose: after a failed run the file of the previous case would still be there
        // and would be read as this case's result.
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        // Declared inside the loop so that it is gone before the next case writes the file it has
        // open.
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* result = application.open(output);
        ASSERT_NE(result, nullptr);
        spreadsheet::Worksheet* ledger = result->findSheet(c.sheet);
        ASSERT_NE(ledger, nullptr);
        const QStringList kinds = columnTexts(*ledger, 4);
        // One row of the fourth column with 本年累计 in it is enough. It shows that the ledger was
        // filled, not just that the sheet exists.
        EXPECT_TRUE(kinds.filter(QStringLiteral("本年累计")).size() > 0) << kinds.join('|').toStdString();
    }
    EXPECT_EQ(contentOf(input), before);

    // The same operation without an account: the message has to name the option that is missing.
    const BatchRun missing = runBatch({input, "--op", "ledger", "--out", folder.filePath("x.xlsm")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.errors.contains(QStringLiteral("--account"))) << missing.errors.toStdString();
}

// --builder: the backup builder keeps the multi-column caption, the earlier builder lists no key columns.
TEST_F(SampleBatch, LedgerOfTheEarlierAndTheBackupBuilder) {
    struct Case {
        const char* builder;
        QString i4;
    };
    // Both runs use the same account, format and side. A difference in the result can come from
    // --builder alone.
    for (const Case& c :
         {Case{"backup", QStringLiteral("借方明细（贷方以负数列示）")}, Case{"earlier", QString()}}) {
        SCOPED_TRACE(c.builder);
        const QString output = folder.filePath(QStringLiteral("明细账.xlsm"));
        const BatchRun run = runBatch({input, "--op", "ledger", "--out", output, "--account", "5602",
                                       "--format", "4", "--side", "3", "--builder", c.builder});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* result = application.open(output);
        ASSERT_NE(result, nullptr);
        spreadsheet::Worksheet& ledger = result->sheetNamed(QStringLiteral("明细账"));
        EXPECT_EQ(ledger.cell(4, 9).value().asText(), c.i4);
        EXPECT_TRUE(columnTexts(ledger, 4).filter(QStringLiteral("本年累计")).size() > 0);
    }
    EXPECT_EQ(contentOf(input), before);

    // Account 1002 is one the ledger test above accepts, so the refusal is about the builder name.
    const BatchRun unknown = runBatch({input, "--op", "ledger", "--out", folder.filePath("x.xlsm"),
                                       "--account", "1002", "--builder", "latest"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_TRUE(unknown.errors.contains(QStringLiteral("--builder"))) << unknown.errors.toStdString();
}

TEST_F(SampleBatch, ExportOfAllLedgersLinksEveryLedgerAndLeavesTheAccountSetAlone) {
    const QString output = folder.filePath(QStringLiteral("全部账簿.xlsx"));
    const BatchRun run = runBatch({input, "--op", "export-ledgers", "--out", output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(contentOf(input), before);
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* result = application.open(output);
    ASSERT_NE(result, nullptr);
    spreadsheet::Worksheet* index = result->findSheet(QStringLiteral("总目录"));
    ASSERT_NE(index, nullptr);
    const std::vector<spreadsheet::Hyperlink> links = index->objects().hyperlinks();
    // Guards the loop below, which would pass without checking anything if the index had no links.
    ASSERT_GT(links.size(), 10u);
    for (const spreadsheet::Hyperlink& link : links) {
        // Cuts the sheet name out of the link: '明细账'!A1 becomes '明细账' before the first exclamation
        // mark, then 明细账 without the quotes. It holds as long as no sheet name has an exclamation
        // mark or an apostrophe in it.
        const QString target = link.subAddress.section(QLatin1Char('!'), 0, 0).remove(QLatin1Char('\''));
        EXPECT_NE(result->findSheet(target), nullptr) << link.subAddress.toStdString();
    }
}

TEST_F(SampleBatch, IncomeStatementOfTheSampleAccountSet) {
    const QString output = folder.filePath(QStringLiteral("利润表.xlsm"));
    const BatchRun run = runBatch({input, "--op", "income-statement", "--variant", "own", "--out", output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(contentOf(input), before);
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* result = application.open(output);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result->findSheet(QStringLiteral("利润表")), nullptr);

    // Reuses the output path of the run before, so a file already exists there; what counts is the
    // exit code and that the message repeats the variant.
    const BatchRun wrong = runBatch({input, "--op", "income-statement", "--variant", "99", "--out", output});
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.errors.contains(QStringLiteral("99"))) << wrong.errors.toStdString();
}

// Input and output are the same path here, so the account set itself is expected to change.
TEST_F(SampleBatch, IncomeStatementIntoItsOwnFileSavesOnceAndKeepsTheOriginalAsBackup) {
    const BatchRun run = runBatch({input, "--op", "income-statement", "--variant", "own", "--out", input});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // This is what shows a single save. A second one would back up the result of the first, and
    // the .bak would no longer hold the original bytes.
    EXPECT_EQ(contentOf(input + QStringLiteral(".bak")), before);
    EXPECT_NE(contentOf(input), before);
}

// Runs the openpyxl helper; its standard output.
QByteArray runOpenpyxl(const QStringList& arguments) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(
                     LANHE_SOURCE_DIR "/tests/platform/spreadsheet/embedded/backend/openpyxl_workbooks.py")} +
                     arguments);
    EXPECT_TRUE(python.waitForFinished(120000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

TEST_F(SampleBatch, BalanceSheetOnAWorkbookAnotherProgramWroteReadsTheSameInOpenpyxl) {
    // openpyxl writes the account set anew: the batch works on a file it did not write itself.
    const QString foreign = folder.filePath(QStringLiteral("外来账套.xlsm"));
    runOpenpyxl({QStringLiteral("resave"), input, foreign});
    ASSERT_TRUE(QFileInfo::exists(foreign));
    // The fixture's `before` does not fit here: openpyxl wrote the file anew, so the reference has
    // to be read after that.
    const QByteArray foreignBefore = contentOf(foreign);

    const QString output = folder.filePath(QStringLiteral("资产负债表.xlsm"));
    const BatchRun run = runBatch({foreign, "--op", "balance-sheet", "--variant", "03", "--out", output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(contentOf(foreign), foreignBefore);

    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* result = application.open(output);
    ASSERT_NE(result, nullptr);
    spreadsheet::Worksheet* sheet = result->findSheet(QStringLiteral("资产负债表"));
    ASSERT_NE(sheet, nullptr);
    const QJsonObject figures =
        QJsonDocument::fromJson(runOpenpyxl({QStringLiteral("values"), output, QStringLiteral("资产负债表")}))
            .object();
    // Every amount the sheet shows, the written lines and the totals its formulas compute, reads the same.
    int compared = 0;
    // Rows 5 to 36 in columns C, D, G and H, 128 cells in all.
    for (int row = 5; row <= 36; ++row) {
        for (const int column : {3, 4, 7, 8}) {
            const spreadsheet::CellValue value = sheet->cell(row, column).value();
            // Column 3 and row 5 give C5: 'A' plus 2 is C. One letter is enough for columns up to
            // 26.
            const QString address = QChar(u'A' + column - 1) + QString::number(row);
            // Both readers have to agree on which cells hold numbers, too: a cell that is no
            // number here must be missing from openpyxl's figures.
            if (!value.isNumber()) {
                EXPECT_FALSE(figures.contains(address)) << address.toStdString();
                continue;
            }
            ASSERT_TRUE(figures.contains(address)) << address.toStdString();
            EXPECT_NEAR(figures.value(address).toDouble(), value.toNumber(), 1e-9) << address.toStdString();
            ++compared;
        }
    }
    // Shows that the loop met real amounts; a sheet without numbers would otherwise pass.
    EXPECT_GT(compared, 10);
    // A missing key reads as 0, and two missing totals would agree below. The check above zero
    // rules that out.
    EXPECT_GT(figures.value(QStringLiteral("C36")).toDouble(), 0);
    // The two totals must balance to within half a cent. That is wider than the 1e-9 above, which
    // compares two readings of one cell.
    EXPECT_NEAR(figures.value(QStringLiteral("C36")).toDouble(),
                figures.value(QStringLiteral("G36")).toDouble(), 0.005);

    // The same workbook was accepted with variant 03, so the refusal comes from the variant.
    const BatchRun wrong = runBatch({foreign, "--op", "balance-sheet", "--variant", "05", "--out", output});
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.errors.contains(QStringLiteral("05"))) << wrong.errors.toStdString();
}

// A report saves the sheets it did not change as they were stored: the voucher sheet's part is the same
// bytes, and openpyxl reads every cell outside the new report as it read them in the account set.
TEST_F(SampleBatch, TrialBalanceLeavesTheOtherSheetsAsStoredAndTheyReadTheSameInOpenpyxl) {
    const QString output = folder.filePath(QStringLiteral("科目余额表.xlsm"));
    const BatchRun run = runBatch({input, "--op", "trial-balance", "--out", output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    QString error;
    const auto read = embedded::ooxml::loadWorkbook(input, &error);
    const auto saved = embedded::ooxml::loadWorkbook(output, &error);
    ASSERT_TRUE(read && saved) << error.toStdString();
    const auto* vouchersRead = read->sheetByName("凭证表");
    const auto* vouchersSaved = saved->sheetByName("凭证表");
    ASSERT_TRUE(vouchersRead && vouchersSaved);
    ASSERT_TRUE(vouchersRead->partAsRead() && vouchersSaved->partAsRead());
    // Compares the stored bytes of the sheet's part. A sheet written anew with equal values could
    // still differ here.
    EXPECT_EQ(vouchersSaved->partAsRead()->data, vouchersRead->partAsRead()->data);

    // Hides the fixture's `before` from here on: this one holds cells keyed by sheet and address,
    // not the bytes of the file.
    const QJsonObject before =
        QJsonDocument::fromJson(runOpenpyxl({QStringLiteral("cells"), input})).object();
    const QJsonObject after =
        QJsonDocument::fromJson(runOpenpyxl({QStringLiteral("cells"), output})).object();
    ASSERT_FALSE(before.isEmpty());
    const QString report = QStringLiteral("科目余额表!");
    int reportCells = 0;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (it.key().startsWith(report)) {
            ++reportCells;
            continue;
        }
        // A key missing from `before` gives an undefined value, which equals no cell. A cell added
        // outside the report therefore fails here as well as a changed one.
        EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
    }
    // The other direction: the loop above runs over the saved cells and would not notice one that
    // was lost.
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!it.key().startsWith(report)) {
            EXPECT_TRUE(after.contains(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_GT(reportCells, 20);
}

// All three runs here are refused, so the account set must still equal its first bytes at the end.
TEST_F(SampleBatch, GeneratedVouchersOfTheSampleAreWrittenOnceAndRefusedTheSecondTime) {
    // Every month of the sample is carried forward already: nothing is left to carry.
    const QString carried = folder.filePath(QStringLiteral("结转.xlsm"));
    const BatchRun carry =
        runBatch({input, "--op", "carry-forward", "--period", "2025-12", "--out", carried});
    EXPECT_NE(carry.exitCode, 0);
    EXPECT_TRUE(carry.errors.contains(QStringLiteral("未找到需要结转的损益科目余额")))
        << carry.errors.toStdString();

    // December already holds the depreciation voucher 记-0017 entered by hand: a second one is asked about,
    // and the batch answers no.
    const QString once = folder.filePath(QStringLiteral("折旧.xlsm"));
    const BatchRun second = runBatch({input, "--op", "depreciation", "--period", "2025-12", "--out", once});
    EXPECT_NE(second.exitCode, 0);
    EXPECT_TRUE(second.errors.contains(QStringLiteral("已有计提折旧凭证（记-0017")))
        << second.errors.toStdString();
    // A refusal leaves no output behind. The path stays free, and the next run starts without a
    // file there too.
    EXPECT_FALSE(QFileInfo::exists(once));
    const BatchRun wrongMonth =
        runBatch({input, "--op", "depreciation", "--period", "2025-06", "--out", once});
    EXPECT_NE(wrongMonth.exitCode, 0);
    EXPECT_EQ(contentOf(input), before);
}

}  // namespace
}  // namespace backend_test
