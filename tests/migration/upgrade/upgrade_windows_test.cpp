// The upgrade window and the window of the copy from an older workbook: their states, their small
// handlers, and the upgrade and the copy run from their buttons.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "migration/older_workbook_copy.h"
#include "migration/windows/older_workbook_copy_form9910.h"
#include "migration/windows/upgrade_form9911.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/message_box.h"
#include "session/session.h"
#include "upgrade_fixture.h"

namespace migration {
namespace {

using spreadsheet::Workbook;

// Drives the two windows, Form9911 for the upgrade and Form9910 for the copy, by calling their
// click handlers and reading their widgets. Message boxes go to a recorder and file dialogs to
// scripted choices, so nothing waits for a user. Tests that upgrade or copy bind the application
// and the account workbook to the session before they build the window. The sink is declared after
// messages so that it is torn down before the recorder it writes to.
class UpgradeWindowTest : public ::testing::Test {
  protected:
    UpgradeWindowTest() : sink_(messages) {}

    // Both server addresses point at the fixture's local folder, and the program folder lies in
    // the same temporary directory, so the windows need no network and leave nothing behind.
    Form9911Settings settings() const {
        return {.upgrade = {.templateServerAddress = files.serverAddress(),
                            .helpServerAddress = files.serverAddress(),
                            .fixedAssetPassword = testing::Password},
                .programFolder = files.root.filePath(QStringLiteral("program")),
                .repairTools = repairToolFiles()};
    }

    embedded::EmbeddedApplication application;
    testing::OldAccountSetFiles files;
    lanhe::Session session;
    ui::RecordingMessages messages;

  private:
    ui::ScopedMessageSink sink_;
};

TEST_F(UpgradeWindowTest, SmallHandlersOfTheUpgradeWindow) {
    int mainPanelShown = 0;
    Form9911 form(session, settings(),
                  {.showMainPanel = [&] { ++mainPanelShown; }, .showCheckWindow = {}, .endProgram = {}});
    EXPECT_EQ(form.widthTwips(), 8850);
    EXPECT_TRUE(form.Label14->text().isEmpty());
    // The button is a toggle: the first click widens the window from 8850 to 15000 twips, the
    // second brings it back.
    form.Command4_Click();
    EXPECT_EQ(form.widthTwips(), 15000);
    form.Command4_Click();
    EXPECT_EQ(form.widthTwips(), 8850);

    form.Command6_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("文件夹不存在")});
    messages.clear();
    // Without a configured digest no repair tool is taken.
    form.Command5_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("提示：下载过程遇到问题，下载未成功。")});
    for (const RepairTool& tool : repairToolFiles()) {
        // QFile creates a missing file but not a missing folder, so repairToolFolder() must exist
        // by this point. The files stay empty, and the next click still reports completion, so
        // their presence under the saved names is enough.
        QFile file(QDir(form.repairToolFolder()).filePath(tool.savedName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    messages.clear();
    form.Command5_Click();
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("下载完成")));

    messages.clear();
    form.Label13_Click();
    // Five blank lines split the text into six paragraphs.
    EXPECT_EQ(messages.texts().front().split(QStringLiteral("\n\n")).size(), 6);
    form.close();
    // Closing without having upgraded returns to the main panel. After a completed upgrade the
    // same close must not do so, as the next test checks.
    EXPECT_EQ(mainPanelShown, 1);
}

