// The whole program from an empty program folder: a new account set of every template code, the sample
// from the welcome window, and re-initialisation from the main panel, against the templates the build
// generates and the digests it lists.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include "accountset/windows/new_account_set_form9003.h"
#include "accountset/windows/new_workbook_form9004.h"
#include "accountset/windows/reinitialisation_gate_form9500.h"
#include "accountset/windows/standard_choice_form9510.h"
#include "accountset/windows/welcome_form9002.h"
#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "guides/windows/first_use_wizard_form9009.h"
#include "guides/windows/guide_windows.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"

namespace lanhe {
namespace {

// Runs the assembled program on real files in temporary folders, working its windows by setting
// their controls and calling their click handlers. Each test starts a program through the fixture,
// goes from the welcome window to an open workbook, and then reads the session's binding to see
// what was opened. Message boxes go to a recorder, so an unexpected message fails a check and its
// text is printed. This build folder serves as the template server.
const QString TemplatesFolder = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates");

class ProgramAccountSetTest : public ::testing::Test {
  protected:
    std::unique_ptr<ProgramContext> startProgram() { return startProgram(programFolder.path()); }
    std::unique_ptr<ProgramContext> startProgram(const QString& folder) {
        os::ProgramSettings settings(settingsFolder.filePath(QStringLiteral("lanhe.ini")));
        // A file URL as the server address lets the templates come from the build's folder without
        // a network. The slash at the end marks it as a folder.
        EXPECT_TRUE(
            settings.setTemplateServerAddress(QUrl::fromLocalFile(TemplatesFolder + u'/').toString()));
        auto program = std::make_unique<ProgramContext>(std::move(settings), folder);
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(program->start(), StartupPath::Welcome);
        return program;
    }

    QString messagesText() const { return messages.texts().join(u'\n'); }

