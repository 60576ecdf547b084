#pragma once
// The two chart tools of the settings hub: the report-line reset (Form9900.Command15_Click, also run by the
// import) and the used-account marking (Form9900.Command16_Click). Both bind afresh, write only the chart
// cells that change and save the workbook with its NAME.bak.

#include <QString>
#include <functional>
#include <variant>

#include "checks/report_line_plan.h"

namespace lanhe {
struct Session;
}
namespace spreadsheet {
class Workbook;
}

namespace checks {

QString reportLineResetQuestion();
inline const QString ReportLineResetTitle = QStringLiteral("操作提示!");
inline const QString ReportLinesResetMessage =
    QStringLiteral("更新完成！如果有部分一级科目无法自动设置默认报表行次值，请联系软件客服或手动设置。");
QString usedAccountMarkingNotice();
inline const QString UsedAccountsMarkedMessage = QStringLiteral("更新完成!");

// Asks first; on No nothing changes. Returns normally however it ends.
void runReportLineReset(lanhe::Session& session);
// The reset on the given workbook without question, message or save, for a tool that has asked already:
// the plan written into "科目设置表", or the message saying which sheet is missing (nothing changed).
std::variant<ReportLinePlan, QString> resetReportLines(spreadsheet::Workbook& workbook, int standardCode);

// showFloatingWindow (Form9001) follows the closing message; it may be empty.
void runUsedAccountMarking(lanhe::Session& session, const std::function<void()>& showFloatingWindow);

}  // namespace checks
