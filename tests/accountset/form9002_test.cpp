// The welcome window in its least form: the list of workbooks in the program folder, opening one (or a
// chosen file) into the spreadsheet and handing over to the main panel bound to it, and the exit rule.

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "accountset/form9002.h"
#include "platform/ui/message_box.h"
#include "workbook/binding/account_set_builder.h"

namespace lanhe {
namespace {

using testing::AccountSetLayout;

class Form9002Test : public ::testing::Test {
  protected:
    Form9002Test() {
        testing::registerSpreadsheet(session, application);
        handOver.showFloatingWindow = [this] { handedOver << QStringLiteral("Form9001"); };
        handOver.showMainPanel = [this] { handedOver << QStringLiteral("Form9000"); };
        handOver.programWindowVisible = [this] { return panelVisible; };
        handOver.endProgram = [this] { handedOver << QStringLiteral("end"); };
    }

    // Writes a workbook into the program folder the way a user's account set lies there.
    void writeWorkbook(const QString& fileName, const AccountSetLayout& layout) {
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook& workbook = testing::addAccountSet(writer, layout);
        workbook.saveAs(folder.filePath(fileName));
        workbook.close(false);
    }

    void touch(const QString& fileName, const QByteArray& content = {}) {
        QFile file(folder.filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<Form9002> makeWindow() {
        auto window = std::make_unique<Form9002>(session, handOver, folder.path(), EmbeddedBackendName);
        window->show();
        return window;
    }

    static QStringList listed(const Form9002& window) {
        QStringList names;
        for (int row = 0; row < window.List1->count(); ++row)
            names << window.List1->item(row)->text();
        names.sort();
        return names;
    }

    static void select(Form9002& window, const QString& name) {
        const QList<QListWidgetItem*> found = window.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window.List1->setCurrentItem(found.front());
    }

    QTemporaryDir folder;
    embedded::EmbeddedApplication application;
    Session session;
    WelcomeHandOver handOver;
    QStringList handedOver;
    bool panelVisible = false;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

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
    layout.dates[3] = testing::dateCell(2024, 4, 1);
    layout.infoCells[QStringLiteral("C3")] = spreadsheet::CellValue::text(QStringLiteral("澜禾商贸"));
    writeWorkbook(QStringLiteral("01账套.xlsx"), layout);
    const auto window = makeWindow();
    select(*window, QStringLiteral("01账套.xlsx"));

    window->Command1_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(handedOver, (QStringList{QStringLiteral("Form9001"), QStringLiteral("Form9000")}));
    ASSERT_NE(session.binding.accountWorkbook, nullptr);
    EXPECT_EQ(session.binding.accountWorkbook->name(), QStringLiteral("01账套.xlsx"));
    EXPECT_EQ(session.binding.currentUnitName, QStringLiteral("澜禾商贸"));
    EXPECT_EQ(session.binding.voucherLastRow, 3);
}

TEST_F(Form9002Test, AFileThatIsNoAccountSetOrCannotBeOpenedKeepsTheWelcomeWindow) {
    AccountSetLayout notAnAccountSet;
    notAnAccountSet.withInfoSheet = false;
    writeWorkbook(QStringLiteral("工资表.xlsx"), notAnAccountSet);
    touch(QStringLiteral("损坏.xlsx"), QByteArrayLiteral("这不是一个工作簿"));
    const auto window = makeWindow();

    for (const QString& name : {QStringLiteral("工资表.xlsx"), QStringLiteral("损坏.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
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
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook& workbook = testing::addAccountSet(writer, {});
        workbook.saveAs(elsewhere.filePath(QStringLiteral("别处的账套.xlsx")));
    }
    const auto window = makeWindow();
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

TEST_F(Form9002Test, ClosingEndsTheProgramOnlyWhenNoOtherWindowCarriesItOn) {
    for (const bool otherWindowVisible : {true, false}) {
        handedOver.clear();
        panelVisible = otherWindowVisible;
        const auto window = makeWindow();
        window->close();
        EXPECT_EQ(handedOver.contains(QStringLiteral("end")), !otherWindowVisible);
    }
}

}  // namespace
}  // namespace lanhe
