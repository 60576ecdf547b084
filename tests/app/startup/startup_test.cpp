// Start-up with and without an open account set, the main panel's load step, and shutdown storing the
// floating window's place.

#include <gtest/gtest.h>

#include "accountset/windows/welcome_form9002.h"
#include "app/floating/floating_window_form9001.h"
#include "app/program_windows.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;
using spreadsheet::SheetVisibility;
using testing::AccountSetLayout;
using testing::addAccountSet;

// The real floating window; a plain widget for the panel, whose own tests live beside it.
class StandInWindows : public ProgramWindows {
  public:
    QWidget& mainPanel() override { return panel; }
    // A counter is enough to show that the panel's load step ran, even when the panel itself is
    // never shown.
    void layOutVouchersTab() override { ++vouchersTabLayouts; }
    void rememberPanelTop(int topTwips) override { panelTop = topTwips; }
    Form9001& floatingWindow() override { return floating; }
    QWidget& welcomeWindow() override { return welcome; }

    QWidget panel;
    Form9001 floating;
    QWidget welcome;
    int vouchersTabLayouts = 0;
    // Minus one stands for "not reported yet", so a test can tell whether start-up passed on the
    // panel's position.
    int panelTop = -1;
};

class StartupTest : public ::testing::Test {
  protected:
    // The application is registered first because start-up looks for the account set through the
    // session. The caption is preset so that a test can see whether it was replaced.
    StartupTest() {
        testing::registerSpreadsheet(session, application);
        windows.panel.setWindowTitle(DefaultPanelCaption);
    }

    // The dates lie in voucher rows 3 and 4, which makes 4 the last voucher row and gives the
    // ledger years 2023 to 2024 when the info sheet sets none. The three template sheets start out
    // visible, so that hiding them can be seen.
    static AccountSetLayout accountSet() {
        AccountSetLayout layout;
        layout.dates[3] = testing::dateCell(2023, 1, 5);
        layout.dates[4] = testing::dateCell(2024, 8, 9);
        layout.otherSheets = {{QStringLiteral("科目设置表模板01"), SheetVisibility::Visible},
                              {QStringLiteral("科目设置表模板10"), SheetVisibility::Visible},
                              {QStringLiteral("科目设置表模板20"), SheetVisibility::Visible}};
        return layout;
    }

    // The workbook is passed in because a test may have several account sets open at once.
    CellValue info(spreadsheet::Workbook& workbook, const QString& cell) {
        return workbook.sheetNamed(QStringLiteral("账套基础信息表")).range(cell).value();
    }

    embedded::EmbeddedApplication application;
    Session session;
    StandInWindows windows;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

// The cases build on each other: workbooks from earlier passes stay open, and start-up must still
// find no account set among them. The sheet name has to match exactly, so "凭证表 " with its trailing
// blank does not count as the voucher sheet.
TEST_F(StartupTest, WithoutAnAccountSetTheWelcomeWindowTakesOver) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no workbook open", [] {}},
        {"only a workbook without the voucher sheet",
         [this] {
             AccountSetLayout layout;
             layout.withVoucherSheet = false;
             addAccountSet(application, layout);
         }},
        {"a voucher sheet named with a trailing blank",
         [this] {
             addAccountSet(application, {})
                 .sheetNamed(QStringLiteral("凭证表"))
                 .setName(QStringLiteral("凭证表 "));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(runStartup(session, windows), StartupPath::Welcome);
        EXPECT_TRUE(windows.welcome.isVisible());
        EXPECT_FALSE(windows.panel.isVisible());
        EXPECT_FALSE(windows.floating.isVisible());
        // The panel was loaded behind the welcome window, silently.
        EXPECT_GT(windows.vouchersTabLayouts, 0);
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(session.binding.accountWorkbook, nullptr);
        // Hidden again so that the next pass proves a new showing and doesn't see the one left
        // from this pass.
        windows.welcome.hide();
    }
}

TEST_F(StartupTest, WithAnAccountSetTheMainPanelAndFloatingWindowComeUpBoundToIt) {
    AccountSetLayout layout = accountSet();
    layout.infoCells[QStringLiteral("C91")] = CellValue::text(QStringLiteral("澜禾商贸 记账"));
    // The start year 2022 differs from the first voucher's year, 2023, so the check below can tell
    // which source was used.
    layout.infoCells[QStringLiteral("C33")] = CellValue::number(2022);
    layout.infoCells[QStringLiteral("C34")] = CellValue::number(2024);
    // Text in C4 of the voucher sheet counts as vouchers having begun. C41 of the info sheet is
    // empty in this layout, so start-up has to set it to 1.
    layout.voucherCells[QStringLiteral("C4")] = CellValue::text(QStringLiteral("收到货款"));
    spreadsheet::Workbook& workbook = addAccountSet(application, layout);

    EXPECT_EQ(runStartup(session, windows), StartupPath::MainPanel);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(windows.welcome.isVisible());
    EXPECT_TRUE(windows.floating.isVisible());
    EXPECT_TRUE(windows.panel.isVisible());
    EXPECT_EQ(windows.panel.size(), ui::twipsSize(9600, 4800));
    EXPECT_EQ(windows.panel.windowTitle(), QStringLiteral("澜禾商贸 记账"));
    // Only shows that a position was reported; the value itself depends on the screen.
    EXPECT_NE(windows.panelTop, -1);

    EXPECT_EQ(session.binding.accountWorkbook, &workbook);
    EXPECT_EQ(session.binding.voucherLastRow, 4);
    EXPECT_EQ(session.ledgerOptions.years.startYear, 2022);
    EXPECT_EQ(session.ledgerOptions.years.endYear, 2024);
    EXPECT_EQ(info(workbook, QStringLiteral("C41")), CellValue::number(1));

    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("账套基础信息表")).visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("科目设置表模板01")).visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("科目设置表模板10")).visibility(), SheetVisibility::Hidden);
    // Templates 01 and 10 are hidden but 20 stays visible, so the hiding must not take in every
    // sheet whose name begins like a template's.
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("科目设置表模板20")).visibility(), SheetVisibility::Visible);
}

