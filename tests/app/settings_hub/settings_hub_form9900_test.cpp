// The settings hub: its boxes write C20 and C91 only when the user edits them, an empty voucher prefix is
// refused, every launcher opens its window (or says it comes later), and closing the hub brings the main
// panel back unless a window it opened will.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <vector>

#include "app/panel/panel_actions.h"
#include "app/panel/panel_commands.h"
#include "app/panel/settings_hub_form9900.h"
#include "platform/spreadsheet/range.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;

// The fixture joins a hub to an embedded spreadsheet, a plain widget as main panel, a set of panel
// actions and a message recorder. A test usually opens an account set, calls showHub() so that the
// boxes load from the bound workbook, then types into a box or calls a click handler. It checks
// the cells of the info sheet, the panel's title and visibility, and the recorded messages.
// Actions start out unprovided, so a launcher has no window to open until a test provides one.
class SettingsHubTest : public ::testing::Test {
  protected:
    // The application has to be registered with the session before openAccountSet() can attach a
    // workbook. The panel gets a known title so that a test can tell whether the hub changed it.
    SettingsHubTest() {
        testing::registerSpreadsheet(session, application);
        panel.setWindowTitle(QStringLiteral("澜禾财务软件Excel版/2020.12"));
    }

    // Call this before showHub(), since the hub fills its boxes from the bound workbook when it
    // loads. A failed binding is reported as a test failure here, at its source.
    spreadsheet::Workbook& openAccountSet(std::map<QString, CellValue> infoCells) {
        testing::AccountSetLayout layout;
        layout.infoCells = std::move(infoCells);
        spreadsheet::Workbook& workbook = testing::addAccountSet(application, layout);
        EXPECT_TRUE(AttachWorkbook(session).bound());
        return workbook;
    }

    // Reads through the session's binding, so openAccountSet() must have run first.
    CellValue info(const QString& cell) {
        return session.binding.accountWorkbook->sheetNamed(QStringLiteral("账套基础信息表"))
            .range(cell)
            .value();
    }

