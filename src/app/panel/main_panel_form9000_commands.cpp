// The panel's small commands: its entries into the windows and operations of other subsystems, the web
// links, the links that bring a report sheet to the front, the workbook's options macro and the voucher
// search. A window that is not built yet says so in one message; one that cannot be created says why; the
// panel makes way only for a window that really opened.

#include <QLineEdit>
#include <QScopeGuard>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/voucher_search.h"
#include "app/panel/voucher_search_pattern.h"
#include "ledgers/windows/aux_item_picker_form9410.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

// The workbook macro behind "8、凭证表选项".
const QString VoucherSheetOptionsMacro = QStringLiteral("gengduoxuanxiang");

}  // namespace

bool Form9000::launch(PanelAction action, LaunchOrder order) {
    return launchWindow(actions_, action, *this, order);
}

void Form9000::foldAwayBehindFloatingWindow() {
    launch(PanelAction::FloatingWindow, LaunchOrder::HideThenOpen);
}

void Form9000::runLedgerBuilder(PanelAction builder) {
    const auto requestUsedUp = qScopeGuard([this] { hotkeyLedger.reset(); });
    try {
        actions_.run(builder);
    } catch (const AuxItemPickCancelled&) {
        // The user closed the item picker without a choice: the run ends before any sheet is written.
    }
}

void Form9000::List1_Click() {
    runLedgerBuilder(PanelAction::LedgerBuilder);
}

void Form9000::sanlanzhang() {
    runLedgerBuilder(PanelAction::EarlierLedgerBuilder);
}

void Form9000::List1Clickbeifen() {
    runLedgerBuilder(PanelAction::BackupLedgerBuilder);
}

void Form9000::Command21_Click() {
    spreadsheet::Application* application = session_.binding.spreadsheetApp;
    if (application == nullptr) {
        ui::MessageBox(MissingWorkbookMessage);
        return;
    }
    ui::MessageBox(application->version());
}

// Vouchers tab.
void Form9000::Label5_Click() {
    launch(PanelAction::SettingsHub, LaunchOrder::OpenThenHide);
}
void Form9000::Label41_Click() {
    actions_.run(PanelAction::PrintPreviewVouchers);
}
void Form9000::Label42_Click() {
    launch(PanelAction::AccountPicker, LaunchOrder::OpenThenHide);
}
void Form9000::Label1_Click() {
    launch(PanelAction::AccountBrowser, LaunchOrder::OpenThenHide);
}
void Form9000::Label53_Click() {
    launch(PanelAction::CarryForward, LaunchOrder::OpenThenHide);
}
void Form9000::Label58_Click() {
    launch(PanelAction::CheckAndRepair, LaunchOrder::HideThenOpen);
}
void Form9000::Label71_Click() {
    actions_.run(PanelAction::PrintVouchers);
}
void Form9000::Label77_Click() {
    launch(PanelAction::ImportFromOtherProgram, LaunchOrder::HideThenOpen);
}
// The advert minimises and shows the panel itself as it loads, so the panel hides first.
void Form9000::Label81_Click() {
    launch(PanelAction::CloudServiceAdvert, LaunchOrder::HideThenOpen);
}
// The voucher list opens beside the panel.
void Form9000::Label82_Click() {
    launch(PanelAction::VoucherList, LaunchOrder::StayOpen);
}
void Form9000::Label60_Click() {
    launch(PanelAction::ServicePage, LaunchOrder::OpenThenHide);
}
void Form9000::Label62_Click() {
    if (launch(PanelAction::AuditServicePage, LaunchOrder::HideThenOpen))
        actions_.run(PanelAction::FloatingWindow);
}
void Form9000::Label63_Click() {
    if (openConfiguredAddress(settings_.tutorialArchiveAddress(), QStringLiteral("Word版使用教程下载")))
        foldAwayBehindFloatingWindow();
}
void Form9000::Image6_Click() {
    launch(PanelAction::CloudServicePictureAdvert, LaunchOrder::HideThenOpen);
}