// The second workbook is added later and has no voucher sheet. Start-up must look past it, bind
// the first one and bring that to the front.
TEST_F(StartupTest, FindsTheAccountSetAmongTheOpenWorkbooksAndActivatesIt) {
    spreadsheet::Workbook& accountSetWorkbook = addAccountSet(application, accountSet());
    AccountSetLayout other;
    other.withVoucherSheet = false;
    addAccountSet(application, other);

    EXPECT_EQ(runStartup(session, windows), StartupPath::MainPanel);
    EXPECT_EQ(application.activeWorkbook(), &accountSetWorkbook);
    EXPECT_EQ(session.binding.accountWorkbook, &accountSetWorkbook);
}

// The two years count only as a pair. With C33 empty, the 2030 in C34 is ignored and the vouchers'
// 2023 to 2024 apply, without a message. With C33 at 2021 and an unreadable C34, the 2021 is
// dropped as well and one message names C34. A year stored as text, such as "2022", is accepted.
TEST_F(StartupTest, LedgerYearsFollowTheVouchersUnlessTheInfoSheetSetsReadableOnes) {
    struct Case {
        const char* name;
        CellValue start;
        CellValue end;
        int expectedStart;
        int expectedEnd;
        QString namedInMessage;  // empty: no message
    };
    const std::vector<Case> cases = {
        {"C33 empty", CellValue(), CellValue::number(2030), 2023, 2024, {}},
        {"C33 and C34 set", CellValue::number(2021), CellValue::text(QStringLiteral("2022")), 2021, 2022, {}},
        {"C33 not a year", CellValue::text(QStringLiteral("去年")), CellValue(), 2023, 2024,
         QStringLiteral("C33")},
        {"C34 not a year", CellValue::number(2021), CellValue::text(QStringLiteral("今年")), 2023, 2024,
         QStringLiteral("C34")},
    };
    // Each pass adds another account set to the same application, and the expected years hold only
    // if start-up binds the newest one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        AccountSetLayout layout = accountSet();
        layout.infoCells[QStringLiteral("C33")] = c.start;
        layout.infoCells[QStringLiteral("C34")] = c.end;
        addAccountSet(application, layout);
        ASSERT_EQ(runStartup(session, windows), StartupPath::MainPanel);
        EXPECT_EQ(session.ledgerOptions.years.startYear, c.expectedStart);
        EXPECT_EQ(session.ledgerOptions.years.endYear, c.expectedEnd);
        if (c.namedInMessage.isEmpty()) {
            EXPECT_TRUE(messages.texts().isEmpty());
        } else {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.texts().front().contains(c.namedInMessage));
        }
    }
}

