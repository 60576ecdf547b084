/*
 * Carries the messages and the error handling around a repair's run. repairSheetInFrame finds the
 * sheet and runs the repair on it, while tellSkipped and closingSummary turn the collected skips
 * and failed steps into text for the user.
 */
#include "checks/repair_steps.h"

#include "checks/check_finding.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"

namespace checks {
namespace {
constexpr int ShownSkips = 15;
}

void tellSkipped(const QString& sheet, const QString& heading, const std::vector<RepairSkip>& skipped) {
    if (skipped.empty())
        return;
    QStringList lines{heading};
    // Caps the notice so that it stays readable. With 20 skips the heading is followed by 15 lines
    // and a last line giving the total of 20.
    for (std::size_t index = 0; index < skipped.size() && index < ShownSkips; ++index) {
        const RepairSkip& skip = skipped[index];
        lines << QStringLiteral("%1 第 %2 行 %3 列：%4")
                     .arg(sheet)
                     .arg(skip.row)
                     .arg(columnLetters(skip.column), skip.reason);
    }
    if (skipped.size() > ShownSkips)
        lines << QStringLiteral("……共 %1 处").arg(skipped.size());
    ui::MessageBox(lines.join(QStringLiteral("\r\n")));
}

QString closingSummary(const QString& message, const QStringList& done, const GuardedSteps& steps) {
    QStringList lines{message};
    lines << done;
    if (!steps.failed().isEmpty())
        lines << QStringLiteral("未能完成的步骤：%1").arg(steps.failed().join(QStringLiteral("；")));
    return lines.join(QStringLiteral("\r\n"));
}

void repairSheetInFrame(lanhe::OperationFrame& frame, const QString& sheet, const QString& missingMessage,
                        const std::function<void(spreadsheet::Worksheet&)>& repair) {
    spreadsheet::Worksheet* found = frame.workbook().findSheet(sheet);
    // A missing sheet is only told; the frame is not marked failed, unlike after an error below.
    if (found == nullptr) {
        ui::MessageBox(missingMessage);
        return;
    }
    // Only spreadsheet errors are caught; any other exception leaves this function. Cells written
    // before the error are not put back here.
    try {
        repair(*found);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
        frame.fail();
    }
}

}  // namespace checks
