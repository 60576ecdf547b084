// lanhe_batch's "--op export-reports" and "--op indicators": refused arguments exit non-zero with the
// reason; a quarterly batch writes its file and leaves the account set's file as it was.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "export_fixture.h"
#include "templates/data/sample_account_set.h"

namespace statements {
namespace {

// The path is joined at compile time from the LANHE_BINARY_DIR macro, so it points into one build
// tree. Both tests skip themselves when no file exists there.
const QString BatchDriver = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");

struct BatchRun {
    // The -1 stays in place when a run gives no result, so a lost run can never pass for a
    // successful exit code of 0.
    int exitCode = -1;
    QString errors;
    QString output;
};

BatchRun runBatch(const QStringList& arguments) {
    QProcess batch;
    batch.start(BatchDriver, arguments);
    // A driver that fails to start and one still running after 600000 ms (ten minutes) both end
    // here: the caller gets -1 and two empty texts.
    if (!batch.waitForFinished(600000))
        return {};
    // After a crash QProcess has no meaningful exit code, so -1 replaces it. In the refusal cases
    // -1 would satisfy "not 0", which is why the reason text is checked as well.
    return {batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1,
            QString::fromUtf8(batch.readAllStandardError()),
            QString::fromUtf8(batch.readAllStandardOutput())};
}

TEST(ReportBatchDriverTest, RefusesBadArgumentsAndWritesAQuarterlyBatch) {
    if (!QFileInfo::exists(BatchDriver))
        GTEST_SKIP() << "lanhe_batch is not built";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = testing::copyOfSample(folder, QStringLiteral("账套.xlsm"));
    // Taken before the first run: the comparison at the end therefore covers the refused runs as
    // well as the successful one, since they all read this input.
    const QByteArray hash = testing::fileHash(input);
    const QString year = QString::number(templates::SampleYear);
    const QString output = folder.filePath(QStringLiteral("报表.xlsx"));

    struct Refused {
        QStringList arguments;
        const char* reason;
    };
    // The first entry gives a year but neither months nor quarters, the other two a year just
    // after and just before the sample's.
    const Refused refused[] = {
        {{"--op", "export-reports", "--year", year}, "--months"},
        {{"--op", "export-reports", "--year", QString::number(templates::SampleYear + 1), "--quarters"},
         "年度值录入有误"},
        {{"--op", "indicators", "--year", QString::number(templates::SampleYear - 1)}, "年度值录入有误"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.reason);
        // Every refused run still gets a usable --out path, so the missing file afterwards shows
        // that the refusal came before any writing.
        const BatchRun run = runBatch(QStringList{input} + r.arguments + QStringList{"--out", output});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(r.reason))) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }

    const BatchRun run =
        runBatch({input, "--op", "export-reports", "--year", year, "--quarters", "--out", output});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_EQ(testing::fileHash(input), hash);
}

// Books a cent out: the indicator run still writes its file and says which balance sheet does not balance.
TEST(ReportBatchDriverTest, IndicatorsOverUnbalancedBooksSayWhichBalanceSheetIsOff) {
    if (!QFileInfo::exists(BatchDriver))
        GTEST_SKIP() << "lanhe_batch is not built";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = testing::copyOfSample(folder, QStringLiteral("账套.xlsm"));
    {
        // The inner scope destroys this application before the driver, a separate process, opens
        // the same file.
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* workbook = application.open(input);
        ASSERT_NE(workbook, nullptr);
        spreadsheet::Worksheet& vouchers = workbook->sheetNamed(QStringLiteral("凭证表"));
        const spreadsheet::Range debit = vouchers.range(QStringLiteral("F3"));
        // Only the debit side of the first voucher row changes, so debits and credits differ by
        // 0.01.
        debit.setValue(debit.value().toNumber() + 0.01);
        workbook->save();
    }
    const QString output = folder.filePath(QStringLiteral("指标.xlsx"));
    const BatchRun run = runBatch({input, "--op", "indicators", "--out", output});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_TRUE(run.output.contains(QStringLiteral("相关指标可能不准确"))) << run.output.toStdString();
    // The text stops after the hyphen: the test fixes the year of the named sheet but leaves its
    // month open.
    EXPECT_TRUE(run.output.contains(QStringLiteral("资产负债表%1-").arg(templates::SampleYear)))
        << run.output.toStdString();
}

}  // namespace
}  // namespace statements
