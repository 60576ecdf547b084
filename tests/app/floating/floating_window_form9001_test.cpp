// The floating window: its place from the information sheet, the panel toggle, dragging, and the ledger
// hotkeys on a trial-balance sheet of a workbook built in code.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

#include "app/floating/floating_window_form9001.h"
#include "ledger_requests.h"
#include "platform/os/process_list.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;
using workbook::LedgerFormat;

using testing::ledgerFor;
using testing::withItem;

TEST(FloatingPlaceTest, StoredPlacesAreClampedToTheScreen) {
    const QSize screen(19200, 14400);  // 1280 x 960 pixels
    const int width = 1665;
    const int right = 19200 - width;
    struct Case {
        const char* name;
        CellValue top, left;
        QPoint expected;  // (left, top)
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, {}, {right, 5400}},
        {"zeros count as nothing", CellValue::number(0), CellValue::number(0), {right, 5400}},
        {"far above the top", CellValue::number(-1500), CellValue::number(4000), {4000, -1200}},
        {"partly above the top", CellValue::number(-500), CellValue::number(4000), {4000, -500}},
        {"just at the top limit", CellValue::number(-1200), CellValue::number(4000), {4000, -1200}},
        {"below the bottom", CellValue::number(14000), CellValue::number(4000), {4000, 12900}},
        {"at the bottom limit", CellValue::number(12900), CellValue::number(4000), {4000, 12900}},
        {"left of the edge", CellValue::number(2000), CellValue::number(5), {10, 2000}},
        {"left 0 is flush right", CellValue::number(2000), CellValue::number(0), {right, 2000}},
        {"beyond the right edge", CellValue::number(2000), CellValue::number(30000), {18820, 2000}},
        {"a text number", CellValue::text("2500"), CellValue::text("600"), {600, 2500}},
        {"no number", CellValue::text("顶部"), CellValue::number(600), {right, 5400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(floatingWindowPlace(c.top, c.left, screen, width), c.expected);
    }
}

// The window with a plain widget for the main panel and the ledger builder recorded.
class FloatingWindowTest : public ::testing::Test {
  protected:
    FloatingWindowTest() {
        testing::registerSpreadsheet(session, application);
        floating.setLinks({
            .mainPanel = [this]() -> QWidget& { return panel; },
            .accountListCount = [this] { return accountListCount; },
            .openLedger = [this](const HotkeyLedger& ledger) { ledgers.push_back(ledger); },
            .findProcess = {},
        });
    }

    // An account set with a trial-balance sheet in front whose hotkey cells are given.
    spreadsheet::Workbook& openTrialBalance(const QString& sheetName, CellValue k1, CellValue l1 = {},
                                            CellValue m1 = {}) {
        testing::AccountSetLayout layout;
        layout.dates[3] = testing::dateCell(2021, 3, 1);
        layout.dates[4] = testing::dateCell(2023, 11, 30);
        layout.infoCells[QStringLiteral("C33")] = CellValue::number(2022);
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible},
                              {sheetName, spreadsheet::SheetVisibility::Visible}};
        spreadsheet::Workbook& workbook = testing::addAccountSet(application, layout);
        spreadsheet::Worksheet& chart = workbook.sheetNamed(QStringLiteral("科目设置表"));
        chart.range(QStringLiteral("A3")).setValue(1403);
        chart.range(QStringLiteral("K3")).setValue(QStringLiteral("是"));
        chart.range(QStringLiteral("A4")).setValue(1122);
        spreadsheet::Worksheet& trialBalance = workbook.sheetNamed(sheetName);
        trialBalance.range(QStringLiteral("K1")).setValue(k1);
        trialBalance.range(QStringLiteral("L1")).setValue(l1);
        trialBalance.range(QStringLiteral("M1")).setValue(m1);
        EXPECT_TRUE(AttachWorkbook(session).bound());
        trialBalance.activate();
        floating.Form_Load(session);
        return workbook;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&floating, &event);
    }

    embedded::EmbeddedApplication application;
    Session session;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    QWidget panel;
    int accountListCount = 0;
    std::vector<HotkeyLedger> ledgers;
    Form9001 floating;
};

