#include "platform/os/process_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int openDescriptorCount() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

// A copy of sleep under a name longer than the 15 characters the kernel keeps in `comm`; the process id in
// the name keeps parallel test runs apart.
class FindProcessIdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        name_ = QStringLiteral("lanhe-probe-sleeper-%1").arg(QCoreApplication::applicationPid());
        ASSERT_GT(name_.size(), 15);
        const QString program = folder_.filePath(name_);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        sleeper_.start(program, {QStringLiteral("60")});
        ASSERT_TRUE(sleeper_.waitForStarted());
    }
    void TearDown() override {
        sleeper_.kill();
        sleeper_.waitForFinished();
    }

    QTemporaryDir folder_;
    QString name_;
    QProcess sleeper_;
};

TEST_F(FindProcessIdTest, FindsTheWholeNameInAnyCase) {
    EXPECT_EQ(os::FindProcessId(name_.toUpper()), sleeper_.processId());
    EXPECT_EQ(os::FindProcessId(name_), sleeper_.processId());
}

TEST_F(FindProcessIdTest, PrefixesAndEmptyNamesDoNotMatch) {
    EXPECT_EQ(os::FindProcessId(name_.left(15)), 0);  // what `comm` would hold
    EXPECT_EQ(os::FindProcessId(name_.chopped(1)), 0);
    EXPECT_EQ(os::FindProcessId(name_ + QStringLiteral("x")), 0);
    EXPECT_EQ(os::FindProcessId(QString()), 0);
}

TEST_F(FindProcessIdTest, EndedProcessIsNotFound) {
    sleeper_.kill();
    ASSERT_TRUE(sleeper_.waitForFinished());
    EXPECT_EQ(os::FindProcessId(name_), 0);
}

TEST(FindProcessId, LeavesNoDescriptorsOpen) {
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const int before = openDescriptorCount();
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(os::FindProcessId(ownName), 0);
        EXPECT_EQ(os::FindProcessId(QStringLiteral("lanhe-no-such-program")), 0);
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

// Where /proc/1/exe cannot be read (another user's init, or a sandbox), the name comes from argv[0].
TEST(FindProcessId, FallsBackToTheCommandLine) {
    if (!QFile::symLinkTarget(QStringLiteral("/proc/1/exe")).isEmpty()) {
        GTEST_SKIP() << "the program of process 1 is readable here";
    }
    QFile commandLine(QStringLiteral("/proc/1/cmdline"));
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    const QByteArray firstArgument = commandLine.readAll().split('\0').value(0);
    if (firstArgument.isEmpty())
        GTEST_SKIP() << "process 1 has no command line";
    EXPECT_NE(os::FindProcessId(QFileInfo(QFile::decodeName(firstArgument)).fileName()), 0);
}

}  // namespace
