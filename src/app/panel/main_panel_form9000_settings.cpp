// The settings tab of the main panel: the unit name and the three signatories of the information sheet,
// and the unit line of the title cells of the sheets that carry it.

#include <QLineEdit>
#include <array>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_label.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

using workbook::InfoSetting;

// The title cells that carry the unit name: each a fixed label followed directly by the name.
struct UnitTitleCell {
    QStringView sheet;
    const char* cell;
    QString label;
};

const std::array<UnitTitleCell, 6>& unitTitleCells() {
    static const std::array<UnitTitleCell, 6> cells = {{
        {workbook::VoucherSheet, "A1", QStringLiteral(" 核算单位： ")},
        {workbook::TrialBalanceSheet, "A3", QStringLiteral("核算单位： ")},
        {workbook::BalanceSheetReport, "A3", QStringLiteral("编制单位： ")},
        {workbook::IncomeStatementSheet, "A3", QStringLiteral(" 编制单位： ")},
        {workbook::CashFlowSheet, "A3", QStringLiteral(" 编制单位： ")},
        {workbook::LedgerSheet, "A2", QStringLiteral("核算单位： ")},
    }};
    return cells;
}

constexpr std::array<InfoSetting, 4> IdentitySettings = {InfoSetting::UnitName, InfoSetting::EnterpriseHead,
                                                         InfoSetting::AccountingHead,
                                                         InfoSetting::ReportPreparer};

}  // namespace

void Form9000::Label8_Click() {
    SwitchPanelTab(PanelTab::Settings);

    // The tab works on what the last binding left; without a workbook the boxes keep what they showed.
    OperationFrame frame(session_, {.bind = false});
    if (!frame.ready())
        return;
    spreadsheet::Workbook& workbook = frame.workbook();

    const std::array<QLineEdit*, 4> boxes = {Text1, Text2, Text3, Text4};
    try {
        spreadsheet::Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
        std::array<QString, 4> texts;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            texts[index] = readInfoCell(info, IdentitySettings[index]).asText();
        }
        for (std::size_t index = 0; index < texts.size(); ++index)
            boxes[index]->setText(texts[index]);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }

    // The chart and its opening balances are edited in the spreadsheet, so the tab brings the chart forward.
    try {
        if (spreadsheet::Worksheet* chart = workbook.findSheet(workbook::ChartSheet.toString())) {
            if (chart->visibility() != spreadsheet::SheetVisibility::Visible) {
                chart->setVisibility(spreadsheet::SheetVisibility::Visible);
            }
            chart->activate();
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

std::optional<QString> Form9000::writeIdentityCells(spreadsheet::Workbook& workbook) {
    const std::array<QLineEdit*, 4> boxes = {Text1, Text2, Text3, Text4};
    try {
        spreadsheet::Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            // What the user typed stays text: a leading "=" never becomes a formula.
            writeInfoCell(info, IdentitySettings[index], spreadsheet::CellValue::text(boxes[index]->text()));
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        return QStringLiteral("提示：单位名称和负责人信息未能写入工作表“%1”：%2")
            .arg(workbook::InfoSheet.toString(), error.message());
    }
    return std::nullopt;
}

void Form9000::Command3_Click() {
    // A notice from an earlier save must not stand for this one.
    Label33->hide();
    OperationFrame frame(session_, {.bind = false, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    spreadsheet::Workbook& workbook = frame.workbook();

    if (const std::optional<QString> failure = writeIdentityCells(workbook)) {
        frame.fail();
        ui::MessageBox(*failure);
        return;
    }

    const QString unitName = Text1->text();
    QStringList refused;
    for (const UnitTitleCell& title : unitTitleCells()) {
        // A report that was never built has no title to update.
        spreadsheet::Worksheet* sheet = workbook.findSheet(title.sheet.toString());
        if (sheet == nullptr)
            continue;
        try {
            sheet->range(QString::fromLatin1(title.cell)).setValue(title.label + unitName);
        } catch (const spreadsheet::SpreadsheetError& error) {
            refused << QStringLiteral("“%1”%2：%3")
                           .arg(title.sheet.toString(), QString::fromLatin1(title.cell), error.message());
        }
    }
    if (!refused.isEmpty()) {
        ui::MessageBox(QStringLiteral("提示：以下单元格未能写入单位名称，请检查后重新保存：\n") +
                       refused.join('\n'));
        return;
    }
    if (frame.finish())
        Label33->show();
}

void Form9000::Command7_Click() {
    {
        OperationFrame frame(session_, {.bind = false, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        if (const std::optional<QString> failure = writeIdentityCells(frame.workbook())) {
            frame.fail();
            ui::MessageBox(*failure);
            return;
        }
    }
    openWindowHidingPanel(PanelAction::Reinitialisation);
}

void Form9000::Command5_Click() {
    openWindowHidingPanel(PanelAction::SettingsHub);
}

void Form9000::Label75_Click() {
    openWindowHidingPanel(PanelAction::FirstUseGuide);
}

}  // namespace lanhe
