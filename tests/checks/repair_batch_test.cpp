// lanhe_batch --op repair on the installed sample account set: each repair runs on the copy at --out, the
// input file stays byte for byte as it was, and questions are answered No unless --yes is given.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"

namespace checks {
namespace {

// LANHE_BINARY_DIR has to be a macro for a string literal, since the path is joined to it at
// compile time.
const QString Program = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");
const QString Sample = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm");

struct BatchRun {
    // Stays -1 when there is no proper exit code: the tool did not start, ran out of time or
    // crashed.
    int exitCode = -1;
    QString messages;
};

// Runs the tool to its end and returns its exit code with what it wrote to standard error, where
// the tests look for the messages.
BatchRun runBatch(const QStringList& arguments) {
    QProcess batch;
    batch.start(Program, arguments);
    // The limit is in milliseconds, so five minutes. A failed start also ends up here, and leaving
    // the function destroys the QProcess, which kills a tool still running.
    if (!batch.waitForFinished(300000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    return {batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1,
            QString::fromUtf8(batch.readAllStandardError())};
}

// A file that cannot be opened reads as empty, so a missing backup shows up as a difference from
// the original content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RepairBatch, EachRepairWorksOnTheCopyAndSaysWhatItDid) {
    if (!QFileInfo::exists(Program) || !QFileInfo::exists(Sample))
        GTEST_SKIP() << "lanhe_batch or the sample account set is not built";
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("shilizhangtao.xlsm"));
    ASSERT_TRUE(QFile::copy(Sample, input));
    const QByteArray before = contentOf(input);

    struct Case {
        const char* which;
        bool yes;
        const char* said;
    };
    // Each case starts again from the same input. The two report-lines cases share an output name,
    // so the second run writes over the copy left by the first.
    const Case cases[] = {
        {"chart", false, "科目设置表 格式修复 完成。"},
        {"vouchers", false, "完成检查"},
        {"report-lines", false, ""},  // answered No: nothing changes, nothing more is said
        {"report-lines", true, "更新完成！"},
        {"used-accounts", false, "更新完成!"},
        {"templates", true, "删除用不到的模板工作表完成。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.which) + (c.yes ? " --yes" : ""));
        const QString output = folder.filePath(QStringLiteral("%1.xlsm").arg(QLatin1String(c.which)));
        QStringList arguments{input, "--op", "repair", "--which", QLatin1String(c.which), "--out", output};
        if (c.yes)
            arguments << QStringLiteral("--yes");
        const BatchRun run = runBatch(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.messages.toStdString();
        EXPECT_TRUE(QFileInfo::exists(output));
        // An empty text means only that no message is looked for; exit code and output file are
        // checked all the same.
        if (c.said[0] != 0) {
            EXPECT_TRUE(run.messages.contains(QString::fromUtf8(c.said))) << run.messages.toStdString();
        }
    }
    EXPECT_EQ(contentOf(input), before);

    embedded::EmbeddedApplication application;
    // Opens the copy written by the templates case, to see in the sheets themselves that one chart
    // template went and the other stayed.
    spreadsheet::Workbook* slimmed = application.open(folder.filePath(QStringLiteral("templates.xlsm")));
    ASSERT_NE(slimmed, nullptr);
    EXPECT_EQ(slimmed->findSheet(QStringLiteral("科目设置表模板10")), nullptr);
    EXPECT_NE(slimmed->findSheet(QStringLiteral("科目设置表模板01")), nullptr);

    const BatchRun unknown = runBatch({input, "--op", "repair", "--which", "everything", "--out",
                                       folder.filePath(QStringLiteral("x.xlsm"))});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_TRUE(unknown.messages.contains(QStringLiteral("--which"))) << unknown.messages.toStdString();
}

// In place or into a copy, the repair saves once: the backup beside the result is the input as it was, and
// the "备份" folder holds one dated copy.
TEST(RepairBatch, ARepairSavesOnceAndItsBackupIsTheInput) {
    if (!QFileInfo::exists(Program) || !QFileInfo::exists(Sample))
        GTEST_SKIP() << "lanhe_batch or the sample account set is not built";
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("shilizhangtao.xlsm"));
    ASSERT_TRUE(QFile::copy(Sample, input));
    const QByteArray original = contentOf(input);
    // The copy has to come first: the second pass repairs the input in place, after which it no
    // longer holds the original content.
    for (const QString& output : {folder.filePath(QStringLiteral("副本.xlsm")), input}) {
        SCOPED_TRACE(output.toStdString());
        const BatchRun run = runBatch({input, "--op", "repair", "--which", "chart", "--out", output});
        ASSERT_EQ(run.exitCode, 0) << run.messages.toStdString();
        EXPECT_EQ(contentOf(output + QStringLiteral(".bak")), original);
        EXPECT_NE(contentOf(output), original);
        // Both passes share the backup folder. The stem with its dot limits the count to this
        // output's copies, such as 副本.* in the first pass.
        const QString stem = QFileInfo(output).completeBaseName() + QLatin1Char('.');
        EXPECT_EQ(QDir(folder.filePath(QStringLiteral("备份"))).entryList({stem + QLatin1Char('*')}).size(),
                  1);
    }
}

}  // namespace
}  // namespace checks
