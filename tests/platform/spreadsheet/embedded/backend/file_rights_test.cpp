// Saving keeps what the user set on the file: its mode and group, a read-only file is left alone, lock
// files of offices that crashed are told from live ones, and messages name the user's file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/lock_files.h"
#include "platform/spreadsheet/embedded/workbook_file_io.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

// Saves over existing files in a temporary folder and looks at what is left: permission bits,
// backups, lock files and the messages returned. Tests mostly go through changeAndSave, where an
// empty list means the file was written and one message means it was refused. The fixture starts
// the file with the value 1, so reading 1 again proves that a refused save did not touch it. Alert
// and lock settings stay on the shared application between saves, which makes the order of steps
// matter. A mode of 0 means the path could not be examined and matches none of the expected modes.
mode_t modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// chmod sets the bits exactly, whereas a mode given when a file is created is cut down by the
// umask. The assertion returns from this helper only; the calling test goes on.
void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QString hostName() {
    // Filled with zeros and passed one byte short, so the name ends in a zero even if it had to be
    // cut.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

class FileRights : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("账套.xlsx"));
        writeWorkbook(path, 1);
    }

    // Opens the file, changes A1 and saves what changed; the messages of the save.
    QStringList changeAndSave(double value) {
        spreadsheet::Workbook* workbook = app.open(path);
        workbook->sheet(1)->range("A1").setValue(value);
        // A refused save comes back as a message here and not as an exception, so the workbook can
        // still be closed below.
        QStringList messages = app.saveChangedWorkbooks();
        // Closes without saving: a refused change is dropped, and the next call opens the file
        // from disk again.
        workbook->close(false);
        return messages;
    }

    QTemporaryDir folder;
    QString path;
    // Declared after the folder, so it is destroyed first and lets go of its workbooks before the
    // files are deleted.
    embedded::EmbeddedApplication app;
};

TEST_F(FileRights, SavedFileAndBackupKeepTheModeOfTheOriginal) {
    // The mode doubles as the value written: 0600 is 384, 0640 is 416 and 0664 is 436. Each pass
    // stores a different number, so a value left from the pass before cannot satisfy the check.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        SCOPED_TRACE(mode);
        setMode(path, mode);
        EXPECT_TRUE(changeAndSave(mode).isEmpty());
        EXPECT_EQ(firstValueIn(path), mode);
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(modeOf(path + ".bak"), mode);
    }
}

// With two copies to keep, the new one and the one of 2021 stay and the one of 2020 goes. Together
// with the copy of 其他 that makes three files.
TEST_F(FileRights, PreviousVersionStaysAsADatedCopyInTheBackupFolderNewestKept) {
    const QString backups = folder.filePath(QStringLiteral("备份"));
    ASSERT_TRUE(QDir().mkpath(backups));
    for (const char* old :
         {"账套.20200101-000000.xlsx", "账套.20210101-000000.xlsx", "其他.20200101-000000.xlsx"})
        writeBytes(backups + QLatin1Char('/') + QString::fromUtf8(old), "old");
    setMode(path, 0600);
    const QByteArray before = contentOf(path);
    embedded::EmbeddedApplication reader;
    auto* workbook = static_cast<embedded::EmbeddedWorkbook*>(reader.open(path));
    embedded::OfficeConverter converter;
    // Calls the save function directly, because the number of dated copies is set in its options.
    embedded::saveWorkbookFile(workbook->model(), path, embedded::WorkbookFormat::Xlsx, converter,
                               {.datedCopies = {.lastSaves = 2, .days = 0}});
    QStringList entries = QDir(backups).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(entries.size(), 3) << entries.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(entries[0], QStringLiteral("其他.20200101-000000.xlsx"));  // another file's copies stay
    EXPECT_EQ(entries[1], QStringLiteral("账套.20210101-000000.xlsx"));
    // The new copy's name is not known beforehand, so it is taken from the list. Sorted by name,
    // later dates come last.
    const QString dated = backups + QLatin1Char('/') + entries[2];
    EXPECT_EQ(contentOf(dated), before);
    EXPECT_EQ(modeOf(dated), mode_t{0600});
}

// Replacing a file by renaming needs rights on the folder, not on the file, so mode 0444 alone
// would not stop a save. The refusal has to come from the program.
TEST_F(FileRights, ReadOnlyFileIsRefusedWithAMessage) {
    setMode(path, 0444);
    const QByteArray before = contentOf(path);
    const QStringList messages = changeAndSave(5);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("账套.xlsx"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("只读"))) << messages[0].toStdString();
    EXPECT_EQ(contentOf(path), before);
    EXPECT_EQ(modeOf(path), mode_t{0444});
    // Nothing beside the file: no backup and no temporary file from the refused save.
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"账套.xlsx"}));
}

