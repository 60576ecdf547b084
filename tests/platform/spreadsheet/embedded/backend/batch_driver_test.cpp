// The batch driver opens a workbook with the embedded backend and saves it again.

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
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

TEST_F(BatchDriver, IncomeStatementOfTheSampleAccountSet) {
    const QString sample = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "the sample account set is not generated";
    const QString input = folder.filePath(QStringLiteral("示例账套.xlsm"));
    ASSERT_TRUE(QFile::copy(sample, input));
    const QByteArray before = contentOf(input);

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
