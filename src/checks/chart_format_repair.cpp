/*
 * Carries out the format plan on the chart sheet as a series of guarded steps, then saves and
 * reports. The sheet is read once at the start, and values and indents are written while the
 * plan's row numbers still fit. After that, empty rows are deleted and the table, borders,
 * alignment and number format are set over the resulting area. The sheet repair can run alone; the
 * outer function adds the window hooks, the operation frame and the messages.
 */
#include "checks/chart_format_repair.h"

#include <QScopeGuard>

#include "checks/chart_format_plan.h"
#include "checks/repair_steps.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"

namespace checks {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;

constexpr std::uint32_t ChartBorderRgb = 0x3399FF;  // RGB(51, 153, 255)
// The trailing underscore and blank make Excel leave a space's width after the number.
const QString AmountFormat = QStringLiteral("#,##0.00_ ");

spreadsheet::FormatChange thinLines(std::uint32_t rgb) {
    spreadsheet::FormatChange change;
    // Each border slot gets the same line, so one change draws the whole grid of a range.
    for (auto& border : change.borders)
        border = spreadsheet::Border{spreadsheet::BorderWeight::Thin, spreadsheet::Color::fromRgb(rgb)};
    return change;
}

// Consecutive rows deleted in one call, from the bottom up so that no row still to delete moves.
void deleteRows(Worksheet& sheet, const std::vector<int>& bottomUp) {
    // Needs rows in strictly descending order. For 9, 8, 7, 4 the inner loop lowers first from 9
    // to 7, so rows 7 to 9 go in one call of three rows, and row 4 follows in a second call.
    std::size_t index = 0;
    while (index < bottomUp.size()) {
        int first = bottomUp[index];
        const int last = first;
        while (index + 1 < bottomUp.size() && bottomUp[index + 1] == first - 1)
            first = bottomUp[++index];
        sheet.structure().deleteRows(first, last - first + 1);
        ++index;
    }
}

}  // namespace

SheetRepairResult repairChartSheet(Worksheet& chart, GuardedSteps& steps) {
    // A sheet the user hid is shown; one hidden deeper stays as it is.
    if (chart.visibility() == spreadsheet::SheetVisibility::Hidden)
        steps.run(QStringLiteral("显示工作表"),
                  [&] { chart.setVisibility(spreadsheet::SheetVisibility::Visible); });
    steps.run(QStringLiteral("激活工作表"), [&] { chart.activate(); });
    // Every used column is read, so a note right of the table keeps its row.
    const spreadsheet::Range used = chart.usedRange();
    // The range has at least one row and reaches at least column AC, so the planner gets its full
    // set of columns even from a nearly empty sheet.
    const ChartFormatPlan plan =
        planChartFormatRepair(chart
                                  .range(RangeAddress{1, 1, std::max(used.lastRow(), 1),
                                                      std::max(used.lastColumn(), ChartTableLastColumn)})
                                  .values());
    // Five rows below the last coded row belong to the formatted area: a last row of 50 gives 55,
    // and a chart without codes gives 7. The figure is taken before rows are deleted.
    const int tableLast = plan.last + 5;

    std::vector<RepairSkip> skipped = plan.skipped;
    // Declared outside the step because the summary counts it. It holds what leavingFormulas
    // returned, which need not be the full planned list.
    std::vector<CellChange> changes;
    steps.run(QStringLiteral("改写单元格"), [&] {
        changes = leavingFormulas(chart, plan.changes, skipped);
        writeChanges(chart, changes);
    });
    // Must come before the deletion step, since each indent names its row by the old numbering.
    steps.run(QStringLiteral("名称缩进"), [&] {
        for (const ChartIndent& indent : plan.indents) {
            spreadsheet::FormatChange change;
            change.indent = indent.indent;
            chart.formatting().applyFormat({indent.row, 3, indent.row, 3}, change);
        }
    });
    steps.run(QStringLiteral("删除空行"), [&] { deleteRows(chart, plan.rowsToDelete); });
    steps.run(QStringLiteral("调整表格区域"), [&] {
        // The table is found through a cell inside it, row 5, column 2. Without a table there,
        // nothing is resized and the later formatting still applies.
        const auto table = chart.objects().listObjectAt({5, 2});
        if (table)
            chart.objects().resizeListObject(table->name, {2, 1, tableLast, ChartTableLastColumn});
    });
    steps.run(QStringLiteral("边框"), [&] {
        chart.formatting().applyFormat({2, 1, tableLast, ChartTableLastColumn}, thinLines(ChartBorderRgb));
    });
    steps.run(QStringLiteral("对齐"), [&] {
        spreadsheet::FormatChange left;
        left.horizontal = spreadsheet::HorizontalAlignment::Left;
        chart.formatting().applyFormat({3, 1, tableLast, 1}, left);
        spreadsheet::FormatChange centre;
        centre.horizontal = spreadsheet::HorizontalAlignment::Center;
        chart.formatting().applyFormat({3, 2, tableLast, 2}, centre);
    });
    steps.run(QStringLiteral("金额格式"), [&] {
        // Columns 16 and 17, P and Q, are the opening-balance columns.
        chart.range(RangeAddress{3, 16, tableLast, 17}).setNumberFormat(AmountFormat);
    });
    steps.run(QStringLiteral("选定单元格"), [&] { chart.cell(plan.last + 1, 1).select(); });

    QStringList done;
    done << QStringLiteral("改写 %1 个单元格，删除 %2 个空行，%3 处未改动。")
                .arg(changes.size())
                .arg(plan.rowsToDelete.size())
                .arg(skipped.size());
    return {done, std::move(skipped)};
}

void runChartFormatRepair(lanhe::Session& session, const CheckWindowHooks& hooks) {
    if (hooks.busyCaption)
        hooks.busyCaption(true);
    // Restores the caption on every way out, including the early returns when the frame is not
    // ready or cannot finish. The test is repeated because calling an empty std::function throws.
    const auto captionBack = qScopeGuard([&hooks] {
        if (hooks.busyCaption)
            hooks.busyCaption(false);
    });
    if (hooks.placeNearCorner)
        hooks.placeNearCorner();
    // Lives outside the frame's block, so the text survives until the frame has been destroyed and
    // the message can be shown.
    QString closing = ChartRepairEndedMessage;
    {
        lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        repairSheetInFrame(
            frame, workbook::ChartSheet.toString(), ChartSheetMissingMessage, [&](Worksheet& chart) {
                GuardedSteps steps;
                const SheetRepairResult outcome = repairChartSheet(chart, steps);
                tellSkipped(chart.name(),
                            QStringLiteral("科目设置表 格式修复：以下内容未改动，请核对后手动处理："),
                            outcome.skipped);
                closing = closingSummary(ChartRepairEndedMessage, outcome.done, steps);
            });
        // The repaired workbook is saved, with NAME.bak, before the user is told it is done.
        if (!frame.finish())
            return;
    }
    // A box would hold up a running chain of checks until someone closed it, so the closing
    // message is left out there.
    if (!session.checkBatchMode.chainRunning)
        ui::MessageBox(closing);
}

}  // namespace checks
