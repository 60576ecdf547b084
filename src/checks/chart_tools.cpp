/*
 * Offers two commands on the chart of accounts: resetting the report lines from a template sheet,
 * and marking which accounts the vouchers use. Each reads sheet blocks, has a planner work out the
 * cell changes, and writes them. Both run their work through inChartFrame, which binds the
 * workbook, turns a spreadsheet error into a message, saves, and then shows the text the work
 * returned. An empty text means there is no closing message.
 */
#include "checks/chart_tools.h"

#include <QStringList>

#include "checks/report_line_plan.h"
#include "checks/used_account_plan.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

namespace checks {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;

QString sheetMissingMessage(const QString& name, const QString& consequence) {
    // The two-argument arg fills both places in one pass, so a percent sign followed by a digit in
    // the sheet name is not taken for a placeholder.
    return QStringLiteral("提示：当前excel账套文件中未找到 %1 工作表，%2").arg(name, consequence);
}

// Starting at A1 keeps block rows and columns equal to those of the sheet, so planned changes can
// be written back without an offset. An empty sheet still yields one row.
spreadsheet::CellBlock blockFromA1(Worksheet& sheet, int columns) {
    return sheet.range(RangeAddress{1, 1, std::max(sheet.usedRange().lastRow(), 1), columns}).values();
}

// Runs the body in a frame that binds afresh; the closing message follows only when the body gives one and
// the workbook was saved.
template <typename Body>
void inChartFrame(lanhe::Session& session, Body body) {
    // Kept outside the frame's block so that the box opens after the frame is gone.
    QString closing;
    {
        lanhe::OperationFrame frame(session, {.bind = true, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        // Only SpreadsheetError is handled here: its message is shown, the frame is marked as
        // failed, and finish is not reached. Any other exception passes on to the caller.
        try {
            closing = body(frame.workbook());
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
            frame.fail();
            return;
        }
        // Also reached when the body returned an empty text, for instance after reporting a
        // missing sheet.
        if (!frame.finish())
            return;
    }
    if (!closing.isEmpty())
        ui::MessageBox(closing);
}

}  // namespace

QString reportLineResetQuestion() {
    // The empty strings become blank lines once the parts are joined with line breaks.
    return QStringList{
        QStringLiteral(
            "   提示： 当前操作将会删除 当前的excel数据文件中 科目设置表 中的所有行次列的 报表公式设置，"),
        QString(),
        QStringLiteral("    并重新将当前现有的科目恢复默认行次设置值， 无特殊情况请勿使用本功能！！ "),
        QString(),
        QString(),
        QStringLiteral(
            "    本功能一般使用于： "
            "1、当大部分的科目为批量复制粘贴编辑过时，报表行次列已经完全失去与科目的对应关系，"
            "需要重新设置报表行次时； 2、根据其他财务软件导出的科目余额表自动导入数据到本软件科目设置表时。"),
        QString(),
        QStringLiteral("    如需继续重设报表行次，请选择是，如需中断退出，请选择否，"),
    }
        .join(QStringLiteral("\r\n"));
}

QString usedAccountMarkingNotice() {
    return QStringLiteral(
        "本功能是对科目设置表中已使用过的科目进行标记，方便用户知道哪些科目已经使用过不可以删除或修改，"
        "哪些科目一直未使用过可以删除。\r\n检测结果将标记在科目设置表的AA列中。");
}

// The result holds the applied plan on success, or the message to show when a sheet is missing.
// Both sheets are looked up before anything is written, so a missing template leaves the chart as
// it was. Saving is left to the caller.
std::variant<ReportLinePlan, QString> resetReportLines(spreadsheet::Workbook& workbook, int standardCode) {
    Worksheet* chart = workbook.findSheet(workbook::ChartSheet.toString());
    if (chart == nullptr)
        return sheetMissingMessage(workbook::ChartSheet.toString(), QStringLiteral("无法重设报表行次。"));
    const QString templateName =
        workbook::chartTemplateSheet(workbook::standardFromCode(standardCode)).toString();
    Worksheet* chartTemplate = workbook.findSheet(templateName);
    if (chartTemplate == nullptr)
        return sheetMissingMessage(
            templateName,
            QStringLiteral("无法重设报表行次，科目设置表未作改动。请先用Excel数据文件升级功能恢复模板。"));
    // Both blocks end at the fourth report-line column, so chart and template are compared over
    // the same columns.
    ReportLinePlan plan = planReportLineReset(
        blockFromA1(*chart, workbook::columnNumber(workbook::ChartColumn::ReportLine4)),
        blockFromA1(*chartTemplate, workbook::columnNumber(workbook::ChartColumn::ReportLine4)));
    writeChanges(*chart, plan.changes);
    return plan;
}

// The question comes before the frame, so any answer but Yes leaves without binding or saving a
// workbook.
void runReportLineReset(lanhe::Session& session) {
    // Yes overwrites the report lines the user has set: Enter keeps them.
    if (ui::MessageBox(reportLineResetQuestion(), ui::Buttons::YesNo, ReportLineResetTitle, ui::Answer::No) !=
        ui::Answer::Yes)
        return;
    inChartFrame(session, [&](spreadsheet::Workbook& workbook) -> QString {
        // A missing chart is passed over here because resetReportLines looks it up again and
        // supplies the message.
        if (Worksheet* chart = workbook.findSheet(workbook::ChartSheet.toString()))
            chart->activate();
        // The standard is read inside the body, after the frame has bound the workbook, not when
        // the command starts.
        const auto reset = resetReportLines(workbook, session.binding.currentStandard);
        if (const auto* missing = std::get_if<QString>(&reset)) {
            ui::MessageBox(*missing);
            return {};
        }
        const ReportLinePlan& plan = std::get<ReportLinePlan>(reset);
        return ReportLinesResetMessage + QStringLiteral(
                                             "\r\n按模板设置 %1 个一级科目，按科目名称规则设置 %2 "
                                             "个，未能识别 %3 个（其行次已清空），共改写 %4 个单元格。")
                                             .arg(plan.fromTemplate)
                                             .arg(plan.fromRules)
                                             .arg(plan.unmatched)
                                             .arg(plan.changes.size());
    });
}

// The flag is set after the marks are written, so a missing sheet or a spreadsheet error leaves it
// false and the floating window stays closed. The window is opened once the frame and its closing
// message are done.
void runUsedAccountMarking(lanhe::Session& session, const std::function<void()>& showFloatingWindow) {
    bool marked = false;
    inChartFrame(session, [&](spreadsheet::Workbook& workbook) -> QString {
        Worksheet* chart = workbook.findSheet(workbook::ChartSheet.toString());
        Worksheet* vouchers = workbook.findSheet(workbook::VoucherSheet.toString());
        if (chart == nullptr || vouchers == nullptr) {
            // When both sheets are missing, the chart is the one named.
            const QStringView missing = chart == nullptr ? workbook::ChartSheet : workbook::VoucherSheet;
            ui::MessageBox(sheetMissingMessage(missing.toString(), QStringLiteral("无法标记已使用科目。")));
            return {};
        }
        chart->activate();
        ui::MessageBox(usedAccountMarkingNotice());
        // At least three rows of column D are read, even from a voucher sheet with less in it.
        const int voucherLast = std::max(vouchers->usedRange().lastRow(), 3);
        // The chart block extends to the mark column, so the planner also sees marks left by an
        // earlier run.
        const UsedAccountPlan plan =
            planUsedAccountMarks(blockFromA1(*chart, UsedMarkColumn),
                                 vouchers->range(RangeAddress{1, 4, voucherLast, 4}).values());
        writeChanges(*chart, plan.changes);
        marked = true;
        return UsedAccountsMarkedMessage +
               QStringLiteral("\r\n已使用科目 %1 个，未使用科目 %2 个。").arg(plan.used).arg(plan.unused);
    });
    if (marked && showFloatingWindow)
        showFloatingWindow();
}

}  // namespace checks
