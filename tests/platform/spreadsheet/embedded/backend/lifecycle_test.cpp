// The file lifecycle: reload on change, conflicts, atomic saves with a backup, files held by other programs.

#include <gtest/gtest.h>
#include <signal.h>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "../ooxml/encryption_fixture.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

using spreadsheet::CellValue;

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("账套.xlsx"));
        writeWorkbook(path, 1);
        workbook = app.open(path);
        page = workbook->sheet(1);
    }

    QTemporaryDir folder;
    QString path;
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = nullptr;
    spreadsheet::Worksheet* page = nullptr;
};

TEST_F(Lifecycle, FileChangedOnDiskIsReloadedWhenNothingIsUnsaved) {
    EXPECT_TRUE(app.refreshFromDisk().isEmpty());
    writeWorkbook(path, 2);
    EXPECT_TRUE(app.refreshFromDisk().isEmpty());
    // The sheet object the caller holds follows the reloaded sheet.
    EXPECT_EQ(page->range("A1").value(), CellValue::number(2));
    EXPECT_FALSE(workbook->hasUnsavedChanges());

    // A sheet the new file no longer has is retired; its object refuses work instead of dangling.
    {
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook* renamed = writer.addWorkbook();
        renamed->sheet(1)->setName(QStringLiteral("新页"));
        renamed->saveAs(path);
    }
    EXPECT_TRUE(app.refreshFromDisk().isEmpty());
    EXPECT_THROW(page->range("A1").value(), spreadsheet::SpreadsheetError);
    EXPECT_EQ(workbook->sheet(1)->name(), "新页");
}

// A view reads the sheet's cells in place rather than a copy; once the sheet is gone it refuses to read.
TEST_F(Lifecycle, AViewReadsTheSheetInPlaceAndRefusesASheetThatIsGone) {
    const spreadsheet::CellBlockView view = page->range("A1:B3").view();
    ASSERT_EQ(view.rows(), 3);
    EXPECT_EQ(view.at(1, 1), CellValue::number(1));
    page->range("B3").setValue(CellValue::text("后写"));
    EXPECT_EQ(view.at(3, 2), CellValue::text("后写"));
    workbook->save();
    {
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook* renamed = writer.addWorkbook();
        renamed->sheet(1)->setName(QStringLiteral("新页"));
        renamed->saveAs(path);
    }
    ASSERT_TRUE(app.refreshFromDisk().isEmpty());
    EXPECT_THROW(view.at(1, 1), spreadsheet::SpreadsheetError);
}

TEST_F(Lifecycle, ChangesOnBothSidesKeepMemoryAndAreReportedOnce) {
    page->range("A1").setValue(5.0);
    writeWorkbook(path, 2);
    const QStringList messages = app.refreshFromDisk();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("账套.xlsx"))) << messages[0].toStdString();
    EXPECT_TRUE(app.refreshFromDisk().isEmpty());
    EXPECT_EQ(page->range("A1").value(), CellValue::number(5));
    // The save asks first: Enter (No) writes nothing; answered Yes, memory is written and the other
    // program's version is kept as the backup.
    ui::RecordingMessages answers;
    ui::ScopedMessageSink sink(answers);
    answers.scriptEnter();
    ASSERT_EQ(app.saveChangedWorkbooks().size(), 1);
    EXPECT_EQ(firstValueIn(path), 2);
    EXPECT_TRUE(workbook->hasUnsavedChanges());
    answers.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_EQ(answers.messages().size(), 2u);
    EXPECT_TRUE(answers.texts().front().contains(QStringLiteral("账套.xlsx")));
    EXPECT_EQ(firstValueIn(path), 5);
    EXPECT_EQ(firstValueIn(path + ".bak"), 2);
    // What this run wrote itself is no change by another: the next save asks nothing.
    page->range("A1").setValue(6.0);
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_EQ(answers.messages().size(), 2u);
}

// Two runs on one workbook: the later save finds the file the earlier one wrote and refuses (no one to ask),
// keeping its results in memory; a change that keeps the file's size and time is found by its content.
TEST_F(Lifecycle, ASaveNeverReplacesWhatAnotherRunWroteSinceTheRead) {
    app.setDisplayAlerts(false);
    {
        embedded::EmbeddedApplication earlier;
        spreadsheet::Workbook* same = earlier.open(path);
        same->sheet(1)->range("A1").setValue(2.0);
        EXPECT_TRUE(earlier.saveChangedWorkbooks().isEmpty());
    }
    page->range("A1").setValue(5.0);
    const QStringList messages = app.saveChangedWorkbooks();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("账套.xlsx"))) << messages[0].toStdString();
    EXPECT_EQ(firstValueIn(path), 2);
    EXPECT_TRUE(workbook->hasUnsavedChanges());
    EXPECT_EQ(page->range("A1").value(), CellValue::number(5));

    // Reopened, the file is ours again; then one byte changes under the same size and time.
    workbook->close(false);
    workbook = app.open(path);
    workbook->sheet(1)->range("A1").setValue(7.0);
    QByteArray bytes = contentOf(path);
    const QFileInfo before(path);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
    writeBytes(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_THROW(workbook->save(), spreadsheet::SpreadsheetError);
    EXPECT_EQ(contentOf(path), bytes);
}

