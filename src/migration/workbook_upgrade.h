#pragma once
// The workbook upgrade (Form9911.Command1_Click and Command3_Click) from the click to its last message:
// the newest template is downloaded beside the old workbook, opened, filled with the account set's data,
// saved, reopened and checked; then both workbooks are closed (the old one without saving, so its file
// stays exactly as it was) and the user is told the new file's name. Ending the program is the caller's.

#include <QDateTime>
#include <QString>

#include "migration/workbook_upgrade_copy.h"

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace migration {

inline const QString DownloadFailedMessage = QStringLiteral("网络存在问题，下载最新版数据文件未成功。");
inline const QString NoVoucherSheetMessage =
    QStringLiteral("提示：在源数据表中未找到凭证表，请检查文件是否正确。");
inline const QString TargetHasVouchersMessage =
    QStringLiteral("提示：发现当前文件凭证表中有数据，请初始化后重新操作。升级前请关闭其他无关的excel文件。");

struct UpgradeSettings {
    QString templateServerAddress;  // scheme 1
    QString helpServerAddress;      // scheme 2
    QString fixedAssetPassword;
    QDateTime now = QDateTime::currentDateTime();
};

struct UpgradeOutcome {
    bool completed = false;  // saved, reopened and found as copied
    QString newFilePath;     // empty when nothing was downloaded
};

// The completion message for the new file's name.
QString upgradeCompletedMessage(const QString& newFileName);

// Runs one scheme on the old workbook in its application. Every message goes through ui::MessageBox. The
// spreadsheet's alerts, screen updating and events are back as they were when this returns.
UpgradeOutcome runWorkbookUpgrade(spreadsheet::Application& application, spreadsheet::Workbook& oldWorkbook,
                                  UpgradeScheme scheme, const UpgradeSettings& settings,
                                  const UpgradeProgress& progress = {});

}  // namespace migration
