// The main panel's small commands on a workbook built in code: the voucher search on the sheet, the
// report-sheet links, every launcher with its stub and its failure, the web links, the options macro, the
// version box and the ledger builder's stub.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <vector>

#include "app/commands/scripted_application.h"
#include "app/commands/url_recorder.h"
#include "app/panel/panel_commands.h"
#include "app/panel/panel_fixture.h"
#include "app/panel/panel_label.h"
#include "app/panel/voucher_search.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace lanhe {
namespace {

using panel_testing::PanelTest;
using spreadsheet::CellValue;
using spreadsheet::SheetVisibility;

class PanelCommandsTest : public PanelTest {
  protected:
    PanelCommandsTest() {
        application.setBringToFrontHandler([this] { ++broughtToFront; });
    }

    QString selectedCell() const {
        const std::optional<spreadsheet::Range> selection = application.selection();
        return selection ? selection->addressWithSheet() : QString();
    }

    int broughtToFront = 0;
};

TEST_F(PanelCommandsTest, TheSearchWalksThroughTheVoucherSheetFromTheSelection) {
    spreadsheet::Workbook& workbook = openAccountSet({.otherSheets = {QStringLiteral("科目设置表")}});
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(QStringLiteral("凭证表"));
    vouchers.range(QStringLiteral("E5")).setValue(QStringLiteral("销售收入"));
    vouchers.range(QStringLiteral("C9")).setValue(QStringLiteral("其他收入"));
    vouchers.range(QStringLiteral("A4")).setValue(QStringLiteral("收入调整"));
    vouchers.range(QStringLiteral("K12")).setValue(100);
    vouchers.range(QStringLiteral("C5")).select();
    workbook.sheetNamed(QStringLiteral("科目设置表")).activate();

    panel().Text6->setText(QStringLiteral("收入"));
    for (const char* expected : {"凭证表!$E$5", "凭证表!$C$9", "凭证表!$A$4", "凭证表!$E$5"}) {
        panel().Label78_Click();
        EXPECT_EQ(selectedCell(), QString::fromUtf8(expected));
    }
    EXPECT_EQ(broughtToFront, 4);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(PanelCommandsTest, SearchesThatFindNothingOrCannotRunSaySoWithoutStopping) {
    spreadsheet::Workbook& workbook = openAccountSet({});
    workbook.sheetNamed(QStringLiteral("凭证表"))
        .range(QStringLiteral("B7"))
        .setValue(QStringLiteral("[收入]"));
    workbook.sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("A3")).select();

    struct Case {
        const char* search;
        QStringList messages;
        const char* selected;
        int broughtToFront;
    };
    const std::vector<Case> cases = {
        {"", {}, "凭证表!$A$3", 0},
        {"支出", {NoSearchResultMessage}, "凭证表!$A$3", 1},
        {"[",
         {QStringLiteral("提示：搜索内容“[”中的“[”缺少对应的“]”，请修改后重新搜索。")},
         "凭证表!$A$3",
         0},
        {"[[]收入]", {}, "凭证表!$B$7", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        messages.clear();
        broughtToFront = 0;
        panel().Text6->setText(QString::fromUtf8(c.search));
        panel().Label78_Click();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(selectedCell(), QString::fromUtf8(c.selected));
        EXPECT_EQ(broughtToFront, c.broughtToFront);
    }

    // Without an account set the search says what is missing.
    workbook.close(false);
    messages.clear();
    panel().Text6->setText(QStringLiteral("收入"));
    panel().Label78_Click();
    EXPECT_EQ(messages.texts(), QStringList{MissingWorkbookMessage});
}

TEST_F(PanelCommandsTest, SheetLinksBringTheirReportForwardOrLeaveEverythingAsItWas) {
    spreadsheet::Workbook& workbook =
        openAccountSet({.otherSheets = {QStringLiteral("科目余额表"), QStringLiteral("利润表"),
                                        QStringLiteral("资产负债表")}});
    workbook.sheetNamed(QStringLiteral("科目余额表")).setVisibility(SheetVisibility::Hidden);
    workbook.sheetNamed(QStringLiteral("资产负债表")).setVisibility(SheetVisibility::VeryHidden);
    workbook.sheetNamed(QStringLiteral("利润表")).range(QStringLiteral("C8")).select();

    struct Case {
        const char* name;
        void (Form9000::*click)();
        const char* activeAfter;
    };
    const std::vector<Case> cases = {
        {"a hidden trial balance is shown", &Form9000::Label4_Click, "科目余额表"},
        {"the income statement whatever the caption", &Form9000::Label10_Click, "利润表"},
        {"a very hidden balance sheet stays hidden", &Form9000::Label9_Click, "利润表"},
        {"a missing cash-flow statement changes nothing", &Form9000::Label11_Click, "利润表"},
    };
    panel().Label10->setText(QStringLiteral("业务收支表"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (panel().*c.click)();
        EXPECT_EQ(workbook.activeSheet()->name(), QString::fromUtf8(c.activeAfter));
        EXPECT_EQ(selectedCell(), QString::fromUtf8(c.activeAfter) + QStringLiteral("!$A$1"));
    }
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("科目余额表")).visibility(), SheetVisibility::Visible);
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("资产负债表")).visibility(), SheetVisibility::VeryHidden);
    EXPECT_TRUE(messages.texts().isEmpty());
}

