// The new-account-set window, the window that opens the new workbook, and the two windows of
// re-initialisation, each driven as a user would, with the embedded spreadsheet and a local template server.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "accountset/windows/new_account_set_form9003.h"
#include "accountset/windows/new_workbook_form9004.h"
#include "accountset/windows/reinitialisation_gate_form9500.h"
#include "accountset/windows/standard_choice_form9510.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "support/account_set_builder.h"
#include "template_server.h"

namespace accountset {
namespace {

using testing::TemplateServer;
using workbook::StandardCode;

const QDateTime Afternoon(QDate(2024, 1, 31), QTime(15, 4, 9));

class AccountSetWindowsTest : public ::testing::Test {
  protected:
    AccountSetWindowsTest() { lanhe::testing::registerSpreadsheet(session, application); }

    // Records which window each link showed, in order.
    std::function<void()> record(const QString& window) {
        return [this, window] { shown << window; };
    }

    QStringList folderWorkbooks() const {
        return QDir(folder.path()).entryList({QStringLiteral("*.x*")}, QDir::Files, QDir::Name);
    }

    static TemplateServer& server() {
        static TemplateServer templates{StandardCode::SmallEnterprise, StandardCode::NonProfit};
        return templates;
    }

    QTemporaryDir folder;
    embedded::EmbeddedApplication application;
    lanhe::Session session;
    NewWorkbookPath newWorkbookPath;
    QStringList shown;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

class Form9003Test : public AccountSetWindowsTest {
  protected:
    std::unique_ptr<Form9003> makeWindow(TemplateSource source) {
        auto window = std::make_unique<Form9003>(
            std::move(source), folder.path(), newWorkbookPath,
            NewAccountSetLinks{record(QStringLiteral("Form9002")), record(QStringLiteral("Form9004")), {}},
            QString());
        window->clock = [] { return Afternoon; };
        window->show();
        return window;
    }
};

TEST_F(Form9003Test, OpensOnTheDefaultsAndTheOptionsGiveTheTemplateCode) {
    const auto window = makeWindow(server().source());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("新建账套步骤及说明："));
    EXPECT_TRUE(window->Option1->isChecked());
    EXPECT_TRUE(window->Option3->isChecked());
    EXPECT_EQ(window->x173, 0);
    EXPECT_EQ(planNewAccountSet(window->choice(), Afternoon).serverFileName,
              QStringLiteral("01lanheshujubiao2010.xlsm"));

    window->Option2->setChecked(true);
    window->Option6->setChecked(true);
    const NewAccountSetFile file = planNewAccountSet(window->choice(), Afternoon);
    EXPECT_EQ(file.serverFileName, QStringLiteral("32lanheshujubiao2003.xls"));
    EXPECT_EQ(file.fileName, QStringLiteral("32澜禾财务基础数据表20240131150409.xls"));