TEST_F(FileRights, MessagesNameTheUserFileNeverTheTemporaryOne) {
    embedded::model::Workbook empty;  // a workbook without sheets cannot be written
    embedded::OfficeConverter converter;
    try {
        embedded::saveWorkbookFile(empty, path, embedded::WorkbookFormat::Xlsx, converter);
        // Reached only if no exception came; without it the test would pass silently.
        ADD_FAILURE() << "saved a workbook without sheets";
    } catch (const spreadsheet::SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("账套.xlsx"))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QStringLiteral("lanhe-tmp"))) << error.message().toStdString();
    }
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"账套.xlsx"}));
}

TEST_F(FileRights, LockOfAnOfficeOnThisMachineThatNoLongerRunsIsStale) {
    const QString lock = folder.filePath(QStringLiteral(".~lock.账套.xlsx#"));
    // Fields separated by commas: an empty one, the user, the host, the time and the profile. The
    // host has to be this machine's, since a process on another one cannot be looked up.
    writeBytes(lock,
               (QStringLiteral(",会计,") + hostName() + QStringLiteral(",17.12.2026 09:30,file:///tmp/lo;"))
                   .toUtf8());
    const auto found = embedded::findWorkbookLock(path);
    ASSERT_TRUE(found);
    if (!found->stale)
        GTEST_SKIP() << "an office with a window runs on this machine";
    EXPECT_TRUE(found->holder.contains(hostName()));

    // Not asked (alerts off): refused, with a message that says the lock is left over.
    app.setDisplayAlerts(false);
    QStringList messages = changeAndSave(2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("已不在运行"))) << messages[0].toStdString();
    EXPECT_EQ(firstValueIn(path), 1);

    // Asked and answered No: refused; Yes: the lock goes and the file is saved.
    app.setDisplayAlerts(true);
    ui::RecordingMessages recorder;
    // Takes the questions from here to the end of the test. Each answer is scripted before the
    // save that asks for it.
    ui::ScopedMessageSink sink(recorder);
    recorder.scriptAnswer(ui::Answer::No);
    EXPECT_EQ(changeAndSave(3).size(), 1);
    EXPECT_EQ(firstValueIn(path), 1);
    recorder.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(changeAndSave(4).isEmpty());
    EXPECT_EQ(firstValueIn(path), 4);
    EXPECT_FALSE(QFileInfo::exists(lock));
    // One question for No and one for Yes. The refusal with alerts off came before the recorder
    // and asked nothing.
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].buttons, ui::Buttons::YesNo);

    // The batch driver's switch removes it without asking.
    writeBytes(lock,
               (QStringLiteral(",会计,") + hostName() + QStringLiteral(",17.12.2026 09:30,file:///tmp/lo;"))
                   .toUtf8());
    // The Yes above removed the lock, so it was written again. With alerts off, the switch alone
    // decides.
    app.setDisplayAlerts(false);
    app.setRemoveStaleLocks(true);
    EXPECT_TRUE(changeAndSave(6).isEmpty());
    EXPECT_EQ(firstValueIn(path), 6);
}

TEST_F(FileRights, ExcelOwnerFileOnALocalFolderWithNoExcelRunningIsStale) {
    QByteArray owner(165, ' ');
    // The first byte is the length of the name: 6, for the six characters of zhang3 that follow.
    // The rest of the 165 bytes stays blank.
    owner[0] = 6;
    owner.replace(1, 6, "zhang3");
    writeBytes(folder.filePath(QStringLiteral("~$账套.xlsx")), owner);
    const auto found = embedded::findWorkbookLock(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->holder, QStringLiteral("zhang3"));
    if (!found->stale)
        GTEST_SKIP() << "the folder is on a network file system or Excel runs here";
    app.setDisplayAlerts(false);
    app.setRemoveStaleLocks(true);
    EXPECT_TRUE(changeAndSave(7).isEmpty());
    EXPECT_EQ(firstValueIn(path), 7);
    // The owner file is gone, and the backup shows that a save took place.
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"账套.xlsx", "账套.xlsx.bak"}));
}

TEST_F(FileRights, LocksThatMayBeLiveAreNeverRemoved) {
    // Switched on for all cases: even with permission to remove stale locks, a doubtful one has to
    // stay.
    app.setRemoveStaleLocks(true);
    const QString lock = folder.filePath(QStringLiteral(".~lock.账套.xlsx#"));
    // The first names a host that is not this one; the other two cannot be read as a lock at all.
    // When in doubt, a lock counts as live.
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"another machine", ",会计,另一台电脑-that-is-not-here,17.12.2026 09:30,file:///tmp/lo;"},
        {"not the office's form", "locked"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeBytes(lock, c.bytes);
        const auto found = embedded::findWorkbookLock(path);
        ASSERT_TRUE(found);
        EXPECT_FALSE(found->stale);
        const QStringList messages = changeAndSave(8);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("正被其他程序打开"))) << messages[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(lock));
        // Still 1 after each case, so the cases do not depend on one another.
        EXPECT_EQ(firstValueIn(path), 1);
    }
}

}  // namespace
}  // namespace backend_test
