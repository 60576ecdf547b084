// The reports tab of the main panel: the voucher extent it measures on opening, the report buttons of the
// account set's standard, and the period selectors that set the shared ReportPeriod.

#include <QDate>
#include <QPushButton>
#include <variant>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"
#include "app/panel/reports_tab_layout.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_extent.h"

namespace lanhe {

namespace colours = panel_colours;

namespace {

// In twips. Label6_Click gives this height to both recalculation captions and keeps the x each
// already has.
constexpr int RecalculationCaptionTop = 2100;

// lastMonth is a month of the year last. No month is kept for first, because the year row and its
// paging need only the year.
struct VoucherYears {
    std::int32_t first;
    std::int32_t last;
    std::int32_t lastMonth;
};

// The voucher years the selectors work with. Before the voucher sheet was ever measured they stand at the
// current month, as for a voucher sheet without vouchers.
VoucherYears voucherYears(const BindingState& binding) {
    // The last voucher month decides for all three fields, so the result never mixes measured
    // years with today's. With nothing measured, a day in May 2024 gives {2024, 2024, 5}.
    if (isValidMonth(binding.lastVoucherMonth)) {
        return {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    }
    // The date is read once, so year and month belong to the same day even when the call falls at
    // midnight on New Year's Eve.
    const QDate today = QDate::currentDate();
    return {today.year(), today.year(), today.month()};
}

}  // namespace

// The order matters: the extent is refreshed first, because resetPeriodToLastVoucher reads the
// years and month it leaves in the binding, and because binding again may come before
// layOutReportButtons reads the standard. Each opening also drops the period chosen earlier.
void Form9000::Label6_Click() {
    // Every opening turns the item rows of the trial balance back on; the options window may turn them off.
    session_.trialBalanceOptions.showAuxDetail = true;
    refreshVoucherExtentForReports();
    SwitchPanelTab(PanelTab::Reports);
    layOutReportButtons();
    Label36->move(Label36->x(), ui::twips(RecalculationCaptionTop));
    Label37->move(Label37->x(), ui::twips(RecalculationCaptionTop));
    resetPeriodToLastVoucher();
}

// Returns normally when the sheet is missing, cannot be measured or raises a SpreadsheetError
// during the measure, so Label6_Click still opens the tab. The binding's extent is assigned only
// as the last step, so each of these exits keeps the earlier one.
void Form9000::refreshVoucherExtentForReports() {
    BindingState& binding = session_.binding;
    // A spreadsheet that went away, or the account set closed in it, is noticed before the workbook is read:
    // asking for the running spreadsheet offers to open the account set again, and what was opened is bound.
    if (runningSpreadsheet(session_) != nullptr && binding.accountWorkbook != nullptr &&
        !binding.accountWorkbook->isOpen())
        AttachWorkbook(session_);
    // Nothing bound, or the workbook closed since: the tab opens on the extent the last measure left.
    if (binding.accountWorkbook == nullptr || !binding.accountWorkbook->isOpen())
        return;
    try {
        spreadsheet::Worksheet* vouchers =
            binding.accountWorkbook->findSheet(workbook::VoucherSheet.toString());
        if (vouchers == nullptr)
            return;
        // The variant holds either a complete extent or a message ready for the user. The message
        // is tested first, so the std::get below cannot throw.
        const std::variant<VoucherExtent, QString> extent =
            measureVoucherSheet(*vouchers, QDate::currentDate());
        if (const QString* message = std::get_if<QString>(&extent)) {
            ui::MessageBox(*message);
            return;
        }
        assignVoucherExtent(binding, std::get<VoucherExtent>(extent));
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void Form9000::layOutReportButtons() {
    const ReportsTabLayout layout = reportsTabLayout(session_.binding.currentStandard);
    for (const ReportButtonLayout& button : layout.buttons) {
        // The names in the layout must be object names of push buttons placed directly on the
        // panel. findChild returns null for any other name, and the pointer is used at once.
        auto* command = findChild<QPushButton*>(button.name, Qt::FindDirectChildrenOnly);
        command->setText(button.caption);
        command->setToolTip(button.toolTip);
        command->setGeometry(ui::twipsRect(button.left, button.top, button.width, button.height));
        command->setVisible(button.visible);
    }
    Label10->setText(layout.label10Caption);
    Label11->setText(layout.label11Caption);
}

// Selects the last month that has vouchers: with years 2021 to 2023 and last month 8, the period
// becomes August 2023. The year row and the period are both set before painting, since
// isSelectorSelected compares one with the other.
void Form9000::resetPeriodToLastVoucher() {
    const VoucherYears years = voucherYears(session_.binding);
    yearRow_ = fillYearRow(years.first, years.last);
    period() = monthPeriod(years.last, years.lastMonth);
    litSelectors_.clear();
    layOutYearRow();
    paintPeriodSelectors();
}

// Only shows what yearRow_ holds. A hidden label keeps its old text, which is replaced before it
// becomes visible again.
void Form9000::layOutYearRow() {
    for (int slot = 0; slot < YearSlotCount; ++slot) {
        PanelLabel* label = panelLabel(yearLabels()[slot]);
        const YearSlot& year = yearRow_[slot];
        if (year.visible)
            label->setText(yearCaption(year.year));
        label->setVisible(year.visible);
    }
}

// The answer is worked out from period() on each call, so no separate selection mark can drift
// from it. Month and year are judged apart: for August 2023, both the label of month 8 and the
// visible slot holding 2023 are selected. A name that is no month, quarter or year label gives
// false.
bool Form9000::isSelectorSelected(const QString& label) {
    const PeriodSelection selection = selectionOf(period());
    if (const std::optional<int> month = monthOfLabel(label))
        return selection.month == *month;
    if (const std::optional<int> quarter = quarterOfLabel(label))
        return selection.quarter == *quarter;
    if (const std::optional<int> slot = yearSlotOfLabel(label)) {
        // A hidden slot is never selected, whatever year it still holds.
        return yearRow_[*slot].visible && yearRow_[*slot].year == period().reportYear;
    }
    return false;
}

void Form9000::paintPeriodSelectors() {
    for (const QString& name : selectorLabels()) {
        // Selection wins over hover, so a label that is still in litSelectors_ shows the selected
        // colour once it is chosen.
        const std::int64_t colour = isSelectorSelected(name)       ? colours::SelectedColour
                                    : litSelectors_.contains(name) ? colours::HoverColour
                                                                   : colours::NormalColour;
        panelLabel(name)->setBackColor(colour);
    }
}

// Hover marks are removed from months and quarters only. A lit year label keeps its mark, as the
// click did not concern the year row.
void Form9000::monthClicked(int month) {
    chooseMonth(period(), month);
    for (const QString& name : monthAndQuarterLabels())
        litSelectors_.remove(name);
    paintPeriodSelectors();
}

void Form9000::quarterClicked(int quarter) {
    const VoucherYears years = voucherYears(session_.binding);
    // Whether a quarter is open depends on the period already chosen as well as on the last
    // voucher month. A refusal returns before anything changes, so the earlier period and its
    // colours stay.
    if (!isQuarterOpen(period(), quarter, years.last, years.lastMonth)) {
        ui::MessageBox(quarterRefusedMessage());
        return;
    }
    chooseQuarter(period(), quarter);
    for (const QString& name : monthAndQuarterLabels())
        litSelectors_.remove(name);
    paintPeriodSelectors();
}

// slot is used as an index without a check and must lie within the year row. A slot that shows no
// year is ignored.
void Form9000::yearClicked(int slot) {
    if (!yearRow_[slot].visible)
        return;
    chooseYear(period(), yearRow_[slot].year);
    for (const QString& name : yearLabels())
        litSelectors_.remove(name);
    paintPeriodSelectors();
}

// The first voucher year is the limit for paging back. When the row cannot be paged, neither the
// period nor the labels are touched.
void Form9000::Label65_Click() {
    if (pageYearRowBack(yearRow_, voucherYears(session_.binding).first))
        showPagedYearRow();
}

void Form9000::Label66_Click() {
    if (pageYearRowForward(yearRow_, voucherYears(session_.binding).last))
        showPagedYearRow();
}

// Paging changes the report year too, not just the captions. The caller must have moved yearRow_
// already, because the new year is picked from the moved row.
void Form9000::showPagedYearRow() {
    chooseYear(period(), selectedYearAfterPaging(yearRow_));
    for (const QString& name : yearLabels())
        litSelectors_.remove(name);
    layOutYearRow();
    paintPeriodSelectors();
}

// The hovered label is lit and its neighbours are put out, so moving along a row leaves no trail.
// A selected label is not added, but its neighbours are still cleared.
void Form9000::selectorHover(const QString& label) {
    if (!isSelectorSelected(label))
        litSelectors_.insert(label);
    for (const QString& neighbour : hoverNeighbours(label))
        litSelectors_.remove(neighbour);
    paintPeriodSelectors();
}

void Form9000::Label65_MouseMove() {
    const VoucherYears years = voucherYears(session_.binding);
    // Only the full range of voucher years is tested, not where the row stands, so the arrow also
    // lights when the row is already at its first year.
    if (!yearsNeedPaging(years.first, years.last))
        return;
    Label65->setText(QStringLiteral(" <"));
    Label65->setBackColor(colours::HoverColour);
    Label65->setOpaque(true);
}

void Form9000::Label66_MouseMove() {
    const VoucherYears years = voucherYears(session_.binding);
    if (!yearsNeedPaging(years.first, years.last))
        return;
    Label66->setText(QStringLiteral(" >"));
    Label66->setBackColor(colours::HoverColour);
    Label66->setOpaque(true);
}

// This handler and the report handlers below ignore the result of run: for an action nobody
// provided, run has already told the user.
void Form9000::Command2_Click() {
    actions_.run(PanelAction::TrialBalanceSheet);
}
void Form9000::Command8_Click() {
    actions_.run(PanelAction::AccountSummarySheet);
}
void Form9000::Command19_Click() {
    actions_.run(PanelAction::MonthlyTrialBalanceSheet);
}
void Form9000::Command4_Click() {
    actions_.run(PanelAction::BalanceSheet);
}
void Form9000::Command9_Click() {
    actions_.run(PanelAction::OldSystemBalanceSheet);
}
void Form9000::Command13_Click() {
    actions_.run(PanelAction::TaxBalanceSheet);
}
void Form9000::Command6_Click() {
    actions_.run(PanelAction::IncomeStatement);
}
void Form9000::Command10_Click() {
    actions_.run(PanelAction::OldSystemIncomeStatement);
}
void Form9000::Command14_Click() {
    actions_.run(PanelAction::TaxIncomeStatement);
}
void Form9000::Command22_Click() {
    actions_.run(PanelAction::TaxIncomeStatement04);
}
void Form9000::Command16_Click() {
    // The colour is set before run, so the button takes it whether or not the action is provided.
    Command16->setPalette(QPalette(ui::vbColor(colours::HoverColour)));
    actions_.run(PanelAction::IncomeExpenseDetail);
}
void Form9000::Command1_Click() {
    actions_.run(PanelAction::CashFlowStatement);
}
void Form9000::Command12_Click() {
    actions_.run(PanelAction::NonProfitCashFlowStatement);
}
void Form9000::Image3_Click() {
    actions_.run(PanelAction::TrialBalanceOptions);
}
// The report export and indicator launchers and the sheet links are with the panel's other commands.

}  // namespace lanhe