struct Launcher {
    const char* name;
    void (Form9000::*click)();
    PanelAction window;
    bool panelStays;
};

const std::vector<Launcher>& launchers() {
    static const std::vector<Launcher> all = {
        {"Label5", &Form9000::Label5_Click, PanelAction::SettingsHub, false},
        {"Command5", &Form9000::Command5_Click, PanelAction::SettingsHub, false},
        {"Label42", &Form9000::Label42_Click, PanelAction::AccountPicker, false},
        {"Label53", &Form9000::Label53_Click, PanelAction::CarryForward, false},
        {"Label58", &Form9000::Label58_Click, PanelAction::CheckAndRepair, false},
        {"Label77", &Form9000::Label77_Click, PanelAction::ImportFromOtherProgram, false},
        {"Label81", &Form9000::Label81_Click, PanelAction::CloudServiceAdvert, false},
        {"Label82", &Form9000::Label82_Click, PanelAction::VoucherList, true},
        {"Label60", &Form9000::Label60_Click, PanelAction::ServicePage, false},
        {"Label62", &Form9000::Label62_Click, PanelAction::AuditServicePage, false},
        {"Image6", &Form9000::Image6_Click, PanelAction::CloudServicePictureAdvert, false},
        {"Label57", &Form9000::Label57_Click, PanelAction::DepreciationVoucher, false},
        {"Command15", &Form9000::Command15_Click, PanelAction::ReportExport, false},
        {"Command17", &Form9000::Command17_Click, PanelAction::FinancialIndicators, false},
        {"Label70", &Form9000::Label70_Click, PanelAction::ControlInstaller, false},
        {"Label75", &Form9000::Label75_Click, PanelAction::FirstUseGuide, false},
        {"Image2", &Form9000::Image2_Click, PanelAction::FloatingWindow, false},
    };
    return all;
}

TEST_F(PanelCommandsTest, EveryLauncherOpensItsWindowOrItsStub) {
    int floatingShown = 0;
    for (const Launcher& launcher : launchers()) {
        SCOPED_TRACE(launcher.name);
        actions = PanelActions();
        if (launcher.window != PanelAction::FloatingWindow)
            actions.provide(PanelAction::FloatingWindow, [&floatingShown] { ++floatingShown; });
        panel().show();
        messages.clear();

        (panel().*launcher.click)();
        EXPECT_EQ(messages.texts(), QStringList{notYetAvailableMessage(actionTitle(launcher.window))});
        EXPECT_TRUE(panel().isVisible());

        int opened = 0;
        actions.provide(launcher.window, [&opened] { ++opened; });
        (panel().*launcher.click)();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(panel().isVisible(), launcher.panelStays);
        EXPECT_EQ(messages.texts().size(), 1);
    }
    // The audit page leaves the floating window to bring the panel back.
    EXPECT_EQ(floatingShown, 1);
}

TEST_F(PanelCommandsTest, AWindowThatCannotBeCreatedShowsTheRealErrorAndThePanelStays) {
    for (const Launcher& launcher : launchers()) {
        SCOPED_TRACE(launcher.name);
        actions = PanelActions();
        actions.provide(launcher.window,
                        [] { throw spreadsheet::SpreadsheetError(QStringLiteral("表格控件缺失")); });
        panel().show();
        messages.clear();
        (panel().*launcher.click)();
        EXPECT_EQ(messages.texts(),
                  QStringList{windowFailedMessage(launcher.window, QStringLiteral("表格控件缺失"))});
        EXPECT_TRUE(panel().isVisible());
    }
}

