/*
 * Runs the repairs that follow an import and turns their outcomes into lines for a summary. Each
 * of the four functions works on the workbook on its own and returns its findings; an empty list
 * means there is nothing to tell. The two format repairs share the helper that words skipped cells
 * and failed steps, while the report-line reset asks the user first.
 */
#include "migration/import_follow_ups.h"

#include <variant>

#include "checks/chart_format_repair.h"
#include "checks/chart_tools.h"
#include "checks/repair_steps.h"
#include "checks/voucher_format_repair.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding_state.h"
#include "vouchers/account_name_refresh_run.h"
#include "workbook/data_error.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace migration {
namespace {

// How many things a repair left alone the summary names before it only counts the rest.
constexpr std::size_t NamedSkips = 10;

// Names the first ten skipped places with their reasons and sums up the rest: 13 skips give ten
// lines and one more that counts 3. Failed steps follow in a single line, joined together.
QStringList findings(QStringView sheet, const QString& repair, const checks::SheetRepairResult& result,
                     const checks::GuardedSteps& steps) {
    QStringList lines;
    for (std::size_t index = 0; index < result.skipped.size() && index < NamedSkips; ++index) {
        const checks::RepairSkip& skip = result.skipped[index];
        lines.append(workbook::cellPlace(sheet, skip.row, skip.column) + QStringLiteral("：") + skip.reason);
    }
    if (result.skipped.size() > NamedSkips)
        lines.append(
            QStringLiteral("%1：另有 %2 处未改动。").arg(repair).arg(result.skipped.size() - NamedSkips));
    if (!steps.failed().isEmpty())
        lines.append(
            QStringLiteral("%1未能完成的步骤：%2").arg(repair, steps.failed().join(QStringLiteral("；"))));
    return lines;
}

}  // namespace

// A missing chart sheet comes back as a finding, so the caller can list it with the others.
QStringList repairImportedChartFormat(spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet* chart = workbook.findSheet(workbook::ChartSheet.toString());
    if (chart == nullptr)
        return {checks::ChartSheetMissingMessage};
    checks::GuardedSteps steps;
    const checks::SheetRepairResult result = checks::repairChartSheet(*chart, steps);
    return findings(workbook::ChartSheet, QStringLiteral("科目设置表格式修复"), result, steps);
}

QStringList resetImportedReportLines(spreadsheet::Workbook& workbook, int standardCode) {
    // No is the default answer, and anything but Yes ends here with no lines and the report lines
    // untouched.
    if (ui::MessageBox(checks::reportLineResetQuestion(), ui::Buttons::YesNo, checks::ReportLineResetTitle,
                       ui::Answer::No) != ui::Answer::Yes)
        return {};
    const auto reset = checks::resetReportLines(workbook, standardCode);
    // A text in the result is the reason the reset could not be made and becomes the only finding;
    // otherwise the result holds the plan, of which the summary needs the unmatched count.
    if (const auto* missing = std::get_if<QString>(&reset))
        return {*missing};
    const checks::ReportLinePlan& plan = std::get<checks::ReportLinePlan>(reset);
    if (plan.unmatched == 0)
        return {};
    return {QStringLiteral("科目设置表：%1 个一级科目未能自动设置报表行次（其行次已清空），请手动设置。")
                .arg(plan.unmatched)};
}

QStringList repairImportedVoucherFormat(spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet* vouchers = workbook.findSheet(workbook::VoucherSheet.toString());
    if (vouchers == nullptr)
        return {checks::VoucherSheetMissingMessage};
    // The import's frame did not bind; the repair measures the sheet it has just written.
    lanhe::BindingState binding;
    checks::GuardedSteps steps;
    const checks::VoucherSheetRepair result = checks::repairVoucherSheet(*vouchers, binding, steps, {});
    QStringList lines = findings(workbook::VoucherSheet, QStringLiteral("凭证表格式修复"), result, steps);
    // A moved header is told even when nothing was skipped and no step failed, since it changes
    // where the rows stand.
    if (result.headerMovedDown)
        lines.append(checks::voucherHeaderMovedMessage());
    return lines;
}

QStringList refreshImportedAccountNames(spreadsheet::Workbook& workbook, int lastRow) {
    // A last row above the first data row means there are no vouchers, and the range passed below
    // would be reversed.
    if (lastRow < workbook::VoucherFirstDataRow)
        return {};
    const auto refreshed = vouchers::refreshAccountNames(workbook, {workbook::VoucherFirstDataRow, lastRow});
    // The refresh gives either the text of why it stopped or a plan. The text gets a prefix here
    // so that the summary shows which step it belongs to.
    if (const auto* stop = std::get_if<QString>(&refreshed))
        return {QStringLiteral("凭证表的科目名称未更新：") + *stop};
    QStringList lines;
    // Each unmatched code is placed at its own cell in the account-code column, and all of them
    // are listed, without the limit the format repairs use.
    const int codeColumn = workbook::columnNumber(workbook::VoucherColumn::AccountCode);
    for (const auto& unmatched : std::get<vouchers::AccountNameRefreshPlan>(refreshed).unmatchedCodes)
        lines.append(workbook::cellPlace(workbook::VoucherSheet, unmatched.row, codeColumn) +
                     QStringLiteral("：科目代码 %1 在科目设置表中未找到。").arg(unmatched.code));
    return lines;
}

}  // namespace migration
