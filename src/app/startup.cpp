#include "app/startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "app/floating/floating_window_form9001.h"
#include "app/program_windows.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "platform/ui/window_layer.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

// The load step tries each workbook step on its own: a missing sheet or cell skips that step and the
// panel still comes up, because the user may be about to repair exactly that workbook.
template <typename Step>
void optionalStep(Step step) {
    try {
        step();
    } catch (const spreadsheet::SpreadsheetError&) {
        // Skipped deliberately; see above.
    }
}

void applyPanelCaption(QWidget& panel, spreadsheet::Worksheet& infoSheet) {
    const spreadsheet::CellValue title = readInfoCell(infoSheet, workbook::InfoSetting::MainWindowTitle);
    if (!title.isEmpty())
        panel.setWindowTitle(title.asText());
}

void hideIfVisible(spreadsheet::Workbook& workbook, QStringView name) {
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(name.toString());
    if (sheet.visibility() == spreadsheet::SheetVisibility::Visible)
        sheet.setVisibility(spreadsheet::SheetVisibility::Hidden);
}

QString unreadableYearMessage(const spreadsheet::Worksheet& infoSheet, workbook::InfoSetting setting,
                              const spreadsheet::CellValue& cell) {
    return QStringLiteral(
               "提示：工作表“%1”的 %2 单元格“%3”不是有效的年份，明细账的年度范围暂按凭证的年度确定。")
        .arg(infoSheet.name(), spreadsheet::a1(workbook::infoCellAddress(setting)), cell.asText());
}

// C33 and C34 give the ledger years; an empty C33 leaves them to the voucher years, and so does a year
// that cannot be read, after telling the user which cell to correct.
void takeLedgerYears(Session& session, spreadsheet::Worksheet& infoSheet) {
    LedgerOptions& ledger = session.ledgerOptions;
    ledger.years.startYear = session.binding.firstVoucherYear;
    ledger.years.endYear = session.binding.lastVoucherYear;

    const spreadsheet::CellValue startCell = readInfoCell(infoSheet, workbook::InfoSetting::LedgerStartYear);
    if (startCell.isEmpty())
        return;
    const spreadsheet::CellValue endCell = readInfoCell(infoSheet, workbook::InfoSetting::LedgerEndYear);
    const std::optional<int> start = workbook::ledgerYearFromCell(startCell);
    if (!start) {
        ui::MessageBox(unreadableYearMessage(infoSheet, workbook::InfoSetting::LedgerStartYear, startCell));
        return;
    }
    const std::optional<int> end = endCell.isEmpty() ? std::optional<int>(session.binding.lastVoucherYear)
                                                     : workbook::ledgerYearFromCell(endCell);
    if (!end) {
        ui::MessageBox(unreadableYearMessage(infoSheet, workbook::InfoSetting::LedgerEndYear, endCell));
        return;
    }
    ledger.years.startYear = *start;
    ledger.years.endYear = *end;
}

// C41 remembers that vouchers have begun (C4 of the voucher sheet holds a summary); written once only.
void markVouchersStarted(spreadsheet::Workbook& workbook, spreadsheet::Worksheet& infoSheet) {
    spreadsheet::Worksheet& voucherSheet = workbook.sheetNamed(workbook::VoucherSheet.toString());
    if (voucherSheet.range(QStringLiteral("C4")).value().isEmpty())
        return;
    if (workbook::infoFlagFromCell(readInfoCell(infoSheet, workbook::InfoSetting::VouchersStartedFlag)))
        return;
    writeInfoCell(infoSheet, workbook::InfoSetting::VouchersStartedFlag, spreadsheet::CellValue::number(1));
}

// At the top right of the screen, beside the account set's sheets that take the rest of it, so the panel
// never covers the rows being typed.
void placeBesideTheSheets(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    window.move(area.right() + 1 - window.frameGeometry().width(), area.top());
}

}  // namespace

bool activateAccountSetWorkbook(Session& session) {
    spreadsheet::Application* application = runningSpreadsheet(session);
    if (application == nullptr)
        return false;
    try {
        if (application->workbookCount() == 0)
            return false;
        spreadsheet::Workbook* active = application->activeWorkbook();
        if (active != nullptr && isAccountSetWorkbook(*active))
            return true;
        for (spreadsheet::Workbook* workbook : application->workbooks()) {
            if (isAccountSetWorkbook(*workbook)) {
                workbook->activate();
                return true;
            }
        }
    } catch (const spreadsheet::SpreadsheetError&) {
        // A spreadsheet that cannot list its workbooks has no account set to offer: the welcome window
        // lets the user open one.
    }
    return false;
}

StartupPath runStartup(Session& session, ProgramWindows& windows) {
    if (!activateAccountSetWorkbook(session)) {
        windows.welcomeWindow().show();
        // The panel is loaded behind the welcome window so that opening an account set only shows it.
        loadMainPanel(session, windows);
        windows.mainPanel().hide();
        return StartupPath::Welcome;
    }

    loadMainPanel(session, windows);
    {
        OperationFrame frame(session, {.bind = false});
        if (frame.ready()) {
            spreadsheet::Workbook& workbook = frame.workbook();
            optionalStep([&] {
                spreadsheet::Worksheet& infoSheet = workbook.sheetNamed(workbook::InfoSheet.toString());
                takeLedgerYears(session, infoSheet);
                markVouchersStarted(workbook, infoSheet);
            });
        }
    }
    windows.floatingWindow().showFloating(session);
    windows.mainPanel().show();
    return StartupPath::MainPanel;
}

void loadMainPanel(Session& session, ProgramWindows& windows) {
    QWidget& panel = windows.mainPanel();
    windows.rememberPanelTop(ui::toTwips(panel.y()));
    ui::SetFormTopmost(&panel, -1);
    panel.resize(ui::twipsSize(PanelWidthTwips, PanelHeightTwips));
    windows.layOutVouchersTab();
    {
        // Binding here is silent when there is no account set (the welcome path); data it cannot read is
        // reported by the frame with the sheet, row and cell.
        OperationFrame frame(session);
        if (frame.ready()) {
            spreadsheet::Workbook& workbook = frame.workbook();
            optionalStep(
                [&] { applyPanelCaption(panel, workbook.sheetNamed(workbook::InfoSheet.toString())); });
            optionalStep([&] { hideIfVisible(workbook, workbook::InfoSheet); });
            optionalStep([&] {
                hideIfVisible(workbook,
                              workbook::chartTemplateSheet(workbook::StandardCode::SmallEnterprise));
            });
            optionalStep([&] {
                hideIfVisible(workbook, workbook::chartTemplateSheet(workbook::StandardCode::NonProfit));
            });
        }
    }
    placeBesideTheSheets(panel);
}

}  // namespace lanhe
