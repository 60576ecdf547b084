#pragma once
// The environment check (Form9200.Command8_Click, "数据检查3"): what surrounds the account set's data on
// this platform. The spreadsheet backend must answer, the file must be of a format that keeps the
// workbook's macro part, the macro part must hold code, and the sheets and templates the program works
// with must be there. Programs of third parties are none of its business.

#include <QString>
#include <QStringList>
#include <vector>

#include "checks/check_finding.h"
#include "platform/spreadsheet/macro_project.h"

namespace spreadsheet {
class Workbook;
}

namespace checks {

struct EnvironmentFacts {
    bool spreadsheetReachable = false;  // an application and an open account-set workbook are bound
    QString fileName;                   // "账套.xlsm"
    spreadsheet::MacroProjectState macroProject = spreadsheet::MacroProjectState::Absent;
    QStringList missingSheets;     // data sheets the program needs, in catalogue order
    QStringList missingTemplates;  // templates of the account set's standard and of every standard
};

// The templates an account set of the standard needs: its data sheets' and the report templates the check
// asks for, in catalogue order.
QStringList requiredTemplateSheets(int standard);

// What the check looks at, read from the bound workbook (nullptr: nothing bound).
EnvironmentFacts environmentFacts(spreadsheet::Workbook* workbook, int standard);

struct EnvironmentVerdict {
    std::vector<CheckFinding> findings;  // notices, in the order shown
    bool offerUpgrade = false;           // the workbook-upgrade window follows the macro notice
};

EnvironmentVerdict checkEnvironment(const EnvironmentFacts& facts);

inline const QString MacroCodeMissingMessage =
    QStringLiteral("提示，发现当前excel文件中的宏代码已经被破坏，无法正常运行。") +
    QStringLiteral("需要立即重新升级excel数据文件到最新的版本以恢复正常使用。") +
    QStringLiteral(
        "请点击后续自动打开的窗口中的升级方案一，完成数据表升级过程，完成后请使用升级后的excel数据文件。") +
    QStringLiteral("如电脑安装有360安全卫士或电脑管家，建议卸载或关闭后执行以上升级过程。");

}  // namespace checks