TEST_F(UpgradeWindowTest, SchemeOneTurnsThePageIntoAProgressWindowAndEndsTheProgram) {
    // write() leaves nothing open in the application, so the workbook opened next is the only one
    // when the window starts.
    files.write(application);
    session.binding.spreadsheetApp = &application;
    session.binding.accountWorkbook = application.open(files.oldPath);
    int ended = 0;
    int mainPanelShown = 0;
    Form9911 form(
        session, settings(),
        {.showMainPanel = [&] { ++mainPanelShown; }, .showCheckWindow = {}, .endProgram = [&] { ++ended; }});
    form.Command1_Click();
    EXPECT_EQ(ended, 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(form.heightTwips(), 1900);
    EXPECT_TRUE(form.Command1->isHidden());
    EXPECT_EQ(form.line3EndTwips(), 8040);
    // settings() fixes no time here, so the stamp in the new name is not known in advance and the
    // file is found by pattern.
    EXPECT_EQ(QDir(files.booksFolder).entryList({QStringLiteral("旧账套_升级*.xlsm")}).size(), 1);
    form.close();
    EXPECT_EQ(mainPanelShown, 0);
}

TEST_F(UpgradeWindowTest, CopyWindowNamesTheChosenSourceAndCopies) {
    // The target is built first and alone, so the first click finds no other open workbook to
    // offer as a source.
    Workbook& target = templates::generator::buildAccountSetWorkbook(
        application, workbook::StandardCode::SmallEnterprise, {}, testing::Password);
    session.binding.spreadsheetApp = &application;
    session.binding.accountWorkbook = &target;
    int floating = 0;
    Form9910 form(session, testing::Password,
                  {.showMainPanel = {}, .showFloatingWindow = [&] { ++floating; }});
    // With no choice scripted, the dialog counts as cancelled. The chooser is declared after
    // choices so that it is removed first.
    ui::ScriptedFileChoices choices;
    const ui::ScopedFileChooser chooser(choices);
    form.Label7_Click();  // only the account set is open: the user is asked for the file, and cancels
    EXPECT_EQ(choices.titles().size(), 1);
    EXPECT_TRUE(form.Command1->isHidden());
    EXPECT_TRUE(messages.texts().isEmpty());

    Workbook& older = templates::generator::buildSampleWorkbook(application, testing::Password);
    // No file choice was ever scripted, so the source found now can only be the second open
    // workbook. The single entry in Combo1 shows that the account set is not offered as its own
    // source.
    form.Label7_Click();
    EXPECT_FALSE(form.Command1->isHidden());
    EXPECT_EQ(form.chosenSource(), &older);
    EXPECT_EQ(form.Combo1->count(), 1);
    EXPECT_EQ(form.Label8->text(),
              QStringLiteral("即将从文件;  ") + older.name() + QStringLiteral("  中凭证表、科目表等"));
    EXPECT_EQ(form.Label9->text(),
              QStringLiteral("复制数据到;  ") + target.name() + QStringLiteral("  中的凭证表、科目设置表"));
    form.Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{CopyDoneMessage});
    EXPECT_EQ(floating, 1);
    EXPECT_FALSE(
        target.sheetNamed(workbook::VoucherSheet.toString()).range(QStringLiteral("A3")).value().isEmpty());
    EXPECT_TRUE(form.Command1->isHidden());  // closing went back to the first state
}

// The program's own spreadsheet holds only the account set: the third step chooses the older workbook's
// file, opens it read-only for the copy and closes it afterwards, its file unchanged.
TEST_F(UpgradeWindowTest, CopyWindowOpensTheChosenOlderFileReadOnly) {
    files.write(application);
    // The bytes are read after write() has closed the file and before the window touches it, to be
    // compared once the copy is done.
    const QByteArray olderBytes = testing::fileBytes(files.oldPath);
    Workbook& target = templates::generator::buildAccountSetWorkbook(
        application, workbook::StandardCode::SmallEnterprise, {}, testing::Password);
    session.binding.spreadsheetApp = &application;
    session.binding.accountWorkbook = &target;
    // Every callback is left empty, so the copy and the closing of the window must also work
    // without them.
    Form9910 form(session, testing::Password, {});
    ui::ScriptedFileChoices choices;
    const ui::ScopedFileChooser chooser(choices);
    choices.scriptChoice(files.oldPath);
    form.Label7_Click();
    ASSERT_FALSE(form.Command1->isHidden());
    ASSERT_NE(form.chosenSource(), nullptr);
    // The list shows the full path with a read-only mark, while the label below shows the bare
    // file name.
    EXPECT_EQ(form.Combo1->currentText(),
              QFileInfo(files.oldPath).absoluteFilePath() + QStringLiteral("（只读）"));
    EXPECT_EQ(form.Label8->text(), QStringLiteral("即将从文件;  旧账套.xlsm  中凭证表、科目表等"));
    // Whatever happens to the workbook in the spreadsheet does not reach the user's file.
    form.chosenSource()->sheetNamed(workbook::MemoSheet.toString()).range(QStringLiteral("A5")).setValue(1);

    form.Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{CopyDoneMessage});
    EXPECT_EQ(target.sheetNamed(workbook::InfoSheet.toString()).range(QStringLiteral("C3")).value().asText(),
              QStringLiteral("旧单位有限公司"));
    // Only the target is left open, so the copy has closed the source it opened itself.
    EXPECT_EQ(application.workbookCount(), 1);
    EXPECT_EQ(testing::fileBytes(files.oldPath), olderBytes);
}

}  // namespace
}  // namespace migration