    QTemporaryDir settingsFolder;
    QTemporaryDir programFolder;
    ui::RecordingMessages messages;
    // Declared after the recorder it refers to, so it is built later and destroyed first.
    ui::ScopedMessageSink sink{messages};
};

TEST_F(ProgramAccountSetTest, EveryTemplateCodeBecomesAnAccountSetTheMainPanelIsBoundTo) {
    struct Case {
        const char* code;
        int standard;
        int formatOption;    // 1 .xlsm, 2 .xls
        int standardOption;  // 3 to 6
    };
    // The code's first digit times ten is the standard's number, its second digit is the format
    // option, and the first digit plus 3 is the standard option. For "21" that gives 20, 1 and 5.
    const Case cases[] = {{"01", 0, 1, 3}, {"11", 10, 1, 4}, {"21", 20, 1, 5}, {"31", 30, 1, 6},
                          {"02", 0, 2, 3}, {"12", 10, 2, 4}, {"22", 20, 2, 5}, {"32", 30, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString serverFile =
            QLatin1String(c.code) + (c.formatOption == 1 ? QStringLiteral("lanheshujubiao2010.xlsm")
                                                         : QStringLiteral("lanheshujubiao2003.xls"));
        // A skip leaves the whole test, not just this case. The .xlsm codes stand first in the
        // table, so they have already run when a missing .xls template ends it.
        if (!QFileInfo::exists(QDir(TemplatesFolder).filePath(serverFile)))
            GTEST_SKIP() << "the build made no .xls templates (no LibreOffice)";
        // A new folder for each case keeps earlier account sets out of the welcome list and out of
        // the file count below. The recorder belongs to the fixture and is shared by the cases,
        // hence the clear.
        QTemporaryDir folder;
        messages.clear();
        const auto program = startProgram(folder.path());
        Form9002& welcome = program->form9002();
        ASSERT_TRUE(welcome.isVisible());
        // No account set beside the program: the list offers only a new one.
        ASSERT_EQ(welcome.List1->count(), 1);
        EXPECT_EQ(welcome.List1->item(0)->text(), QStringLiteral("新建账套…"));

        // A first-time user is led through the first-use wizard to the new account set.
        welcome.Command2_Click();
        guides::Form9009& wizard = program->guideWindows().form9009();
        ASSERT_TRUE(wizard.isVisible());
        wizard.Label2_Click();
        wizard.Label3_Click();
        wizard.Command3_Click();
        EXPECT_FALSE(wizard.isVisible());
        accountset::Form9003& creation = program->accountSetWindows().form9003();
        ASSERT_TRUE(creation.isVisible());
        EXPECT_FALSE(welcome.isVisible());
        (c.formatOption == 1 ? creation.Option1 : creation.Option2)->setChecked(true);
        QRadioButton* standards[] = {creation.Option3, creation.Option4, creation.Option5, creation.Option6};
        // The array starts at Option3, so option 5 is index 2.
        standards[c.standardOption - 3]->setChecked(true);
        creation.Command1_Click();
        ASSERT_TRUE(messages.texts().isEmpty()) << messagesText().toStdString();

        accountset::Form9004& opening = program->accountSetWindows().form9004();
        ASSERT_TRUE(opening.isVisible());
        // The pattern matches both .xlsm and .xls, so a second workbook in either format would
        // break the count of one.
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.x*")}, QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(files.front().startsWith(QLatin1String(c.code) + QStringLiteral("澜禾财务基础数据表")));
        EXPECT_TRUE(
            files.front().endsWith(c.formatOption == 1 ? QStringLiteral(".xlsm") : QStringLiteral(".xls")));

        opening.Command1_Click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messagesText().toStdString();
        EXPECT_TRUE(program->form9000().isVisible());
        EXPECT_TRUE(program->floatingWindow().isVisible());
        const BindingState& binding = program->session().binding;
        ASSERT_NE(binding.accountWorkbook, nullptr);
        EXPECT_EQ(QFileInfo(binding.accountWorkbook->fullName()).fileName(), files.front());
        EXPECT_EQ(binding.currentStandard, c.standard);
        // A new account set has no vouchers, which the binding reports as row 0 and not as the
        // last heading row.
        EXPECT_EQ(binding.voucherLastRow, 0);
    }
}

TEST_F(ProgramAccountSetTest, TheSampleOpensFromTheWelcomeWindow) {
    if (!QFileInfo::exists(QDir(TemplatesFolder).filePath(QStringLiteral("shilizhangtao.xls"))))
        GTEST_SKIP() << "the build made no .xls sample (no LibreOffice)";
    const auto program = startProgram();
    Form9002& welcome = program->form9002();
    // Queued before the click, because the question is asked and answered inside the handler.
    messages.scriptAnswer(ui::Answer::Yes);
    welcome.Command5_Click();
    ASSERT_EQ(messages.texts().size(), 1) << messagesText().toStdString();
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_TRUE(program->form9000().isVisible());
    const BindingState& binding = program->session().binding;
    ASSERT_NE(binding.accountWorkbook, nullptr);
    EXPECT_EQ(binding.accountWorkbook->name(), QStringLiteral("示例账套.xls"));
    EXPECT_FALSE(binding.currentUnitName.isEmpty());
    // Vouchers start in row 3, so a last row beyond it means the sample brought more than one
    // line.
    EXPECT_GT(binding.voucherLastRow, 3);
    EXPECT_EQ(program->accountSetWindows().newWorkbookPath().path,
              QDir(programFolder.path()).filePath(QStringLiteral("示例账套.xls")));
}

TEST_F(ProgramAccountSetTest, TheMainPanelReinitialisesTheOpenAccountSetThroughTheGate) {
    // Copied before the program starts, so that the welcome list has this account set to offer in
    // row 0.
    QFile::copy(QDir(TemplatesFolder).filePath(QStringLiteral("shilizhangtao.xlsm")),
                QDir(programFolder.path()).filePath(QStringLiteral("账套.xlsm")));
    const auto program = startProgram();
    Form9002& welcome = program->form9002();
    welcome.List1->setCurrentRow(0);
    welcome.Command1_Click();
    ASSERT_TRUE(program->form9000().isVisible()) << messagesText().toStdString();
    ASSERT_GT(program->session().binding.voucherLastRow, 3);

    program->form9000().Command7_Click();
    accountset::Form9500& gate = program->accountSetWindows().form9500();
    EXPECT_TRUE(gate.isVisible());
    EXPECT_FALSE(program->form9000().isVisible());
    // No button is pressed on the gate: setting the text is enough to bring up the window where
    // the standard is chosen.
    gate.Text1->setText(QStringLiteral("999999"));
    accountset::form9510& standards = program->accountSetWindows().standardWindow();
    ASSERT_TRUE(standards.isVisible());
    // Option4 means standard 30 in this window, whereas in the new account set window it means 10.
    standards.Option4->setChecked(true);
    standards.Command1_Click();

    // The recorder was not cleared in this test, so a count of one also shows that opening the
    // account set and passing the gate raised no message.
    ASSERT_EQ(messages.texts().size(), 1) << messagesText().toStdString();
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("    新账套初始化工作完成！")));
    EXPECT_FALSE(program->form9000().isVisible());
    EXPECT_TRUE(program->floatingWindow().isVisible());
    EXPECT_EQ(program->session().binding.currentStandard, 30);
    spreadsheet::Workbook& workbook = *program->session().binding.accountWorkbook;
    // The sample had vouchers past row 3 before, so an empty first line shows that they were
    // removed.
    EXPECT_TRUE(workbook.sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("A3")).value().isEmpty());
    EXPECT_EQ(
        workbook.sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C53")).value().toNumber(),
        30);
}

}  // namespace
}  // namespace lanhe