    // Closed before the start: back to the welcome window, and the next showing starts afresh.
    window->close();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Form9002")});
    window->show();
    EXPECT_TRUE(window->Option1->isChecked());
    EXPECT_TRUE(window->Option3->isChecked());
}

TEST_F(Form9003Test, TheStartFetchesTheTemplateAndHandsOverToTheOpeningWindow) {
    const auto window = makeWindow(server().source());
    window->Option4->setChecked(true);
    window->Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(folderWorkbooks(), QStringList{QStringLiteral("11澜禾财务基础数据表20240131150409.xlsm")});
    EXPECT_EQ(newWorkbookPath.path,
              folder.filePath(QStringLiteral("11澜禾财务基础数据表20240131150409.xlsm")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Form9004")});
}

TEST_F(Form9003Test, AFailedFetchTellsTheUserAndReturnsToTheWelcomeWindowOnce) {
    const auto window = makeWindow(TemplateSource{QStringLiteral("http://127.0.0.1:9/templates"),
                                                  server().filePath(QStringLiteral("SHA256SUMS"))});
    window->Command1_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(
        QStringLiteral("网络存在问题，新建excel账套数据文件未成功，程序将返回到上一步。")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Form9002")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(folderWorkbooks().isEmpty());
    EXPECT_EQ(newWorkbookPath.path,
              folder.filePath(QStringLiteral("01澜禾财务基础数据表20240131150409.xlsm")));
}

class Form9004Test : public AccountSetWindowsTest {
  protected:
    std::unique_ptr<Form9004> makeWindow() {
        auto window = std::make_unique<Form9004>(
            session, newWorkbookPath, lanhe::EmbeddedBackendName,
            NewWorkbookWindowLinks{.reloadWelcome = record(QStringLiteral("Form9002")),
                                   .endProgram = record(QStringLiteral("end")),
                                   .showFloatingWindow = record(QStringLiteral("Form9001")),
                                   .showMainPanel = record(QStringLiteral("Form9000")),
                                   .showMacroModulePrompt = {},
                                   .openWebAddress = {},
                                   .pause = {}},
            NewWorkbookHelpAddresses{});
        window->show();
        return window;
    }

    void newWorkbookFromTemplate(const QString& name) {
        newWorkbookPath.path = folder.filePath(name);
        ASSERT_TRUE(QFile::copy(server().filePath(QStringLiteral("11lanheshujubiao2010.xlsm")),
                                newWorkbookPath.path));
    }
};

TEST_F(Form9004Test, OpensTheNewWorkbookOnceAndHandsOverBoundToIt) {
    newWorkbookFromTemplate(QStringLiteral("11澜禾财务基础数据表20240131150409.xlsm"));
    const auto window = makeWindow();
    EXPECT_EQ(window->Label17->text(),
              QStringLiteral("   文件名称为：11澜禾财务基础数据表20240131150409.xlsm"));
    EXPECT_EQ(window->Label18->text(), QStringLiteral("   保存位置为：") + folder.path());

    window->Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(window->Command1->text(), QStringLiteral("文件已打开"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Form9001"), QStringLiteral("Form9000")}));
    ASSERT_NE(session.binding.accountWorkbook, nullptr);
    EXPECT_EQ(session.binding.accountWorkbook->fullName(), newWorkbookPath.path);
    EXPECT_EQ(session.binding.currentStandard, 10);
    EXPECT_EQ(session.binding.attachActiveSheet->name(), QStringLiteral("凭证表"));

    shown.clear();
    window->Command1_Click();
    EXPECT_TRUE(shown.isEmpty());

    // Closing it brings back the welcome window, reloaded.
    window->show();
    window->close();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Form9002")});
}

TEST_F(Form9004Test, KeepingThePageShowsItAgainAfterTheOpening) {
    newWorkbookFromTemplate(QStringLiteral("新账套.xlsm"));
    const auto window = makeWindow();
    window->Check1->setChecked(true);
    window->Command1_Click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Command1->text(), QStringLiteral("文件已打开"));
}

TEST_F(Form9004Test, AWorkbookThatDoesNotOpenEndsTheProgramAfterItsMessage) {
    newWorkbookPath.path = QStringLiteral("不存在的文件.xlsm");
    const auto window = makeWindow();
    EXPECT_EQ(window->Label17->text(), QStringLiteral("   文件名称为：不存在的文件.xlsm"));
    window->Command1_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("文件未能正确打开，")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("end")});
    EXPECT_EQ(session.binding.accountWorkbook, nullptr);
}

TEST(Form9500Test, OnlyTheExactConfirmationLetsTheUserOn) {
    QStringList shown;
    Form9500 gate(
        {[&] { shown << QStringLiteral("Form9000"); }, [&] { shown << QStringLiteral("form9510"); }});
    gate.show();
    for (const QString& refused :
         {QStringLiteral(" 999999"), QStringLiteral("９９９９９９"), QStringLiteral("确认")}) {
        gate.Text1->setText(refused);
        gate.Command1_Click();
        EXPECT_TRUE(shown.isEmpty()) << refused.toStdString();
        EXPECT_EQ(gate.Text1->text(), refused);
    }
    gate.Text1->clear();
    gate.Text1->insert(QStringLiteral("99999"));
    EXPECT_TRUE(shown.isEmpty());
    gate.Text1->insert(QStringLiteral("9"));  // the sixth digit is enough
    EXPECT_EQ(shown, QStringList{QStringLiteral("form9510")});
    EXPECT_FALSE(gate.isVisible());
    EXPECT_TRUE(gate.Text1->text().isEmpty());

    gate.show();
    gate.Text1->setText(QStringLiteral("确认初始化"));
    EXPECT_EQ(shown.size(), 1);  // the words need the button
    gate.Command1_Click();
    EXPECT_EQ(shown.size(), 2);

    gate.show();
    gate.close();
    EXPECT_EQ(shown.back(), QStringLiteral("Form9000"));
}

class Form9510Test : public AccountSetWindowsTest {
  protected:
    std::unique_ptr<form9510> makeWindow() {
        auto window = std::make_unique<form9510>(
            session, server().source(), folder.path(),
            StandardWindowLinks{record(QStringLiteral("Form9000")), record(QStringLiteral("hide Form9000")),
                                record(QStringLiteral("Form9001"))});
        window->clock = [] { return Afternoon; };
        window->show();
        return window;
    }

    // The open account set: the small-enterprise template with a voucher, saved in the program folder.
    QString openAccountSet() {
        const QString path = folder.filePath(QStringLiteral("账套.xlsm"));
        QFile::copy(server().filePath(QStringLiteral("01lanheshujubiao2010.xlsm")), path);
        spreadsheet::Workbook* workbook = application.open(path);
        workbook->sheetNamed(QStringLiteral("凭证表"))
            .range(QStringLiteral("C3"))
            .setValue(QStringLiteral("收到投资款"));
        workbook->save();
        workbook->activate();
        EXPECT_TRUE(lanhe::AttachWorkbook(session));
        return path;
    }
};

TEST_F(Form9510Test, ReinitialisingSavesTheNewAccountSetKeepsTheOldFileAndSaysSoLast) {
    const QString path = openAccountSet();
    const auto window = makeWindow();
    EXPECT_TRUE(window->Option1->isChecked());
    window->Option2->setChecked(true);
    window->Command1_Click();

    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("    新账套初始化工作完成！")));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Form9000"), QStringLiteral("hide Form9000"),
                                  QStringLiteral("Form9001")}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(session.binding.currentStandard, 10);

    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook* saved = reader.open(path);
    EXPECT_EQ(
        saved->sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C53")).value().toNumber(),
        10);
    EXPECT_TRUE(saved->sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("C3")).value().isEmpty());
    // The file as it was stays beside it as NAME.bak.
    QTemporaryDir elsewhere;
    const QString previousPath = elsewhere.filePath(QStringLiteral("上一版.xlsm"));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral(".bak"), previousPath));
    spreadsheet::Workbook* previous = reader.open(previousPath);
    EXPECT_EQ(previous->sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("C3")).value().asText(),
              QStringLiteral("收到投资款"));
}