void Form9000::Label80_Click() {
    showMinimized();
    spreadsheet::Application* application = session_.binding.spreadsheetApp;
    if (application == nullptr) {
        ui::MessageBox(MissingWorkbookMessage);
        return;
    }
    runWorkbookMacro(*application, VoucherSheetOptionsMacro);
}

// Goes on from the selected cell of "凭证表" to the next cell that holds the text, so clicking again with
// the same text walks through the matches.
void Form9000::Label78_Click() {
    const QString searchText = Text6->text();
    if (searchText.isEmpty())
        return;
    std::variant<VoucherSearchPattern, QString> pattern = VoucherSearchPattern::parse(searchText);
    if (const QString* message = std::get_if<QString>(&pattern)) {
        ui::MessageBox(*message);
        return;
    }

    spreadsheet::Application* application = nullptr;
    {
        OperationFrame frame(session_, {.bind = false, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        application = &frame.application();
        try {
            spreadsheet::Worksheet& sheet = frame.workbook().sheetNamed(workbook::VoucherSheet.toString());
            sheet.activate();
            const std::optional<spreadsheet::Range> selection = application->selection();
            const SheetCell selected =
                selection ? SheetCell{selection->row(), selection->column()} : SheetCell{1, 1};
            const int usedRows = sheet.usedRange().lastRow();
            const spreadsheet::CellBlock cells =
                sheet.range(spreadsheet::RangeAddress{1, 1, usedRows, VoucherSearchColumns}).values();
            const std::optional<SheetCell> match =
                nextVoucherMatch(cells, selected, std::get<VoucherSearchPattern>(pattern), QLocale::system());
            if (match)
                sheet.cell(match->row, match->column).select();
            else
                ui::MessageBox(NoSearchResultMessage);
        } catch (const spreadsheet::SpreadsheetError& error) {
            frame.fail();
            ui::MessageBox(error.message());
        }
    }
    application->bringToFront();
}

// Fixed-asset tab.
void Form9000::Label55_Click() {
    actions_.run(PanelAction::InsertFixedAssetRows);
}
void Form9000::Label56_Click() {
    actions_.run(PanelAction::DeleteFixedAssetRows);
}
void Form9000::Label57_Click() {
    launch(PanelAction::DepreciationVoucher, LaunchOrder::OpenThenHide);
}

// Reports tab.
void Form9000::Command15_Click() {
    launch(PanelAction::ReportExport, LaunchOrder::OpenThenHide);
}
void Form9000::Command17_Click() {
    launch(PanelAction::FinancialIndicators, LaunchOrder::HideThenOpen);
}
// The links go to their sheets by these fixed names, whatever caption the standard gives the label.
void Form9000::Label4_Click() {
    goToReportSheet(session_, workbook::TrialBalanceSheet);
}
void Form9000::Label9_Click() {
    goToReportSheet(session_, workbook::BalanceSheetReport);
}
void Form9000::Label10_Click() {
    goToReportSheet(session_, workbook::IncomeStatementSheet);
}
void Form9000::Label11_Click() {
    goToReportSheet(session_, workbook::CashFlowSheet);
}

// Help tab and the corner picture.
void Form9000::Label43_Click() {
    if (openConfiguredAddress(settings_.userGroupAddress(), QStringLiteral("用户交流群")))
        foldAwayBehindFloatingWindow();
}
void Form9000::Image1_Click() {
    openConfiguredAddress(settings_.homePageAddress(), QStringLiteral("澜禾软件"));
}
void Form9000::Image2_Click() {
    foldAwayBehindFloatingWindow();
}

// Books tab.
void Form9000::Label70_Click() {
    launch(PanelAction::ControlInstaller, LaunchOrder::HideThenOpen);
}
void Form9000::Label74_Click() {
    openConfiguredAddress(settings_.demoVideoAddress(), QStringLiteral("功能演示视频"));
}

}  // namespace lanhe
