/*
 * Runs each check from the bound workbook to the last message. A run reads the sheets into an
 * input, hands it to the check's computation and passes the findings on to be marked and shown;
 * the listing path stops at the findings and shows nothing. The chart, voucher and balance runs
 * share one frame that supplies the application and workbook and reports spreadsheet errors, while
 * the environment run goes without it. Session state links the runs: the binding supplies the
 * account standard, and the chain flag silences the closing messages.
 */
#include "checks/check_operations.h"

#include "checks/chart_data_check.h"
#include "checks/check_presenter.h"
#include "checks/environment_check.h"
#include "checks/voucher_balance_check.h"
#include "checks/voucher_data_check.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

#include <QScopeGuard>

namespace checks {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;

// The sheet from A1 to the last row of its used range, `columns` wide (0: to the used range's last column).
RangeAddress operationAreaFromA1(Worksheet& sheet, int columns) {
    // The area starts at A1 even when the used range begins further down or right, so a row or
    // column index in the block is also the row or column number on the sheet. Findings and the
    // final selection of the voucher check rely on that.
    const spreadsheet::Range used = sheet.usedRange();
    return RangeAddress{1, 1, used.lastRow(), columns > 0 ? columns : used.lastColumn()};
}

CellBlock operationBlockFromA1(Worksheet& sheet, int columns) {
    return sheet.range(operationAreaFromA1(sheet, columns)).values();
}

// The same area read in place, without a copy of the voucher sheet: the check reads it before it marks.
spreadsheet::CellBlockView operationViewFromA1(Worksheet& sheet, int columns) {
    return sheet.range(operationAreaFromA1(sheet, columns)).view();
}

// The chart is read to its full used width. The auxiliary opening sheet is optional here: when it
// is absent, auxOpenings keeps its default and the check still runs.
ChartCheckInput chartInput(spreadsheet::Workbook& workbook, int standard) {
    ChartCheckInput input;
    input.chart = operationBlockFromA1(workbook.sheetNamed(workbook::ChartSheet.toString()), 0);
    if (Worksheet* aux = workbook.findSheet(workbook::AuxOpeningSheet.toString()))
        input.auxOpenings = operationBlockFromA1(*aux, 0);
    input.standard = standard;
    return input;
}

// The vouchers come as a view and the chart as a block of values, each cut at the last column
// named here. The view reads the sheet in place, so whatever needs the unmarked state must be
// taken from it before marking starts.
VoucherCheckInput voucherInput(spreadsheet::Workbook& workbook, int standard) {
    return {operationViewFromA1(workbook.sheetNamed(workbook::VoucherSheet.toString()),
                                workbook::columnNumber(workbook::VoucherColumn::FormatMarker)),
            operationBlockFromA1(workbook.sheetNamed(workbook::ChartSheet.toString()),
                                 workbook::columnNumber(workbook::ChartColumn::Notes)),
            standard};
}

spreadsheet::CellBlockView balanceInput(spreadsheet::Workbook& workbook) {
    return operationViewFromA1(workbook.sheetNamed(workbook::VoucherSheet.toString()),
                               workbook::columnNumber(workbook::VoucherColumn::Credit));
}

void call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

bool chainRunning(const lanhe::Session& session) {
    return session.checkBatchMode.chainRunning;
}

// The frame every check runs in: the workbook of the last binding, the spreadsheet quiet and always
// switched back on, and a spreadsheet failure told to the user instead of ending the chain around it.
template <typename Check>
void inCheckFrame(lanhe::Session& session, Check check) {
    // With bind off the frame keeps the workbook already bound. When it is not ready the check
    // body never runs, so no finding and no closing message appear.
    lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    // Only spreadsheet errors end here, and they end the whole body: steps after the failing one,
    // the closing message included, are skipped. Other exceptions pass through to the caller.
    try {
        check(frame.application(), frame.workbook());
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

// A No from the user and an ordinary hard stop still get the message; only a quiet stop or a
// running chain suppresses it.
void closingMessage(const lanhe::Session& session, CheckEnd end, const QString& message) {
    if (end != CheckEnd::StoppedQuietly && !chainRunning(session))
        ui::MessageBox(message);
}

}  // namespace

void runChartDataCheck(lanhe::Session& session, const CheckWindowHooks& hooks) {
    if (hooks.busyCaption)
        hooks.busyCaption(true);
    // The guard resets the caption on each way out, including a frame that is not ready and an
    // exception. It is set up before the placement hook, so a failure there is covered too.
    const auto captionBack = qScopeGuard([&hooks] {
        if (hooks.busyCaption)
            hooks.busyCaption(false);
    });
    call(hooks.placeNearCorner);
    inCheckFrame(session, [&](spreadsheet::Application& application, spreadsheet::Workbook& workbook) {
        // The input is read before the sheet is made visible and activated, and so before any cell
        // is marked.
        const ChartCheckInput input = chartInput(workbook, session.binding.currentStandard);
        Worksheet& chart = workbook.sheetNamed(workbook::ChartSheet.toString());
        if (chart.visibility() != spreadsheet::SheetVisibility::Visible)
            chart.setVisibility(spreadsheet::SheetVisibility::Visible);
        chart.activate();
        const CheckEnd end = presentFindings(application, workbook, checkChartData(input));
        closingMessage(session, end, CheckEndedMessage);
    });
}

void runVoucherDataCheck(lanhe::Session& session, const CheckWindowHooks& hooks) {
    call(hooks.placeNearCorner);
    inCheckFrame(session, [&](spreadsheet::Application& application, spreadsheet::Workbook& workbook) {
        Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
        vouchers.activate();
        const VoucherCheckInput input = voucherInput(workbook, session.binding.currentStandard);
        // Leaves the row count of this read in the session's binding, even when the check later
        // stops at a finding.
        session.binding.voucherUsedRows = input.vouchers.rows();
        // Read before the findings are shown and marked on the sheet.
        const int lastDated = lastDatedRow(input.vouchers);
        const CheckEnd end = presentFindings(application, workbook, checkVoucherData(input));
        // Only a complete run moves the selection: with 40 as the last dated row, A42 is selected
        // and one row stays free between. After a stop the selection stays where the finding left
        // it.
        if (end == CheckEnd::Completed)
            vouchers.cell(lastDated + 2, 1).select();
        closingMessage(session, end, CheckEndedMessage);
    });
}

void runVoucherBalanceCheck(lanhe::Session& session, const CheckWindowHooks& hooks) {
    inCheckFrame(session, [&](spreadsheet::Application& application, spreadsheet::Workbook& workbook) {
        call(hooks.placeNearCorner);
        workbook.sheetNamed(workbook::VoucherSheet.toString()).activate();
        const BalanceCheckResult result = checkVoucherBalance(balanceInput(workbook));
        // Every unbalanced voucher keeps its yellow mark; the messages name the first and count the rest.
        for (const CheckFinding& finding : balanceFindingList(result)) {
            // Works on a copy with scrolling turned off, so the full list is coloured without the
            // window jumping from voucher to voucher. The findings presented below do the
            // scrolling.
            CheckFinding markOnly = finding;
            markOnly.show = ShowStyle::None;
            markFinding(workbook, markOnly);
        }
        // This shorter list drives the messages. How the presentation ended is not used, since the
        // only closing text here is the one for an empty list.
        const std::vector<CheckFinding> findings = balanceFindings(result);
        presentFindings(application, workbook, findings);
        if (findings.empty() && !chainRunning(session))
            ui::MessageBox(BalanceCheckPassedMessage);
    });
}

void runEnvironmentCheck(lanhe::Session& session, const CheckWindowHooks& hooks) {
    spreadsheet::Workbook* workbook = session.binding.accountWorkbook;
    // Without an application the workbook pointer is not used, and a null one makes the facts say
    // unreachable. That is why this run skips the shared frame: having nothing bound is itself a
    // finding here.
    if (session.binding.spreadsheetApp == nullptr)
        workbook = nullptr;
    const EnvironmentVerdict verdict =
        checkEnvironment(environmentFacts(workbook, session.binding.currentStandard));
    for (const CheckFinding& finding : verdict.findings) {
        ui::MessageBox(finding.message);
        // The upgrade window opens right after its own notice is closed and before the next
        // finding is shown. The notice is recognised by its text, so the comparison depends on
        // both places using the same constant.
        if (finding.message == MacroCodeMissingMessage && verdict.offerUpgrade)
            call(hooks.openWorkbookUpgrade);
    }
    if (!chainRunning(session))
        ui::MessageBox(CheckEndedMessage);
}

// Nothing is marked, selected or shown, and no error is caught: a spreadsheet failure reaches the
// caller.
std::vector<CheckFinding> collectFindings(spreadsheet::Workbook& workbook, int standard, CheckKind kind) {
    switch (kind) {
        case CheckKind::Chart:
            return checkChartData(chartInput(workbook, standard));
        case CheckKind::Vouchers:
            return checkVoucherData(voucherInput(workbook, standard));
        case CheckKind::Balance:
            return balanceFindingList(checkVoucherBalance(balanceInput(workbook)));
        case CheckKind::Environment:
            return checkEnvironment(environmentFacts(&workbook, standard)).findings;
    }
    return {};
}

}  // namespace checks
