// The batch driver opens a workbook with the embedded backend and saves it again.

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

struct BatchRun {
    int exitCode = -1;
    QString errors;
};

BatchRun runBatch(const QStringList& arguments) {
    const QString program = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");
    QProcess batch;
    batch.start(program, arguments);
    if (!batch.waitForFinished(120000))
        return {};
    return {batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1,
            QString::fromUtf8(batch.readAllStandardError())};
}

class BatchDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFileInfo::exists(QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch")))
            GTEST_SKIP() << "lanhe_batch is not built";
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
};

TEST_F(BatchDriver, RoundTripSavesTheWorkbookUnchanged) {
    const QString input = folder.filePath(QStringLiteral("账套.xlsx"));
    writeWorkbook(input, 42);
    const QByteArray before = contentOf(input);
    for (const QString& out : {QStringLiteral("副本.xlsx"), QStringLiteral("副本.xlsm")}) {
        const BatchRun run = runBatch({input, "--op", "roundtrip", "--out", folder.filePath(out)});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(firstValueIn(folder.filePath(out)), 42);
    }
    EXPECT_EQ(contentOf(input), before);
}

TEST_F(BatchDriver, FailuresExitNonZeroWithTheMessage) {
    const QString input = folder.filePath(QStringLiteral("账套.xlsx"));
    writeWorkbook(input, 1);
    struct Case {
        const char* label;
        QStringList arguments;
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
        SCOPED_TRACE(c.label);
        const BatchRun run = runBatch(c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
    }
}

// The rows of column `column` of a sheet's used range, as texts.
QStringList columnTexts(spreadsheet::Worksheet& sheet, int column) {
    QStringList texts;
    const spreadsheet::CellBlock block = sheet.usedRange().values();
    for (int row = 1; row <= block.rows() && column <= block.columns(); ++row)
        texts << block.at(row, column).asText();
    return texts;
}

class SampleBatch : public BatchDriver {
  protected:
    void SetUp() override {
        BatchDriver::SetUp();
        if (IsSkipped())
            return;
        const QString sample = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm");
        if (!QFileInfo::exists(sample))
            GTEST_SKIP() << "the sample account set is not generated";
        input = folder.filePath(QStringLiteral("示例账套.xlsm"));
        ASSERT_TRUE(QFile::copy(sample, input));
        before = contentOf(input);
    }
    QString input;
    QByteArray before;
};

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
        const QString output = folder.filePath(QStringLiteral("明细账.xlsm"));
        const BatchRun run = runBatch(QStringList{input, "--op", "ledger", "--out", output} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* result = application.open(output);
        ASSERT_NE(result, nullptr);
        spreadsheet::Worksheet* ledger = result->findSheet(c.sheet);
        ASSERT_NE(ledger, nullptr);
        const QStringList kinds = columnTexts(*ledger, 4);
        EXPECT_TRUE(kinds.filter(QStringLiteral("本年累计")).size() > 0) << kinds.join('|').toStdString();
    }
    EXPECT_EQ(contentOf(input), before);

    const BatchRun missing = runBatch({input, "--op", "ledger", "--out", folder.filePath("x.xlsm")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.errors.contains(QStringLiteral("--account"))) << missing.errors.toStdString();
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
    ASSERT_GT(links.size(), 10u);
    for (const spreadsheet::Hyperlink& link : links) {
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

    const BatchRun wrong = runBatch({input, "--op", "income-statement", "--variant", "99", "--out", output});
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.errors.contains(QStringLiteral("99"))) << wrong.errors.toStdString();
}

}  // namespace
}  // namespace backend_test
