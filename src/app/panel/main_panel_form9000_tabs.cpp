// The vouchers, books, fixed-asset and help tabs of the main panel, and the links they carry.

#include <QLineEdit>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_label.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

// The title line of the fixed-asset sheet, in the same form as the title of "凭证表".
QString fixedAssetTitle(const QString& unitName) {
    return QStringLiteral(" 核算单位： ") + unitName;
}

void showSheet(spreadsheet::Worksheet& sheet) {
    if (sheet.visibility() != spreadsheet::SheetVisibility::Visible) {
        sheet.setVisibility(spreadsheet::SheetVisibility::Visible);
    }
}

}  // namespace

void Form9000::Label2_Click() {
    // Balance computations started from here want account rows only, until the reports tab opens again.
    session_.trialBalanceOptions.showAuxDetail = false;
    SwitchPanelTab(PanelTab::Vouchers);

    // The tab binds afresh; without an account set to bind the user hears why, once.
    OperationFrame frame(session_, {.bind = true, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    try {
        frame.workbook().sheetNamed(workbook::VoucherSheet.toString()).activate();
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

// The books tab, Label7_Click, lives with its commands in main_panel_form9000_books.cpp.

void Form9000::Label54_Click() {
    SwitchPanelTab(PanelTab::FixedAssets);

    // The tab works on what the last binding left and shows no message: without a workbook the three
    // entries are all it offers.
    OperationFrame frame(session_, {.bind = false});
    if (!frame.ready())
        return;
    spreadsheet::Workbook& workbook = frame.workbook();

    // Each step on its own: a workbook without a trial balance yet still shows its fixed-asset sheet.
    try {
        if (spreadsheet::Worksheet* trialBalance =
                workbook.findSheet(workbook::TrialBalanceSheet.toString())) {
            showSheet(*trialBalance);
        }
    } catch (const spreadsheet::SpreadsheetError&) {
        // The trial balance only keeps its visibility: nothing the user asked for depends on it.
    }

    spreadsheet::Worksheet* fixedAssets = workbook.findSheet(workbook::FixedAssetSheet.toString());
    if (fixedAssets == nullptr)
        return;
    try {
        showSheet(*fixedAssets);
        fixedAssets->activate();
        const spreadsheet::Range title = fixedAssets->range(QStringLiteral("A2"));
        // A formula there is the sheet's own way of keeping the title, and the sheet is protected: leave it.
        if (title.hasFormula())
            return;
        const QString expected = fixedAssetTitle(session_.binding.currentUnitName);
        if (title.value().asText() != expected)
            title.setValue(expected);
    } catch (const spreadsheet::SpreadsheetError&) {
        // The protected sheet may refuse the title; it keeps what it holds, and the tab stays quiet.
    }
}

void Form9000::Label3_Click() {
    SwitchPanelTab(PanelTab::Help);
    WebBrowser2->setGeometry(ui::twipsRect(3800, 850, 5000, 3050));
}

void Form9000::Label40_Click() {
    WebBrowser2->hide();
    Image1->move(ui::twips(4200, 850));
    Image1->show();
}

void Form9000::Label67_Click() {
    openConfiguredAddress(settings_.homePageAddress(), QStringLiteral("澜禾软件"));
}

}  // namespace lanhe