TEST_F(PanelCommandsTest, WebLinksOpenOnlyConfiguredWebAddressesInTheBrowser) {
    commands_testing::BrowserRecorder browser;
    int floatingShown = 0;
    actions.provide(PanelAction::FloatingWindow, [&floatingShown] { ++floatingShown; });
    ASSERT_TRUE(settings().setHomePageAddress(QStringLiteral("https://lanhe.example.cn/")));
    ASSERT_TRUE(settings().setUserGroupAddress(QStringLiteral("https://lanhe.example.cn/qun")));
    ASSERT_TRUE(settings().setTutorialArchiveAddress(QStringLiteral("file:///etc/passwd")));
    ASSERT_TRUE(settings().setDemoVideoAddress(QString()));

    panel().show();
    panel().Image1_Click();
    panel().Label43_Click();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(floatingShown, 1);
    EXPECT_EQ(browser.opened(), QList<QUrl>({QUrl(QStringLiteral("https://lanhe.example.cn/")),
                                             QUrl(QStringLiteral("https://lanhe.example.cn/qun"))}));
    EXPECT_TRUE(messages.texts().isEmpty());

    // An address that is no web address, or none at all, is a message and the panel stays.
    panel().show();
    panel().Label63_Click();
    panel().Label74_Click();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(browser.opened().size(), 2);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(messages.texts()[1], QStringLiteral("提示：本机尚未设置功能演示视频网址。"));
}

TEST_F(PanelCommandsTest, TheOptionsMacroRunsInTheWorkbookOrSaysWhyNot) {
    openAccountSet({});
    commands_testing::ScriptedMacroApplication scripted(application);
    session.binding.spreadsheetApp = &scripted;
    struct Case {
        const char* caption;
        spreadsheet::MacroResult::Status answer;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"WPS 表格",
         spreadsheet::MacroResult::Status::Failed,
         {macrosNotEnabledMessage(QStringLiteral("WPS"))}},
        {"wps 表格", spreadsheet::MacroResult::Status::Failed, {macrosNotEnabledMessage(QString())}},
        {"LibreOffice Calc",
         spreadsheet::MacroResult::Status::NotAvailable,
         {macrosNotAvailableMessage(QStringLiteral("gengduoxuanxiang"))}},
        {"LibreOffice Calc", spreadsheet::MacroResult::Status::Ran, {}},
    };
    EXPECT_NE(macrosNotEnabledMessage(QStringLiteral("WPS")), macrosNotEnabledMessage(QString()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        scripted.setCaption(QString::fromUtf8(c.caption));
        scripted.answer = c.answer;
        messages.clear();
        panel().showNormal();
        panel().Label80_Click();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_TRUE(panel().isMinimized());
    }
    EXPECT_EQ(scripted.macrosRun, QStringList(4, QStringLiteral("gengduoxuanxiang")));
}

TEST_F(PanelCommandsTest, TheVersionBoxShowsTheSpreadsheetsVersion) {
    panel().Command21_Click();
    openAccountSet({});
    panel().Command21_Click();
    EXPECT_EQ(messages.texts(), QStringList({MissingWorkbookMessage, QStringLiteral("16.0")}));
}

TEST_F(PanelCommandsTest, TheLedgerBuilderUsesUpAHotkeyRequestEvenAsAStub) {
    HotkeyLedger request;
    request.accountText = QStringLiteral("1001 库存现金");
    request.accountCode = QStringLiteral("1001");
    panel().hotkeyLedger = request;
    panel().List1_Click();
    EXPECT_EQ(messages.texts(), QStringList{notYetAvailableMessage(QStringLiteral("明细账"))});
    EXPECT_FALSE(panel().hotkeyLedger.has_value());

    std::optional<HotkeyLedger> seen;
    actions.provide(PanelAction::LedgerBuilder, [this, &seen] { seen = panel().hotkeyLedger; });
    panel().hotkeyLedger = request;
    panel().List1_Click();
    EXPECT_EQ(seen, request);
    EXPECT_FALSE(panel().hotkeyLedger.has_value());
}

// The earlier and the backup builder are public operations of the panel with their own runs.
TEST_F(PanelCommandsTest, EarlierAndBackupBuildersRunTheirOwnActions) {
    std::vector<PanelAction> ran;
    for (const PanelAction action :
         {PanelAction::LedgerBuilder, PanelAction::EarlierLedgerBuilder, PanelAction::BackupLedgerBuilder})
        actions.provide(action, [&ran, action] { ran.push_back(action); });
    HotkeyLedger request;
    request.accountText = QStringLiteral("1001 库存现金");
    panel().hotkeyLedger = request;
    panel().sanlanzhang();
    EXPECT_FALSE(panel().hotkeyLedger.has_value());
    panel().List1Clickbeifen();
    EXPECT_EQ(
        ran, (std::vector<PanelAction>{PanelAction::EarlierLedgerBuilder, PanelAction::BackupLedgerBuilder}));
}

}  // namespace
}  // namespace lanhe
