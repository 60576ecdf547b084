#pragma once
// Which template the workbook upgrade downloads and what the upgraded file is called: the two upgrade
// schemes differ only in which old file names take the macro-enabled template and in the server.

#include <QDateTime>
#include <QString>

namespace migration {

enum class UpgradeScheme {
    Default,   // Form9911.Command1_Click, "Excel数据文件升级方案一（默认方案）"
    Fallback,  // Form9911.Command3_Click, "升级方案二（方案一不成功时使用）"
};

inline const QString MacroTemplateFileName = QStringLiteral("01lanheshujubiao2010.xlsm");
inline const QString LegacyTemplateFileName = QStringLiteral("02lanheshujubiao2003.xls");

// The template for the old workbook's file name. The extension is compared without regard to letter
// case, so "账套.XLSM" keeps its macros.
QString upgradeTemplateFileName(UpgradeScheme scheme, const QString& oldWorkbookName);

// "示例账套_升级20261217195301.xlsm": the account set keeps its own name, with the time of the upgrade
// after it (in place of an earlier upgrade's), and the extension is the template's.
QString upgradedFileName(const QString& oldWorkbookName, const QString& templateFileName,
                         const QDateTime& now);

// The address of a file on a server whose base address may or may not end with "/".
QString serverFileAddress(const QString& serverAddress, const QString& fileName);

}  // namespace migration
