/*
 * Runs the removal of unneeded template sheets from the question to the closing message. The
 * sheets come from templateSheetsToRemove and are narrowed to those the workbook holds; after a
 * Yes each is deleted in a guarded step of its own. The work happens inside an operation frame,
 * and the result is told only once that frame has finished.
 */
#include "checks/template_removal.h"

#include "checks/repair_steps.h"
#include "checks/template_removal_plan.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/standard_code.h"

namespace checks {

void runTemplateRemoval(lanhe::Session& session) {
    // Declared outside the block so that the message is shown after the frame has been destroyed.
    QString closing;
    {
        lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        spreadsheet::Workbook& workbook = frame.workbook();
        const int standard = session.binding.currentStandard;
        QStringList present;
        for (const QString& name : templateSheetsToRemove(standard))
            if (workbook.findSheet(name) != nullptr)
                present << name;
        // With nothing to delete there is no question, but the frame is still finished below.
        if (present.isEmpty()) {
            closing = TemplatesRemovedMessage + QStringLiteral("\r\n没有需要删除的模板工作表。");
        } else {
            const QString ownChart =
                workbook::chartTemplateSheet(workbook::standardFromCode(standard)).toString();
            const QString question =
                QStringLiteral(
                    "文件瘦身将从当前excel文件中删除 %1 个当前账套制度下用不到的模板工作表：\r\n%2\r\n\r\n"
                    "当前账套自己的科目设置表模板（%"
                    "3）以及凭证表模板、备忘录模板保留。删除前的文件会保存为同名的 .bak 备份。\r\n\r\n"
                    "是否继续？")
                    .arg(present.size())
                    .arg(present.join(QStringLiteral("、")), ownChart);
            // Any answer but Yes leaves before the first deletion and without a closing message.
            if (ui::MessageBox(question, ui::Buttons::YesNo, {}, ui::Answer::No) != ui::Answer::Yes)
                return;
            GuardedSteps steps;
            int removed = 0;
            // A sheet that cannot be deleted is noted by name and the loop goes on. If one of five
            // fails, the summary reports four deleted and names the fifth.
            for (const QString& name : present)
                if (steps.run(name, [&] { workbook.sheetNamed(name).remove(); }))
                    ++removed;
            closing = closingSummary(TemplatesRemovedMessage,
                                     {QStringLiteral("已删除 %1 个工作表。").arg(removed)}, steps);
        }
        if (!frame.finish())
            return;
    }
    ui::MessageBox(closing);
}

}  // namespace checks
