// The welcome window: the list of workbooks in the program folder, opening one (or a chosen file) into the
// spreadsheet and handing over to the main panel bound to it, the macro checks of the opening, the new
// account set, the sample download and the exit rule.

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "accountset/windows/welcome_form9002.h"
#include "platform/os/digest_list.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "support/account_set_builder.h"
#include "template_server.h"

namespace lanhe {
namespace {

using testing::AccountSetLayout;

// Each hand-over callback appends a name to handedOver, so a test can check both which windows
// were asked for and in what order, without building them. The temporary folder plays the program
// folder, and the message sink records the message boxes in messages.
class Form9002Test : public ::testing::Test {
  protected:
    Form9002Test() {
        testing::registerSpreadsheet(session, application);
        handOver.showFloatingWindow = [this] { handedOver << QStringLiteral("Form9001"); };
        handOver.showMainPanel = [this] { handedOver << QStringLiteral("Form9000"); };
        // Reads panelVisible at the moment of the call, so a test can change the flag after the
        // fixture is built.
        handOver.programWindowVisible = [this] { return panelVisible; };
        handOver.endProgram = [this] { handedOver << QStringLiteral("end"); };
        handOver.showNewAccountSet = [this] { handedOver << QStringLiteral("Form9003"); };
        handOver.showWorkbookUpgrade = [this] { handedOver << QStringLiteral("Form9911"); };
        handOver.showMacroModulePrompt = [this] { handedOver << QStringLiteral("Form9006"); };
    }

    // Writes a workbook into the program folder the way a user's account set lies there.
    void writeWorkbook(const QString& fileName, const AccountSetLayout& layout) {
        // A separate application writes the file, so the one under test holds no workbook until
        // the window opens one.
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook& workbook = testing::addAccountSet(writer, layout);
        workbook.saveAs(folder.filePath(fileName));
        workbook.close(false);
    }

