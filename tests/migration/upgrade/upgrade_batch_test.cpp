// lanhe_batch --op upgrade: the upgraded account set lands at --out, checked, and the old file stays as it
// was; a server without the template fails with a non-zero exit.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "upgrade_fixture.h"

namespace migration {
namespace {

const QString Program = QStringLiteral(LANHE_BINARY_DIR "/bench/lanhe_batch/lanhe_batch");

int runBatch(const QStringList& arguments) {
    QProcess batch;
    batch.start(Program, arguments);
    if (!batch.waitForFinished(300000))
        return -1;
    return batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1;
}

class UpgradeBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFileInfo::exists(Program))
            GTEST_SKIP() << "lanhe_batch is not built";
        embedded::EmbeddedApplication application;
        files.write(application);
        oldBytes = testing::fileBytes(files.oldPath);
    }
    testing::OldAccountSetFiles files;
    QByteArray oldBytes;
};

TEST_F(UpgradeBatchTest, WritesTheUpgradedFileToOutAndLeavesTheOldOne) {
    const QString out = files.root.filePath(QStringLiteral("升级后.xlsm"));
    for (const char* scheme : {"1", "2"}) {
        EXPECT_EQ(runBatch({files.oldPath, QStringLiteral("--op"), QStringLiteral("upgrade"),
                            QStringLiteral("--scheme"), QString::fromLatin1(scheme),
                            QStringLiteral("--template-server"), files.serverAddress(),
                            QStringLiteral("--out"), out}),
                  0);
        EXPECT_TRUE(QFileInfo::exists(out));
        EXPECT_EQ(testing::fileBytes(files.oldPath), oldBytes);
        EXPECT_EQ(QDir(files.booksFolder).entryList({QStringLiteral("01*")}), QStringList());
    }

    QFile::remove(QDir(files.serverFolder).filePath(QStringLiteral("01lanheshujubiao2010.xlsm")));
    EXPECT_NE(
        runBatch({files.oldPath, QStringLiteral("--op"), QStringLiteral("upgrade"),
                  QStringLiteral("--template-server"), files.serverAddress(), QStringLiteral("--out"), out}),
        0);
    EXPECT_EQ(testing::fileBytes(files.oldPath), oldBytes);
}

// --out naming the old workbook itself: the upgraded file replaces it in one rename, and the old one stays
// as its backup.
TEST_F(UpgradeBatchTest, AnUpgradeOverTheOldWorkbookKeepsItAsTheBackup) {
    EXPECT_EQ(runBatch({files.oldPath, QStringLiteral("--op"), QStringLiteral("upgrade"),
                        QStringLiteral("--template-server"), files.serverAddress(), QStringLiteral("--out"),
                        files.oldPath}),
              0);
    EXPECT_EQ(testing::fileBytes(files.oldPath + QStringLiteral(".bak")), oldBytes);
    EXPECT_NE(testing::fileBytes(files.oldPath), oldBytes);
    EXPECT_EQ(QDir(files.booksFolder).entryList({QStringLiteral("01*")}), QStringList());
}

}  // namespace
}  // namespace migration