TEST_F(Lifecycle, ASaveRemovesTheTemporaryFilesKilledSavesOfTheSameFileLeft) {
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-2 * 60 * 60);
    const auto leave = [&](const QString& name, const QDateTime& modified) {
        writeBytes(folder.filePath(name), "half a workbook");
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    // A process id that runs nowhere here, and one that always runs.
    qint64 gone = 4194000;
    while (::kill(static_cast<pid_t>(gone), 0) == 0 || errno != ESRCH)
        ++gone;
    const QString dead = QString::number(gone);
    leave(QStringLiteral(".账套.xlsx.0badf00d.lanhe-tmp"), longAgo);
    leave(QStringLiteral(".账套.xlsx.%1.0badf00d.lanhe-tmp").arg(dead), longAgo);
    leave(QStringLiteral(".账套.xlsx.%1.0badf00d.lanhe-tmp.a1B2c3").arg(dead), longAgo);
    leave(QStringLiteral(".账套.xlsx.bak.%1.0badf00d.lanhe-tmp").arg(dead), longAgo);
    const QStringList kept = {
        QStringLiteral(".账套.xlsx.%1.12345678.lanhe-tmp").arg(dead),  // just written: a save may be on it
        QStringLiteral(".账套.xlsx.1.12345678.lanhe-tmp"),             // its process still runs
        QStringLiteral(".其他.xlsx.%1.12345678.lanhe-tmp").arg(dead),  // another file's
        QStringLiteral(".账套.xlsx.notes.lanhe-tmp"),                  // not a name we write
    };
    leave(kept[0], QDateTime::currentDateTime());
    for (const QString& name : kept.mid(1))
        leave(name, longAgo);
    page->range("A1").setValue(8.0);
    workbook->save();
    QStringList expected = kept;
    expected << QStringLiteral("账套.xlsx") << QStringLiteral("账套.xlsx.bak");
    expected.sort();
    EXPECT_EQ(folderEntries(folder.path()), expected);
}

TEST_F(Lifecycle, SaveKeepsTheBackupAndLeavesNoTemporaryFile) {
    page->range("A1").setValue(7.0);
    EXPECT_TRUE(workbook->hasUnsavedChanges());
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_FALSE(workbook->hasUnsavedChanges());
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"账套.xlsx", "账套.xlsx.bak"}));
    EXPECT_EQ(firstValueIn(path), 7);
    EXPECT_EQ(firstValueIn(path + ".bak"), 1);
    // Nothing changed: nothing written. A file we saved ourselves is not "changed on disk".
    const QByteArray saved = contentOf(path);
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_TRUE(app.refreshFromDisk().isEmpty());
    EXPECT_EQ(contentOf(path), saved);
}

TEST_F(Lifecycle, FileHeldByAnotherProgramIsNotWritten) {
    const QString longPath = folder.filePath(QStringLiteral("科目余额表2024.xlsx"));
    writeWorkbook(longPath, 1);
    spreadsheet::Workbook* longNamed = app.open(longPath);
    struct LockCase {
        spreadsheet::Workbook* workbook;
        QString file;
        QString lock;
    };
    const std::vector<LockCase> cases = {
        {workbook, path, QStringLiteral(".~lock.账套.xlsx#")},
        {workbook, path, QStringLiteral("~$账套.xlsx")},
        {longNamed, longPath, QStringLiteral("~$科目余额表2024.xlsx")},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.lock.toStdString());
        const QString lock = folder.filePath(c.lock);
        writeBytes(lock, "locked");
        c.workbook->sheet(1)->range("A1").setValue(9.0);
        const QByteArray before = contentOf(c.file);
        const QStringList messages = app.saveChangedWorkbooks();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(c.workbook->name())) << messages[0].toStdString();
        EXPECT_EQ(contentOf(c.file), before);
        EXPECT_TRUE(c.workbook->hasUnsavedChanges());
        EXPECT_EQ(c.workbook->sheet(1)->range("A1").value(), CellValue::number(9));
        EXPECT_THROW(c.workbook->save(), spreadsheet::SpreadsheetError);
        QFile::remove(lock);
        EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
        EXPECT_EQ(firstValueIn(c.file), 9);
    }
    EXPECT_EQ(folderEntries(folder.path()),
              QStringList({"科目余额表2024.xlsx", "科目余额表2024.xlsx.bak", "账套.xlsx", "账套.xlsx.bak"}));
}

