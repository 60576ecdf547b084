/*
 * Clicks through the import staging window's handlers and checks what reaches the account set's
 * staging sheets, which messages come up and when the main panel is called back. The fixture puts
 * one account set workbook into an embedded spreadsheet application and binds the session to it.
 * Exported data then comes either from a workbook opened beside the account set or from a file on
 * disk picked through scripted file choices. Both staging sheets are in place before the start
 * button is clicked, as the import reads from them.
 */
#include "migration/windows/import_staging_form9032.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "import_fixture.h"
#include "migration/export_staging.h"
#include "migration/import_messages.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"

namespace migration {
namespace {

using testing::N;
using testing::T;
using testing::table;

class ImportStagingWindowTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so messages_ exists before sink_
    // takes it and folder_ before settings_ asks it for a path.
    ImportStagingWindowTest()
        : sink_(messages_), settings_(folder_.filePath(QStringLiteral("settings.ini"))) {
        lanhe::testing::AccountSetLayout layout;
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible}};
        account_ = &lanhe::testing::addAccountSet(application_, layout);
        lanhe::testing::registerSpreadsheet(session_, application_);
        // EXPECT rather than ASSERT, because the fatal macros return from the enclosing function
        // and cannot be used in a constructor.
        EXPECT_TRUE(lanhe::AttachWorkbook(session_));
    }
    // Leaves the new workbook open and active beside the account set, so the next copy click has
    // an export at hand and no file choice needs to be scripted.
    void openExport(const spreadsheet::CellBlock& block) {
        spreadsheet::Workbook& exported = *application_.addWorkbook();
        lanhe::testing::writeBlock(*exported.sheet(1), block);
        exported.activate();
    }
    // An exported workbook as the other program leaves it on disk: a title row above the header.
    QString exportFile(const char* name, const spreadsheet::CellBlock& block) {
        // A second application writes the file, so the exported workbook is never among the
        // workbooks of application_ and the later count of one stays meaningful.
        embedded::EmbeddedApplication elsewhere;
        spreadsheet::Workbook& exported = *elsewhere.addWorkbook();
        // One row taller than the block: block row 1, the header, moves to row 2 and row 1 stays
        // blank for the title.
        spreadsheet::CellBlock shifted(block.rows() + 1, block.columns());
        for (int row = 1; row <= block.rows(); ++row)
            for (int column = 1; column <= block.columns(); ++column)
                shifted.at(row + 1, column) = block.at(row, column);
        lanhe::testing::writeBlock(*exported.sheet(1), shifted);
        // Set after the block is written, so the blank first row of the block cannot wipe the
        // title.
        exported.sheet(1)->range(QStringLiteral("A1")).setValue(QStringLiteral("导出的报表"));
        const QString path = folder_.filePath(QString::fromUtf8(name));
        exported.saveAs(path);
        exported.close(false);
        return path;
    }

    // Order matters here: sink_ is declared after messages_ and is destroyed before it, and the
    // folder outlives the settings file kept inside it.
    QTemporaryDir folder_;
    embedded::EmbeddedApplication application_;
    // Points at the workbook that addAccountSet returned by reference; the fixture does not own
    // it.
    spreadsheet::Workbook* account_ = nullptr;
    lanhe::Session session_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    os::ProgramSettings settings_;
};

TEST_F(ImportStagingWindowTest, CopyButtonsStageAndTheStartButtonImportsAndKeepsThePanelHidden) {
    int panelShown = 0;
    // The callback counts by reference, so panelShown has to be declared before the window and
    // outlive it.
    Form9032 window(session_, settings_, {.showMainPanel = [&] { ++panelShown; }});
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("开始导入"));
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Label2")), nullptr);

    // No choice is scripted, which the window sees as a cancelled dialog, yet the dialog's title
    // is still recorded.
    ui::ScriptedFileChoices choices;
    const ui::ScopedFileChooser chooser(choices);
    window.Command3_Click();  // only the account set is open: the user is asked for the file, and cancels
    EXPECT_EQ(choices.titles(), QStringList{exportFileDialogTitle(StagingKind::TrialBalance)});
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(account_->findSheet(QStringLiteral("余额表导入用")), nullptr);

    // Opening balances that agree, 10 debit on 1001 against 10 credit on 4001.
    openExport(table({{T(u"科目编码"), T(u"科目名称"), T(u"期初借方"), T(u"期初贷方")},
                      {T(u"1001"), T(u"库存现金"), N(10)},
                      {T(u"4001"), T(u"实收资本"), {}, N(10)}}));
    window.Command3_Click();
    // One voucher in two lines, 3 debit and 3 credit. The second line leaves date, number and
    // summary blank, as exports do when a voucher runs over several rows.
    openExport(table({{T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
                      {T(u"2024-02-01"), T(u"记-1"), T(u"收款"), T(u"1001"), N(3)},
                      {{}, {}, {}, T(u"4001"), {}, N(3)}}));
    window.Command2_Click();
    // Fatal, because the import below has nothing to work on unless both sheets were staged.
    ASSERT_NE(account_->findSheet(QStringLiteral("余额表导入用")), nullptr);
    ASSERT_NE(account_->findSheet(QStringLiteral("序时账导入用")), nullptr);

    window.show();
    // Queued before the click, since the handler has to find its answer while it is still running.
    messages_.scriptAnswer(ui::Answer::Yes);
    window.Command1_Click();
    // A finished import hides the window without calling showMainPanel; only the close at the end
    // of the test does that.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(panelShown, 0);
    EXPECT_EQ(messages_.texts().back(), importDoneMessage());
    // Vouchers start in row 3, so the second journal line, account 4001, is in row 4 with its code
    // in column D.
    EXPECT_EQ(account_->sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("D4")).value(), T(u"4001"));

    window.show();
    window.close();
    EXPECT_EQ(panelShown, 1);
}