TEST_F(Form9510Test, NoWorkbookOrAMissingTemplateIsRefusedWithoutClaimingSuccess) {
    {
        const auto window = makeWindow();
        window->Option3->setChecked(true);
        window->Command1_Click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts().front(), lanhe::MissingWorkbookMessage);
        EXPECT_EQ(session.binding.currentStandard, 0);
        EXPECT_TRUE(window->isVisible());
    }
    messages.clear();
    openAccountSet();
    session.binding.accountWorkbook->sheetNamed(QStringLiteral("凭证表模板")).remove();
    const auto window = makeWindow();
    window->Command1_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("凭证表模板")))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(session.binding.accountWorkbook->sheetNamed(QStringLiteral("凭证表"))
                  .range(QStringLiteral("C3"))
                  .value()
                  .asText(),
              QStringLiteral("收到投资款"));
}

TEST_F(Form9510Test, BlankWorkbooksArriveBesideTheOpenOneOrTheUserHearsWhyNot) {
    const auto window = makeWindow();
    window->Command2_Click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "下载完成，文件夹中文件名带空白字样的文件即是，使用前请及时修改文件名称。")});
    EXPECT_EQ(folderWorkbooks(),
              QStringList{QStringLiteral("01澜禾财务基础数据表20240131150409  空白.xlsm")});

    // The test server holds no .xls template: nothing arrives and no success is claimed.
    messages.clear();
    window->Command3_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("下载最新版数据文件未成功。")));
    EXPECT_EQ(folderWorkbooks().size(), 1);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace accountset