    // Empty content is enough where a test only needs the name to be listed. A file that has to
    // fail on opening gets bytes that are no workbook.
    void touch(const QString& fileName, const QByteArray& content = {}) {
        QFile file(folder.filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Tests that add callbacks to handOver do so before calling this. The window is shown at once
    // because several tests judge the outcome by whether it is still visible.
    std::unique_ptr<Form9002> makeWindow(const QString& backend = EmbeddedBackendName,
                                         const accountset::TemplateSource& templates = {}) {
        auto window = std::make_unique<Form9002>(session, handOver, folder.path(), backend,
                                                 WelcomeSources{templates, {}}, &newWorkbookPath);
        window->show();
        return window;
    }

    static QStringList listed(const Form9002& window) {
        QStringList names;
        for (int row = 0; row < window.List1->count(); ++row)
            names << window.List1->item(row)->text();
        // Sorting makes the comparison independent of the list's own order. QString compares code
        // units, so "01…" comes before "大" (U+5927), which comes before "旧" (U+65E7); expected
        // lists must be written in that order.
        names.sort();
        return names;
    }

    // Matches the whole entry text, so it finds entries that show only a file name, not those
    // followed by their folder. A failed ASSERT leaves only this helper; the calling test goes on
    // without a selection.
    static void select(Form9002& window, const QString& name) {
        const QList<QListWidgetItem*> found = window.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window.List1->setCurrentItem(found.front());
    }

    QTemporaryDir folder;
    // Declared before session, and so destroyed after it, because the session is registered with
    // this application.
    embedded::EmbeddedApplication application;
    Session session;
    WelcomeHandOver handOver;
    QStringList handedOver;
    accountset::NewWorkbookPath newWorkbookPath;
    bool panelVisible = false;
    ui::RecordingMessages messages;
    // Declared after messages, which it refers to, so that it is destroyed first.
    ui::ScopedMessageSink sink{messages};
};

// Eight files, three of them listed. "大写.XLSX" shows that the extension is matched without regard
// to case. "~$旧账.xls" has a valid extension and must be dropped for its prefix, while the ".~lock"
// and ".bak" names contain ".xlsm" but do not end in it.
TEST_F(Form9002Test, ListsTheWorkbooksOfTheProgramFolder) {
    for (const QString& name :
         {QStringLiteral("01账套.xlsm"), QStringLiteral("旧账.xls"), QStringLiteral("大写.XLSX"),
          QStringLiteral("说明.txt"), QStringLiteral(".~lock.01账套.xlsm#"), QStringLiteral("~$旧账.xls"),
          QStringLiteral("01账套.xlsm.bak"), QStringLiteral("lanhe.ini")}) {
        touch(name);
    }
    const auto window = makeWindow();
    EXPECT_EQ(window->objectName(), QStringLiteral("Form9002"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("欢迎使用最简单最好用的澜禾财务软件"));
    EXPECT_EQ(listed(*window), (QStringList{QStringLiteral("01账套.xlsm"), QStringLiteral("大写.XLSX"),
                                            QStringLiteral("旧账.xls")}));
}

TEST_F(Form9002Test, TheSetsOpenedLastComeFirstAndOpeningOneRemembersIt) {
    QTemporaryDir documents;
    AccountSetLayout layout;
    embedded::EmbeddedApplication writer;
    // Lies outside the program folder, so only the remembered list can bring it into the window.
    const QString dayWork = documents.filePath(QStringLiteral("示例账套.xlsm"));
    testing::addAccountSet(writer, layout).saveAs(dayWork);
    touch(QStringLiteral("01账套.xlsx"));
    // Three remembered paths for two expected rows: the first file does not exist, the second lies
    // elsewhere, and the third is also found in the program folder.
    QStringList remembered{documents.filePath(QStringLiteral("已删除.xlsm")), dayWork,
                           folder.filePath(QStringLiteral("01账套.xlsx"))};
    handOver.recentAccountSets = [&] { return remembered; };
    // Moves the opened path to the front without leaving a duplicate. Opening dayWork turns
    // [deleted, dayWork, 01] into [dayWork, deleted, 01], so the check of front() at the end fails
    // if the window does not report the opening with the same path.
    handOver.accountSetOpened = [&](const QString& path) {
        remembered.removeAll(path);
        remembered.prepend(path);
    };
    const auto window = makeWindow();
    // A file gone since is left out; a set also in the program folder is listed once, with its folder.
    ASSERT_EQ(window->List1->count(), 2);
    EXPECT_TRUE(window->List1->item(0)->text().startsWith(QStringLiteral("示例账套.xlsm")));
    EXPECT_TRUE(window->List1->item(0)->text().contains(documents.path()));
    EXPECT_TRUE(window->List1->item(1)->text().startsWith(QStringLiteral("01账套.xlsx    （")));
    // The first row is already selected when the window appears, which is why the click below
    // needs no select().
    EXPECT_EQ(window->List1->currentRow(), 0);

    window->Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(session.binding.accountWorkbook, nullptr);
    // path() is the folder without the file name, so this tells the remembered set from one in the
    // program folder.
    EXPECT_EQ(session.binding.accountWorkbook->path(), documents.path());
    EXPECT_EQ(remembered.front(), dayWork);
}

// With no recentAccountSets callback the single listed file is not preselected, unlike in the test
// above. The click must then stop at the message: no workbook is opened and no window is handed
// over to.
TEST_F(Form9002Test, OpenWithoutSelectionOnlyAsksForOne) {
    touch(QStringLiteral("01账套.xlsx"));
    const auto window = makeWindow();
    window->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("提示，请先选择要打开的账套文件。")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(application.workbookCount(), 0);
    EXPECT_TRUE(handedOver.isEmpty());
}

TEST_F(Form9002Test, OpeningAnAccountSetBindsItAndHandsOverToTheMainPanel) {
    AccountSetLayout layout;
    // The only date this test sets is in row 3, which is where the expected voucherLastRow of 3
    // comes from. Cell C3 of the info sheet supplies the unit name.
    layout.dates[3] = testing::dateCell(2024, 4, 1);
    layout.infoCells[QStringLiteral("C3")] = spreadsheet::CellValue::text(QStringLiteral("澜禾商贸"));
    writeWorkbook(QStringLiteral("01账套.xlsx"), layout);
    const auto window = makeWindow();
    select(*window, QStringLiteral("01账套.xlsx"));

    window->Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window->isVisible());
    // The order counts: the floating window is asked for before the main panel.
    EXPECT_EQ(handedOver, (QStringList{QStringLiteral("Form9001"), QStringLiteral("Form9000")}));
    ASSERT_NE(session.binding.accountWorkbook, nullptr);
    EXPECT_EQ(session.binding.accountWorkbook->name(), QStringLiteral("01账套.xlsx"));
    EXPECT_EQ(session.binding.currentUnitName, QStringLiteral("澜禾商贸"));
    EXPECT_EQ(session.binding.voucherLastRow, 3);
}

// Two different failures with the same outcome. The first file is a proper workbook without the
// info sheet, so it is refused for its content; the second cannot be read as a workbook. Each must
// give one message naming the file and leave the session unbound.
TEST_F(Form9002Test, AFileThatIsNoAccountSetOrCannotBeOpenedKeepsTheWelcomeWindow) {
    AccountSetLayout notAnAccountSet;
    notAnAccountSet.withInfoSheet = false;
    writeWorkbook(QStringLiteral("工资表.xlsx"), notAnAccountSet);
    touch(QStringLiteral("损坏.xlsx"), QByteArrayLiteral("这不是一个工作簿"));
    const auto window = makeWindow();

    for (const QString& name : {QStringLiteral("工资表.xlsx"), QStringLiteral("损坏.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
        // The same window serves both rounds, so the messages are cleared to make the count of one
        // hold for each file.
        messages.clear();
        select(*window, name);
        window->Command1_Click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().front().contains(name)) << messages.texts().front().toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(handedOver.isEmpty());
        EXPECT_EQ(session.binding.accountWorkbook, nullptr);
    }
}

TEST_F(Form9002Test, OpensAChosenFileAndDoesNothingWhenTheChoiceIsCancelled) {
    QTemporaryDir elsewhere;
    {
        // The inner block ends the writing application before the window opens the file.
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook& workbook = testing::addAccountSet(writer, {});
        workbook.saveAs(elsewhere.filePath(QStringLiteral("别处的账套.xlsx")));
    }
    const auto window = makeWindow();
    // An empty path stands for a cancelled dialog. The window must take it silently and stay
    // usable, since the same window then receives a real choice.
    window->chooseFile = [](QWidget*) { return QString(); };
    window->chooseFileButton_Click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());

    window->chooseFile = [&](QWidget*) { return elsewhere.filePath(QStringLiteral("别处的账套.xlsx")); };
    window->chooseFileButton_Click();
    EXPECT_EQ(handedOver, (QStringList{QStringLiteral("Form9001"), QStringLiteral("Form9000")}));
    ASSERT_NE(session.binding.accountWorkbook, nullptr);
    EXPECT_EQ(session.binding.accountWorkbook->name(), QStringLiteral("别处的账套.xlsx"));
}

// The callback programWindowVisible decides: with another window visible, closing the welcome
// window records nothing that ends the program; without one, "end" must be recorded.
TEST_F(Form9002Test, ClosingEndsTheProgramOnlyWhenNoOtherWindowCarriesItOn) {
    for (const bool otherWindowVisible : {true, false}) {
        // Removes the record of the previous round, which would otherwise count for this one.
        handedOver.clear();
        panelVisible = otherWindowVisible;
        const auto window = makeWindow();
        window->close();
        EXPECT_EQ(handedOver.contains(QStringLiteral("end")), !otherWindowVisible);
    }
}

TEST_F(Form9002Test, ANewAccountSetStartsAtTheWizardOnlyWhenTheFolderHoldsNoWorkbook) {
    // Only this test sets the wizard callback. The first half runs with an empty program folder
    // and expects Form9009, the second with one workbook in it and expects Form9003.
    handOver.showFirstUseWizard = [this] { handedOver << QStringLiteral("Form9009"); };
    {
        const auto window = makeWindow();
        window->Command2_Click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(handedOver, QStringList{QStringLiteral("Form9009")});
    }
    handedOver.clear();
    touch(QStringLiteral("01账套.xlsm"));
    // A new window is made after the workbook was added, so the result does not depend on when a
    // window reads the folder.
    const auto window = makeWindow();
    window->Command2_Click();
    EXPECT_EQ(handedOver, QStringList{QStringLiteral("Form9003")});
}

// No spreadsheet runs the workbook's macros (LibreOffice opens it with them switched off), so whatever the
// spreadsheet calls itself, the program leaves "首页" itself and asks nobody to enable macros.
TEST_F(Form9002Test, TheProgramLeavesTheFrontPageItselfUnderEverySpreadsheet) {
    AccountSetLayout layout;
    layout.otherSheets.emplace_back(QStringLiteral("首页"), spreadsheet::SheetVisibility::Visible);
    {
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook& workbook = testing::addAccountSet(writer, layout);
        // Activated before saving, so the file is stored with "首页" as its active sheet, the state
        // a user's workbook would open in.
        workbook.sheetNamed(QStringLiteral("首页")).activate();
        workbook.saveAs(folder.filePath(QStringLiteral("账套.xlsx")));
    }
    // Pairs of backend name and application caption. The embedded application does the work in
    // each case; only the names it goes by differ, and the expected hand-over is the same for all
    // three.
    const std::pair<QString, QString> cases[] = {
        {EmbeddedBackendName, QString()},
        {LibreOfficeBackendName, QStringLiteral("Microsoft Excel")},
        {LibreOfficeBackendName, QStringLiteral("WPS 表格")},
    };
    for (const auto& [backend, caption] : cases) {
        SCOPED_TRACE(caption.toStdString());
        handedOver.clear();
        messages.clear();
        // Each round starts from an application that has quit, so the workbook opened in the round
        // before does not carry over. The caption is set before the window is made.
        application.quit();
        application.setCaption(caption);
        const auto window = makeWindow(backend);
        select(*window, QStringLiteral("账套.xlsx"));
        window->Command1_Click();
        EXPECT_EQ(handedOver, (QStringList{QStringLiteral("Form9001"), QStringLiteral("Form9000")}));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    }
}

TEST_F(Form9002Test, DamagedMacroCodeLeadsAListedWorkbookToTheUpgrade) {
    {
        // The server serves here only as a source of a workbook with real macro modules. Its
        // folder is gone after the block, so the damaged copy is saved into the program folder
        // first.
        accountset::testing::TemplateServer server{workbook::StandardCode::SmallEnterprise};
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook* workbook =
            writer.open(server.filePath(QStringLiteral("01lanheshujubiao2010.xlsm")));
        // What an antivirus program leaves: every module without a line.
        for (const spreadsheet::MacroComponent& component : workbook->macroProject().components()) {
            if (component.lineCount > 0)
                workbook->macroProject().deleteLines(component.name, 1, component.lineCount);
        }
        workbook->saveAs(folder.filePath(QStringLiteral("账套.xlsm")));
    }
    const auto window = makeWindow();
    select(*window, QStringLiteral("账套.xlsm"));
    window->Command1_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts().front().startsWith(QStringLiteral("提示，发现当前excel文件中的宏代码已经被破坏")));
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("升级方案一")));
    // The upgrade window takes the place of the main panel, yet the floating window still comes
    // first and the workbook is bound all the same.
    EXPECT_EQ(handedOver, (QStringList{QStringLiteral("Form9001"), QStringLiteral("Form9911")}));
    ASSERT_NE(session.binding.accountWorkbook, nullptr);
}

// Three clicks in turn: a download that succeeds, one refused because the file is already there,
// and one against an address that does not answer. The server's file name differs from the name
// saved in the program folder, so both names appear below.
TEST_F(Form9002Test, TheSampleDownloadAsksBeforeOpeningAndNeverDownloadsTwice) {
    // A stand-in sample: the question comes before anything is opened.
    QTemporaryDir server;
    {
        // The block closes the file, so its bytes are on disk before the digest is taken from it.
        QFile sample(server.filePath(QStringLiteral("shilizhangtao.xls")));
        ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
        sample.write("sample bytes");
    }
    os::DigestList digests;
    // The entry carries the server's name for the file, not the local name it is saved under.
    digests.add(QStringLiteral("shilizhangtao.xls"),
                *os::sha256OfFile(server.filePath(QStringLiteral("shilizhangtao.xls"))));
    {
        // Closed by the block as well, so the list is complete before the window reads it.
        QFile list(server.filePath(QStringLiteral("SHA256SUMS")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(digests.text());
    }
    const auto window = makeWindow(
        EmbeddedBackendName, accountset::templateSourceFor(QUrl::fromLocalFile(server.path()).toString()));
    window->Command5_Click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().front().title, QStringLiteral(" 示例账套下载完成，是否需要立即打开。"));
    EXPECT_TRUE(messages.messages().front().text.contains(QStringLiteral("示例账套.xls")));
    // Once the download has ended the button must show its usual caption.
    EXPECT_EQ(window->Command5->text(), QStringLiteral("示例账套下载"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("示例账套.xls"))));
    // The question was put, but no answer was scripted for it; the sample must not have been
    // opened.
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_TRUE(window->isVisible());

    messages.clear();
    window->Command5_Click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("提示，当前文件夹中已有示例账套，不需要再下载，本过程将结束。")});

    // Without a server that answers, the user hears it and nothing is left behind.
    QFile::remove(folder.filePath(QStringLiteral("示例账套.xls")));
    messages.clear();
    // Nothing is expected to answer on this port of the local machine. The digest list still
    // points at the readable file from above, so it is the sample itself that cannot be fetched.
    const auto offline = makeWindow(EmbeddedBackendName, {QStringLiteral("http://127.0.0.1:9/"),
                                                          server.filePath(QStringLiteral("SHA256SUMS"))});
    offline->Command5_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("网络存在问题，文件下载未成功。")));
    // A failed download must not leave a partial file, which the next attempt would take for an
    // existing sample.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("示例账套.xls"))));
}

}  // namespace
}  // namespace lanhe