TEST_F(Lifecycle, ClosingWithSaveWritesAndRetiresTheWorkbook) {
    page->range("A1").setValue(3.0);
    workbook->close(true);
    EXPECT_EQ(app.workbookCount(), 0);
    EXPECT_EQ(firstValueIn(path), 3);
    EXPECT_THROW(page->name(), spreadsheet::SpreadsheetError);
    EXPECT_THROW(workbook->save(), spreadsheet::SpreadsheetError);
}

TEST_F(Lifecycle, OpeningTwoWorkbooksOfTheSameNameIsRefused) {
    QTemporaryDir other;
    const QString sameName = other.filePath(QStringLiteral("账套.xlsx"));
    writeWorkbook(sameName, 4);
    EXPECT_THROW(app.open(sameName), spreadsheet::SpreadsheetError);
    EXPECT_EQ(app.workbookCount(), 1);
}

TEST(EmbeddedFiles, EncryptedWorkbookIsRefusedWithAClearMessage) {
    QTemporaryDir folder;
    // A compound file whose directory names the stream of an encrypted package.
    QByteArray bytes(1024, '\0');
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(signature[i]);
    bytes[0x1E] = 9;  // 512-byte sectors; the directory starts in sector 0
    const char endOfChain[4] = {'\xFE', '\xFF', '\xFF', '\xFF'};
    for (int i = 0; i < 4; ++i)
        bytes[0x44 + i] = endOfChain[i];  // no further allocation lists
    const QString stream = QStringLiteral("EncryptionInfo");
    for (int i = 0; i < stream.size(); ++i)
        bytes[512 + 2 * i] = static_cast<char>(stream[i].unicode());
    bytes[512 + 0x40] = static_cast<char>((stream.size() + 1) * 2);
    const QString path = folder.filePath(QStringLiteral("加密.xlsx"));
    writeBytes(path, bytes);
    embedded::EmbeddedApplication app;
    try {
        app.open(path);
        ADD_FAILURE() << "opened an encrypted workbook";
    } catch (const spreadsheet::SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("加密.xlsx")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("已加密"))) << error.message().toStdString();
    }
}

TEST(EmbeddedFiles, WorkbookWithTheDefaultPasswordOpensAndIsSavedPlainWithTheOriginalAsBackup) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("加密.xlsx"));
    writeWorkbook(path, 4);
    const QByteArray plain = contentOf(path);
    const std::string encrypted = embedded::ooxml::testing::agileEncrypted(
        std::string(plain.constData(), static_cast<std::size_t>(plain.size())),
        embedded::ooxml::testing::kDefaultPassword);
    writeBytes(path, QByteArray(encrypted.data(), static_cast<qsizetype>(encrypted.size())));

    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(path);
    EXPECT_EQ(workbook->sheet(1)->range(QStringLiteral("A1")).value(), CellValue::number(4));
    workbook->sheet(1)->range(QStringLiteral("A1")).setValue(6.0);
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_TRUE(contentOf(path).startsWith("PK"));
    EXPECT_EQ(firstValueIn(path), 6);
    EXPECT_EQ(contentOf(path + QStringLiteral(".bak")),
              QByteArray(encrypted.data(), static_cast<qsizetype>(encrypted.size())));
}

TEST(EmbeddedFiles, FormulaValuesOfAFileAreRecalculatedOnFirstRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("旧值.xlsx"));
    {
        embedded::EmbeddedApplication writer;
        auto* workbook = static_cast<embedded::EmbeddedWorkbook*>(writer.addWorkbook());
        workbook->sheet(1)->range("A1").setValue(2.0);
        workbook->sheet(1)->range("B1").setFormula("=A1*10");
        workbook->calculate();
        workbook->model().sheets()[0]->cellForWrite(1, 2).number = 999;  // what another program left behind
        workbook->saveAs(path);
    }
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(path);
    EXPECT_EQ(workbook->sheet(1)->range("B1").value(), CellValue::number(20));
    EXPECT_FALSE(workbook->hasUnsavedChanges());
}

TEST(EmbeddedFiles, MacrosAreNotAvailable) {
    embedded::EmbeddedApplication app;
    const spreadsheet::MacroResult result = app.runMacro(QStringLiteral("账套.xlsm!初始化"));
    EXPECT_EQ(result.status, spreadsheet::MacroResult::Status::NotAvailable);
    EXPECT_TRUE(result.message.contains(QStringLiteral("初始化")));
}

}  // namespace
}  // namespace backend_test