    // Types into a box as the user does: each key an edit of its own.
    static void type(QLineEdit* box, const QString& text) {
        // The key code is 0 because the line edit inserts the event's text, not its key. Sending
        // one event per character makes the hub handle each intermediate text, as with real
        // typing; setText() would not count as a user edit.
        for (QChar character : text) {
            QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(box, &event);
        }
    }
    static void backspace(QLineEdit* box) {
        // Deletes the character before the cursor, so callers first move the cursor to the end of
        // the box.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    }

    embedded::EmbeddedApplication application;
    Session session;
    PanelActions actions;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    QWidget panel;
    int programEnds = 0;
    // The hub is declared last because it is built from the members above it. Members are
    // destroyed in reverse order, so the hub goes before the session, actions and panel it works
    // with.
    Form9900 hub{session, actions,
                 SettingsHubLinks{.mainPanel = [this]() -> QWidget& { return panel; },
                                  .endProgram = [this] { ++programEnds; }}};
};

TEST_F(SettingsHubTest, TheHubIsLaidOutAsDesigned) {
    EXPECT_EQ(hub.windowTitle(), QStringLiteral("  常用选项或设置："));
    EXPECT_EQ(hub.size(), ui::twipsSize(5745, 6090));
    struct Case {
        QPushButton* button;
        const char* caption;
        QRect twips;
        std::int64_t colour;
    };
    // A sample of the buttons with positions and sizes in twips. The expected values go through
    // the ui conversion helpers, so the table can keep the design's own numbers.
    const std::vector<Case> cases = {
        {hub.Command12, "财务系统升级向导", {480, 400, 2315, 375}, 8438015},
        {hub.Command2, "Excel文件升级向导", {980, 900, 1800, 375}, 8438015},
        {hub.Command16, "标记是否为已使用科目", {3120, 2880, 2315, 375}, 16744576},
        {hub.Command9, "软件标题自定义", {480, 5400, 2315, 375}, 16744576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->geometry(),
                  ui::twipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
        EXPECT_EQ(c.button->palette().color(QPalette::Button), ui::vbColor(c.colour));
    }
    EXPECT_EQ(hub.Command1->text(), QStringLiteral("关  闭"));
    EXPECT_EQ(hub.Command5->toolTip(), QStringLiteral("指修改凭证号"));
    EXPECT_EQ(hub.Text1->geometry(), ui::twipsRect(3120, 4945, 975, 350));
    EXPECT_EQ(hub.Text2->geometry(), ui::twipsRect(3120, 5400, 2175, 350));
}

// Filling the boxes must not count as an edit. C20 holds the number 12 and the box shows "12"; if
// loading wrote back, the cell would turn into text and the comparison with number(12) would fail.
TEST_F(SettingsHubTest, LoadingFillsTheBoxesAndWritesNothing) {
    openAccountSet({{QStringLiteral("C20"), CellValue::number(12)}});
    hub.showHub();
    EXPECT_EQ(hub.Text1->text(), QStringLiteral("12"));
    EXPECT_EQ(hub.Text2->text(), QString());
    EXPECT_EQ(info(QStringLiteral("C20")), CellValue::number(12));
    EXPECT_TRUE(info(QStringLiteral("C91")).isEmpty());
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("澜禾财务软件Excel版/2020.12"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SettingsHubTest, EditsWriteTheCellsAsTextAtOnce) {
    openAccountSet({{QStringLiteral("C20"), CellValue::text(QStringLiteral("记-"))},
                    {QStringLiteral("C91"), CellValue::text(QStringLiteral("ab"))}});
    hub.showHub();
    // The typed keys follow the loaded text, so C20 passes through "记-=" and ends as "记-=1". The
    // comparison with a text value makes sure that the equals sign is stored as plain text.
    type(hub.Text1, QStringLiteral("=1"));
    EXPECT_EQ(info(QStringLiteral("C20")), CellValue::text(QStringLiteral("记-=1")));

    // Clearing the title one key at a time stores each text and retitles the panel each time.
    const std::vector<std::pair<QString, QString>> steps = {{QStringLiteral("a"), QStringLiteral("a")},
                                                            {QString(), DefaultMainWindowTitle}};
    // With the cursor at the end, the two backspaces take "ab" to "a" and then to an empty text.
    // The empty title is stored as well, but the panel then falls back to its default caption.
    hub.Text2->end(false);
    for (const auto& [stored, caption] : steps) {
        backspace(hub.Text2);
        EXPECT_EQ(info(QStringLiteral("C91")).asText(), stored);
        EXPECT_EQ(panel.windowTitle(), caption);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Deleting the single character would leave the prefix empty, so the hub gives its message and C20
// keeps "记". The next key stores "转" alone, not "记转", which shows that the refused prefix does not
// get in front of the new one.
TEST_F(SettingsHubTest, AnEmptyVoucherPrefixIsRefusedAndTheLastOneKept) {
    openAccountSet({{QStringLiteral("C20"), CellValue::text(QStringLiteral("记"))}});
    hub.showHub();
    hub.Text1->end(false);
    backspace(hub.Text1);
    EXPECT_EQ(messages.texts(), QStringList{EmptyVoucherPrefixMessage});
    EXPECT_EQ(info(QStringLiteral("C20")), CellValue::text(QStringLiteral("记")));

    type(hub.Text1, QStringLiteral("转"));
    EXPECT_EQ(info(QStringLiteral("C20")), CellValue::text(QStringLiteral("转")));
}

// With no workbook bound there are no cells to write to, so both boxes are disabled. Showing the
// hub in this state must still be silent.
TEST_F(SettingsHubTest, WithoutAnAccountSetTheBoxesWaitAndTheLaunchersServe) {
    hub.showHub();
    EXPECT_FALSE(hub.Text1->isEnabled());
    EXPECT_FALSE(hub.Text2->isEnabled());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Each launcher is clicked twice. The first time its action is not provided and the hub must
// answer with one message; the second time a counter stands in for the window and must be called
// exactly once. Whether the hub then hides depends on the launcher.
TEST_F(SettingsHubTest, EveryLauncherOpensItsWindowOrSaysItComesLater) {
    struct Case {
        const char* name;
        // A pointer to the click handler lets one loop run the same steps for every row.
        void (Form9900::*click)();
        PanelAction window;
        // True just for Command11: opening the older workbook copy leaves the hub showing, while
        // the other launchers in the table hide it.
        bool hubStays;
    };
    const std::vector<Case> cases = {
        {"Command2", &Form9900::Command2_Click, PanelAction::WorkbookUpgrade, false},
        {"Command3", &Form9900::Command3_Click, PanelAction::VoucherProtection, false},
        {"Command4", &Form9900::Command4_Click, PanelAction::VoucherPaperStyle, false},
        {"Command5", &Form9900::Command5_Click, PanelAction::VoucherRenumbering, false},
        {"Command6", &Form9900::Command6_Click, PanelAction::QuickEntryGuide, false},
        {"Command7", &Form9900::Command7_Click, PanelAction::VoucherPrintSettings, false},
        {"Command8", &Form9900::Command8_Click, PanelAction::VoucherPrintSettings, false},
        {"Command11", &Form9900::Command11_Click, PanelAction::OlderWorkbookCopy, true},
        {"Command14", &Form9900::Command14_Click, PanelAction::AccountNameRefresh, false},
        {"Command15", &Form9900::Command15_Click, PanelAction::ReportLineReset, false},
        {"Command16", &Form9900::Command16_Click, PanelAction::UsedAccountMarks, false},
    };
    spreadsheet::Workbook& workbook = openAccountSet({});
    // Another sheet is brought to the front first, so the check after the loop can pass only if a
    // launcher activated the voucher sheet.
    workbook.sheetNamed(QStringLiteral("账套基础信息表")).activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty set of actions, used at the end of the pass to withdraw the one provided.
        // Command7 and Command8 share VoucherPrintSettings; without the reset, Command8 would find
        // the action already there and its "not yet available" half would fail.
        PanelActions none;
        // The previous pass may have hidden the hub, so it is shown again before each first click.
        hub.showHub();
        messages.clear();

        // Not built yet: one message naming it, and the hub stays.
        (hub.*c.click)();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts().front(), notYetAvailableMessage(actionTitle(c.window)));
        EXPECT_TRUE(hub.isVisible());

        int opened = 0;
        actions.provide(c.window, [&opened] { ++opened; });
        (hub.*c.click)();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(hub.isVisible(), c.hubStays);
        // Still the one message from the first click: opening a window that exists says nothing.
        EXPECT_EQ(messages.texts().size(), 1);
        actions = none;
    }
    // The account-name refresh works on the voucher sheet, brought to the front first.
    EXPECT_EQ(workbook.activeSheet()->name(), QStringLiteral("凭证表"));
}

// The exception must not leave the click handler. Its text, UTF-8 in the source, goes into the
// message together with the action that failed, and the hub stays open so that the user can go on
// from there.
TEST_F(SettingsHubTest, AWindowThatCannotBeCreatedTellsWhyAndTheHubStays) {
    actions.provide(PanelAction::WorkbookUpgrade, [] { throw std::runtime_error("升级向导缺少模板"); });
    hub.showHub();
    hub.Command2_Click();
    EXPECT_EQ(
        messages.texts(),
        QStringList({windowFailedMessage(PanelAction::WorkbookUpgrade, QStringLiteral("升级向导缺少模板"))}));
    EXPECT_TRUE(hub.isVisible());
}

// The hub is not shown and no account set is open here, so these three handlers must work without
// either.
TEST_F(SettingsHubTest, TheMessageButtonsShowTheirTexts) {
    hub.Command9_Click();
    hub.Command10_Click();
    hub.Command12_Click();
    EXPECT_EQ(messages.texts(), QStringList({HubTitleMessage, HubPrefixMessage, HubGroupMessage}));
}

// The copy window is reported as visible at first, so closing the hub must leave the panel hidden:
// that window will bring it back. Once it is reported as gone, closing the hub has to show the
// panel itself. In both cases the hub must unload.
TEST_F(SettingsHubTest, ClosingShowsThePanelUnlessAWindowItOpenedWill) {
    openAccountSet({{QStringLiteral("C20"), CellValue::text(QStringLiteral("记-"))}});
    bool copyWindowVisible = true;
    actions.provideVisibility(PanelAction::OlderWorkbookCopy,
                              [&copyWindowVisible] { return copyWindowVisible; });

    hub.showHub();
    hub.close();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(hub.isLoaded());

    // Closing with its button unloads it too: the next showing reads C20 afresh.
    copyWindowVisible = false;
    // Changed while the hub is unloaded. A hub that had only been hidden would still show "记-" on
    // its next showing.
    session.binding.accountWorkbook->sheetNamed(QStringLiteral("账套基础信息表"))
        .range(QStringLiteral("C20"))
        .setValue(QStringLiteral("收-"));
    hub.showHub();
    EXPECT_EQ(hub.Text1->text(), QStringLiteral("收-"));
    hub.Command1_Click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(hub.isVisible());
    EXPECT_FALSE(hub.isLoaded());
}

// The test workbook carries no macro, so the call fails after the introductory message and a
// second message names the macro. The program must not be ended then, which the untouched counter
// proves.
TEST_F(SettingsHubTest, TheProgramUpgradeNeedsTheWorkbooksMacro) {
    openAccountSet({});
    hub.Command13_Click();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0], HubProgramUpgradeMessage);
    EXPECT_TRUE(messages.texts()[1].contains(ProgramUpgradeMacro));
    EXPECT_EQ(programEnds, 0);
}

}  // namespace
}  // namespace lanhe