TEST_F(FloatingWindowTest, WithoutAnInformationSheetTheWindowTakesItsDefaultPlace) {
    testing::AccountSetLayout layout;
    layout.withInfoSheet = false;
    testing::addAccountSet(application, layout);
    session.binding.accountWorkbook = application.activeWorkbook();
    floating.Form_Load(session);
    EXPECT_EQ(floating.topTwips(), 5400);
    EXPECT_EQ(floating.leftTwips(), ui::toTwips(floating.screen()->geometry().width() - floating.width()));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FloatingWindowTest, AClickTogglesThePanel) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool visibleAfter;
    };
    const std::vector<Case> cases = {
        {"showing: hidden", [this] { panel.showNormal(); }, false},
        {"hidden: shown", [this] { panel.hide(); }, true},
        {"minimised: restored", [this] { panel.showMinimized(); }, true},
        {"maximised: hidden", [this] { panel.showMaximized(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        floating.Form_Click();
        EXPECT_EQ(panel.isVisible(), c.visibleAfter);
        if (c.visibleAfter) {
            EXPECT_EQ(panel.windowState(), Qt::WindowNoState);
        }
    }
    // After a maximised panel was hidden, the next click shows it in its normal state.
    floating.Form_Click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.windowState(), Qt::WindowNoState);
}

TEST_F(FloatingWindowTest, TheLeftButtonDragsTheWindowAndADragIsNoClick) {
    floating.move(200, 150);
    panel.hide();
    const auto mouse = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, floating.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&floating, &event);
    };
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {30, 25}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {30, 25}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(floating.pos(), QPoint(220, 165));
    EXPECT_FALSE(panel.isVisible());

    // Another button held, or the left one with another: no drag.
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {40, 40}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(floating.pos(), QPoint(220, 165));

    // A press and release in place is a click.
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(FloatingWindowTest, HotkeysOpenTheLedgerOfTheAccountTheTrialBalanceNames) {
    ASSERT_EQ(os::FindProcessId(SecurityTrayProcess), 0) << "this machine runs the security program";
    struct Case {
        const char* name;
        QString sheet;
        CellValue k1, l1, m1;
        int key;
        Qt::KeyboardModifiers modifiers;
        HotkeyLedger expected;
    };
    const std::vector<Case> cases = {
        {"F10 on the monthly trial balance",
         QStringLiteral("科目余额表02"),
         CellValue::text("1403 原材料"),
         {},
         {},
         Qt::Key_F10,
         Qt::NoModifier,
         ledgerFor("1403 原材料", "1403", LedgerFormat::QuantityAmount)},
        {"Ctrl+F7 with an item", QStringLiteral("科目余额表"), CellValue::text("1122 应收账款"),
         CellValue::number(0), CellValue::text("零号客户"), Qt::Key_F7, Qt::ControlModifier,
         withItem(ledgerFor("1122 应收账款", "1122", LedgerFormat::ThreeColumn), "0", "零号客户")},
        {"M on an account the chart lacks",
         QStringLiteral("科目余额表"),
         CellValue::text("2202 应付账款"),
         {},
         {},
         Qt::Key_M,
         Qt::ShiftModifier,
         ledgerFor("2202 应付账款", "2202")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ledgers.clear();
        session.ledgerOptions = {};
        openTrialBalance(c.sheet, c.k1, c.l1, c.m1);
        press(c.key, c.modifiers);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        ASSERT_EQ(ledgers.size(), 1u);
        HotkeyLedger expected = c.expected;
        expected.sourceSheet = c.sheet;  // whose hotkey cells the run clears
        EXPECT_EQ(ledgers.front(), expected);
        // C33 gives the start; C34 is empty, so the range ends with the last voucher's year.
        EXPECT_EQ(session.ledgerOptions.years.startYear, 2022);
        EXPECT_EQ(session.ledgerOptions.years.endYear, 2023);
    }
}

TEST_F(FloatingWindowTest, KeysDoNothingElsewhereAndTheListsYearsStay) {
    openTrialBalance(QStringLiteral("科目余额表"), CellValue::text("1403 原材料"));
    press(Qt::Key_A);
    press(Qt::Key_F9);
    EXPECT_TRUE(ledgers.empty());

    application.activeWorkbook()->sheetNamed(QStringLiteral("凭证表")).activate();
    press(Qt::Key_F10);
    EXPECT_TRUE(ledgers.empty());
    EXPECT_TRUE(messages.texts().isEmpty());

    // Once the books tab filled its list, the years are the list's.
    application.activeWorkbook()->sheetNamed(QStringLiteral("科目余额表")).activate();
    accountListCount = 12;
    session.ledgerOptions.years.startYear = 2020;
    session.ledgerOptions.years.endYear = 2021;
    press(Qt::Key_F10);
    ASSERT_EQ(ledgers.size(), 1u);
    EXPECT_EQ(session.ledgerOptions.years.startYear, 2020);
    EXPECT_EQ(session.ledgerOptions.years.endYear, 2021);
}

TEST_F(FloatingWindowTest, AnEmptyAccountCellIsAMessageNotALedger) {
    openTrialBalance(QStringLiteral("科目余额表"), {});
    press(Qt::Key_F10);
    EXPECT_TRUE(ledgers.empty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QLatin1String("K1")));
}

TEST_F(FloatingWindowTest, OnlyARunningSecurityProgramRefusesAndThenEveryKey) {
    QStringList asked;
    floating.setLinks({
        .mainPanel = [this]() -> QWidget& { return panel; },
        .accountListCount = [] { return 0; },
        .openLedger = [this](const HotkeyLedger& ledger) { ledgers.push_back(ledger); },
        .findProcess = [&asked](const QString& name) -> qint64 {
            asked << name;
            return 4242;
        },
    });
    openTrialBalance(QStringLiteral("科目余额表"), CellValue::text("1403 原材料"));
    press(Qt::Key_A);
    press(Qt::Key_F10);
    EXPECT_TRUE(ledgers.empty());
    EXPECT_EQ(asked, QStringList({QStringLiteral("360tray.exe"), QStringLiteral("360tray.exe")}));
    EXPECT_EQ(messages.texts(), QStringList({SecurityProgramMessage, SecurityProgramMessage}));
}

}  // namespace
}  // namespace lanhe