// The program's own spreadsheet holds only the account set: each copy button takes the exported file from
// a file dialog, stages its first sheet without the title row and closes it, leaving the file as it was.
TEST_F(ImportStagingWindowTest, CopyButtonsOpenTheChosenExportedFile) {
    const QString balances =
        exportFile("科目余额表.xlsx", table({{T(u"科目编码"), T(u"科目名称"), T(u"期初借方"), T(u"期初贷方")},
                                             {T(u"1001"), T(u"库存现金"), N(10)}}));
    const QString journal = exportFile(
        "序时账.xlsx", table({{T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
                              {T(u"2024-02-01"), T(u"记-1"), T(u"收款"), T(u"1001"), N(3)}}));
    QFile file(balances);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole content is kept for a byte comparison later, and the handle is closed so it is not
    // held while the window opens the same path.
    const QByteArray before = file.readAll();
    file.close();

    Form9032 window(session_, settings_, {});
    ui::ScriptedFileChoices choices;
    const ui::ScopedFileChooser chooser(choices);
    // Choices are handed out in the order they are scripted: balances to the first click, journal
    // to the second, the missing file to the third.
    choices.scriptChoice(balances);
    choices.scriptChoice(journal);
    choices.scriptChoice(folder_.filePath(QStringLiteral("不存在.xlsx")));
    window.Command3_Click();
    window.Command2_Click();
    EXPECT_EQ(choices.titles(), (QStringList{exportFileDialogTitle(StagingKind::TrialBalance),
                                             exportFileDialogTitle(StagingKind::Journal)}));
    // Only the account set is left open, so both exported workbooks were closed again after
    // staging.
    EXPECT_EQ(application_.workbookCount(), 1);
    // With the title row dropped the header is in row 1 and the first account in row 2; had the
    // title been staged too, this name would be in B3.
    EXPECT_EQ(account_->sheetNamed(QStringLiteral("余额表导入用")).range(QStringLiteral("B2")).value(),
              T(u"库存现金"));
    EXPECT_EQ(account_->sheetNamed(QStringLiteral("序时账导入用")).range(QStringLiteral("A1")).value(),
              T(u"日期"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    // A file that cannot be opened is named in the message, and nothing else changes.
    messages_.clear();
    // The sheet staged earlier has to go first, otherwise its presence would hide whether the
    // failed click staged anything.
    account_->sheetNamed(QStringLiteral("余额表导入用")).remove();
    window.Command3_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().contains(QStringLiteral("不存在.xlsx")))
        << messages_.texts().front().toStdString();
    EXPECT_EQ(account_->findSheet(QStringLiteral("余额表导入用")), nullptr);
}

// The demonstration video is not part of this installation: the links say so instead of doing nothing.
TEST_F(ImportStagingWindowTest, DemoVideoLinksSayWhenTheVideoIsMissing) {
    // A local folder stands in as the server address, so the lookup needs no network and finds no
    // video there.
    ASSERT_TRUE(settings_.setTemplateServerAddress(QUrl::fromLocalFile(folder_.path()).toString()));
    Form9032 window(session_, settings_, {});
    window.Label11_Click();
    window.Label14_Click();
    // One message for each label clicked; fatal because front() needs a non-empty list.
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts().front().startsWith(QStringLiteral("提示：本机未安装导入演示视频")));
    EXPECT_TRUE(messages_.texts().front().contains(QStringLiteral("daoruyanshi.mp4")));
}

TEST_F(ImportStagingWindowTest, CopyButtonsWithoutAnAccountSetSaySo) {
    // Never attached to a workbook. The fixture's account set is still open, so the message
    // depends on the session's binding and not on what the application has open.
    lanhe::Session unbound;
    Form9032 window(unbound, settings_, {});
    window.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{lanhe::MissingWorkbookMessage});
}

}  // namespace
}  // namespace migration