// With C4 empty nothing is written. A C41 holding the text "1" already counts as marked and must
// remain text, since a needless write would turn it into the number 1. A zero counts as unmarked
// and becomes 1.
TEST_F(StartupTest, VouchersStartedFlagIsWrittenOnlyWhenVouchersBeganAndNotYetMarked) {
    struct Case {
        CellValue c4;
        CellValue c41;
        CellValue expected;
    };
    for (const Case& c :
         {Case{CellValue(), CellValue(), CellValue()},
          Case{CellValue::text(QStringLiteral("摘要")), CellValue::text(QStringLiteral("1")),
               CellValue::text(QStringLiteral("1"))},
          Case{CellValue::text(QStringLiteral("摘要")), CellValue::number(0), CellValue::number(1)}}) {
        AccountSetLayout layout = accountSet();
        layout.voucherCells[QStringLiteral("C4")] = c.c4;
        layout.infoCells[QStringLiteral("C41")] = c.c41;
        spreadsheet::Workbook& workbook = addAccountSet(application, layout);
        ASSERT_EQ(runStartup(session, windows), StartupPath::MainPanel);
        EXPECT_EQ(info(workbook, QStringLiteral("C41")), c.expected);
    }
}

// This layout leaves C91 unset, so start-up must not replace the caption with an empty text.
TEST_F(StartupTest, AnEmptyCustomTitleKeepsTheDesignCaption) {
    addAccountSet(application, accountSet());
    runStartup(session, windows);
    EXPECT_EQ(windows.panel.windowTitle(), DefaultPanelCaption);
}

TEST_F(StartupTest, ShutdownStoresTheFloatingWindowsPlace) {
    spreadsheet::Workbook& workbook = addAccountSet(application, accountSet());
    ASSERT_EQ(runStartup(session, windows), StartupPath::MainPanel);
    // Left is 4500 and top is 2250; the top goes to C101 and the left to C102.
    windows.floating.move(ui::twips(4500), ui::twips(2250));

    EXPECT_TRUE(storeFloatingWindowPlace(session, windows.floating));
    EXPECT_EQ(info(workbook, QStringLiteral("C101")), CellValue::number(2250));
    EXPECT_EQ(info(workbook, QStringLiteral("C102")), CellValue::number(4500));

    // A workbook closed in the meantime takes nothing, and the program still ends without a fuss.
    workbook.close(false);
    // The function must notice that the workbook is gone and return false, without touching its
    // cells or showing a message that would hold up the program's end.
    EXPECT_FALSE(storeFloatingWindowPlace(session, windows.floating));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// An empty left or a left of 0 counts as not stored and puts the window at the right edge, 19200 -
// 1665 = 17535. Stored values are kept within limits: top -1500 becomes -1200 and left 5 becomes
// 10, while 20000 and 30000 become 12900 and 18820. A top of -500 is within the limits and stays.
// If the top is unreadable, the good left of 6000 is dropped too and both defaults apply.
TEST(FloatingWindowPlaceTest, KeepsTheStoredPlaceOnScreen) {
    const QSize screen(19200, 14400);
    // The window's width in twips, which matters only for the default place at the right edge.
    const int width = 1665;
    struct Case {
        CellValue top;
        CellValue left;
        QPoint expected;  // (left, top) in twips
    };
    const std::vector<Case> cases = {
        {CellValue(), CellValue(), {19200 - width, 5400}},
        {CellValue::number(-1500), CellValue::number(5), {10, -1200}},
        {CellValue::number(-500), CellValue::number(0), {19200 - width, -500}},
        {CellValue::number(20000), CellValue::number(30000), {19200 - 380, 14400 - 1500}},
        {CellValue::number(4000), CellValue::number(6000), {6000, 4000}},
        {CellValue::text(QStringLiteral("上方")), CellValue::number(6000), {19200 - width, 5400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top.asText().toStdString() + " / " + c.left.asText().toStdString());
        EXPECT_EQ(floatingWindowPlace(c.top, c.left, screen, width), c.expected);
    }
}

// The stored place applies when the floating window first loads. Later showings must leave it
// where the user dragged it.
TEST_F(StartupTest, FloatingWindowTakesItsStoredPlaceOnItsFirstLoadOnly) {
    AccountSetLayout layout = accountSet();
    layout.infoCells[QStringLiteral("C101")] = CellValue::number(1500);
    layout.infoCells[QStringLiteral("C102")] = CellValue::number(3000);
    addAccountSet(application, layout);
    ASSERT_EQ(runStartup(session, windows), StartupPath::MainPanel);
    EXPECT_EQ(windows.floating.objectName(), QStringLiteral("Form9001"));
    EXPECT_EQ(windows.floating.topTwips(), 1500);
    EXPECT_EQ(windows.floating.leftTwips(), 3000);

    windows.floating.move(ui::twips(600), ui::twips(900));
    // Shown a second time with 3000 still stored in C102. Reading the cells again would move the
    // window back from 600.
    windows.floating.showFloating(session);
    EXPECT_EQ(windows.floating.leftTwips(), 600);
}

}  // namespace
}  // namespace lanhe
