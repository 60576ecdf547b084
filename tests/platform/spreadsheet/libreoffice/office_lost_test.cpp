// An office that goes away under the program: one question, its lock file recognised as stale, and a
// reconnect that starts the office again and reopens the account set. Each test kills only the office it
// started itself.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/libreoffice/stale_lock_file.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "support/failure_message.h"

namespace libreoffice {
namespace {

using test_support::failureOf;

// The office processes listening on the pipe (the office's starter and the office itself).
std::vector<qint64> officeProcessesOnPipe(const QString& pipe) {
    std::vector<qint64> found;
    const QByteArray listening = "pipe,name=" + pipe.toUtf8() + ';';
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        QFile file(proc.filePath(entry + QStringLiteral("/cmdline")));
        if (number && file.open(QIODevice::ReadOnly) && file.readAll().contains(listening))
            found.push_back(id);
    }
    return found;
}

// Ends the office the test started on its pipe as a crash would: at once, with nothing cleaned up.
void crash(const QString& pipe) {
    for (const qint64 id : officeProcessesOnPipe(pipe))
        ::kill(static_cast<pid_t>(id), SIGKILL);
    for (int wait = 0; wait < 100 && !officeProcessesOnPipe(pipe).empty(); ++wait)
        QThread::msleep(50);
}

// Stops, by their ids, the offices a test started on its own pipe.
struct OfficesOnPipe {
    QString pipe;
    ~OfficesOnPipe() {
        for (const qint64 id : officeProcessesOnPipe(pipe))
            stopProcess(id);
        QFile::remove(QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe));
    }
};

// Points the user's data folder elsewhere while it lives.
class DataHome {
  public:
    explicit DataHome(const QString& folder) : previous_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", folder.toUtf8());
    }
    ~DataHome() {
        if (previous_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", previous_);
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

  private:
    QByteArray previous_;
};

QString writeWorkbook(LibreOfficeApplication& office, const QString& path) {
    spreadsheet::Workbook* book = office.addWorkbook();
    book->sheet(1)->range("A1").setValue(QStringLiteral("凭证"));
    book->saveAs(path);
    book->close(false);
    return path;
}

TEST(OfficeLost, LockFileOfAnOfficeThatIsGoneIsStaleAndOneOfARunningOfficeIsNot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = QStringLiteral("lanhe_test_lock_%1").arg(QCoreApplication::applicationPid());
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    EXPECT_FALSE(lockFileIsStale(path));  // no lock at all

    auto office = std::make_unique<HeadlessOffice>(pipe);
    LibreOfficeApplication program(pipe);
    ASSERT_TRUE(program.attach());
    writeWorkbook(program, path);
    program.open(path);
    ASSERT_TRUE(QFileInfo::exists(lockFilePath(path)));
    EXPECT_FALSE(lockFileIsStale(path));

    crash(pipe);  // the office leaves its lock behind
    office.reset();
    ASSERT_TRUE(QFileInfo::exists(lockFilePath(path)));
    EXPECT_TRUE(lockFileIsStale(path));

    // A lock another machine wrote stays, whatever runs here.
    const QString elsewhere = folder.filePath(QStringLiteral("别处.xlsx"));
    QFile::copy(path, elsewhere);
    QFile lock(lockFilePath(elsewhere));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(",会计,another-host,17.12.2026 14:31,file:///home/kuaiji/.config/libreoffice/4;");
    lock.close();
    EXPECT_FALSE(lockFileIsStale(elsewhere));
    EXPECT_FALSE(removeStaleLockFile(elsewhere));
    EXPECT_TRUE(QFileInfo::exists(lockFilePath(elsewhere)));
}

TEST(OfficeLost, LostOfficeIsOneQuestionAndReconnectingReopensTheAccountSet) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The office the program starts keeps its profile in the user's data folder: here a temporary one.
    const DataHome dataHome(folder.filePath(QStringLiteral("data")));
    const QString pipe = QStringLiteral("lanhe_test_lost_%1").arg(QCoreApplication::applicationPid());
    OfficesOnPipe started{pipe};
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));

    auto office = std::make_unique<HeadlessOffice>(pipe);
    LibreOfficeApplication program(pipe);
    ASSERT_TRUE(program.attach());
    writeWorkbook(program, path);
    spreadsheet::Worksheet* sheet = program.open(path)->sheet(1);
    EXPECT_FALSE(program.officeLost());

    crash(pipe);
    office.reset();
    const QString message = failureOf([&] { sheet->range("A2").setValue(1.0); });
    EXPECT_TRUE(message.contains(QStringLiteral("LibreOffice"))) << message.toStdString();
    EXPECT_FALSE(program.attach());
    ASSERT_TRUE(program.officeLost());
    EXPECT_EQ(program.lostWorkbookPath(), QFileInfo(path).absoluteFilePath());
    const QString question = program.lostOfficeQuestion();
    EXPECT_TRUE(question.contains(QStringLiteral("账套.xlsx")) &&
                question.contains(QStringLiteral("锁定文件")) &&
                question.contains(QStringLiteral("重新启动")))
        << question.toStdString();

    try {
        program.reconnect();
    } catch (const spreadsheet::SpreadsheetError& error) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no office starts here without a display: " << error.message().toStdString();
        throw;
    }
    EXPECT_FALSE(program.officeLost());
    ASSERT_EQ(program.workbookCount(), 1);
    EXPECT_EQ(program.workbook(1)->sheet(1)->range("A1").value().toText(), QStringLiteral("凭证"));
    EXPECT_FALSE(program.workbook(1)->sheet(1)->range("A1").value().isEmpty());
    program.quit();
}

// The program started again attaches to the office it started before, where the account set is open: it
// did not open the file itself, yet a crash of the office offers that file again.
TEST(OfficeLost, AProgramStartedAgainKnowsTheAccountSetItFoundOpenInTheOffice) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = QStringLiteral("lanhe_test_again_%1").arg(QCoreApplication::applicationPid());
    OfficesOnPipe started{pipe};
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));

    auto office = std::make_unique<HeadlessOffice>(pipe);
    {
        LibreOfficeApplication before(pipe);
        ASSERT_TRUE(before.attach());
        writeWorkbook(before, path);
        before.open(path);
    }
    LibreOfficeApplication again(pipe);
    ASSERT_TRUE(again.attach());
    ASSERT_EQ(again.workbookCount(), 1);

    crash(pipe);
    office.reset();
    EXPECT_FALSE(again.attach());
    ASSERT_TRUE(again.officeLost());
    EXPECT_EQ(again.lostWorkbookPath(), QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(again.lostOfficeQuestion().contains(QStringLiteral("账套.xlsx")))
        << again.lostOfficeQuestion().toStdString();
}

}  // namespace
}  // namespace libreoffice
