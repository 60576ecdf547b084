#include "migration/workbook_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "accountset/template_fetch.h"
#include "migration/upgrade_sheet_copy.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "workbook/sheet_catalogue.h"

namespace migration {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

void lineEnd(const UpgradeProgress& progress, int x) {
    if (progress.lineEnd)
        progress.lineEnd(x);
}

int codeCount(Worksheet& chart) {
    const int last = lastFilledRow(chart, 1, 3);
    if (last < 3)
        return 0;
    const spreadsheet::CellBlock codes = chart.range(RangeAddress{3, 1, last, 1}).values();
    int count = 0;
    for (int row = 1; row <= codes.rows(); ++row)
        if (!codes.at(row, 1).isEmpty() &&
            !(codes.at(row, 1).isText() && codes.at(row, 1).toText().isEmpty()))
            ++count;
    return count;
}

// The reopened file holds the old vouchers (A:R) and the old chart's codes, row for row.
bool holdsTheCopy(Workbook& reopened, Workbook& oldWorkbook, const UpgradeCopyResult& copied) {
    Worksheet* newVouchers = reopened.findSheet(workbook::VoucherSheet.toString());
    Worksheet* oldVouchers = oldWorkbook.findSheet(workbook::VoucherSheet.toString());
    Worksheet* newChart = reopened.findSheet(workbook::ChartSheet.toString());
    if (newVouchers == nullptr || oldVouchers == nullptr || newChart == nullptr)
        return false;
    if (lastFilledRow(*newVouchers, 1, 3) != copied.voucherRows)
        return false;
    if (copied.voucherRows >= 3) {
        const RangeAddress lines{3, 1, copied.voucherRows, 18};
        if (newVouchers->range(lines).values() != oldVouchers->range(lines).values())
            return false;
    }
    // The chart repair may delete rows without code and name, never a row with a code.
    Worksheet* oldChart = oldWorkbook.findSheet(workbook::ChartSheet.toString());
    return oldChart == nullptr || codeCount(*oldChart) == codeCount(*newChart);
}

QString notVerifiedMessage(const QString& path, const QString& reason) {
    return QStringLiteral(
               "升级未完成：新的Excel数据文件 %1 "
               "保存后核对未通过（%2）。原文件未做任何更改，请继续使用原文件，"
               "或使用升级方案二重试。")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

QString upgradeCompletedMessage(const QString& newFileName) {
    return QStringList{
        QStringLiteral("升级完成提示："),
        QStringLiteral("1、Excel文件更新（升级）完成并已自动关闭；"),
        QStringLiteral("2、升级后的新版本excel数据文件与原excel文件在同一个文件夹内；"),
        QStringLiteral("3、新的Excel文件的名称为： ") + newFileName,
        QStringLiteral("4、以后使用此新文件即可，澜禾关联程序不变；"),
        QStringLiteral("5、当前澜禾关联程序也将自动关闭，请重新打开新的Excel文件和软件程序使用。")}
        .join(u'\n');
}

UpgradeOutcome runWorkbookUpgrade(spreadsheet::Application& application, Workbook& oldWorkbook,
                                  UpgradeScheme scheme, const UpgradeSettings& settings,
                                  const UpgradeProgress& progress) {
    UpgradeOutcome outcome;
    const bool defaultScheme = scheme == UpgradeScheme::Default;
    if (defaultScheme && progress.caption)
        progress.caption(QStringLiteral("开始下载最新版本excel数据文件模板"));
    const QString templateFile = upgradeTemplateFileName(scheme, oldWorkbook.name());
    const QString server = defaultScheme ? settings.templateServerAddress : settings.helpServerAddress;
    // The template must be our own, as for a new account set: checked against its digest before it takes
    // its name beside the old workbook, and never over a file already there.
    const accountset::TemplateFetchResult fetched =
        accountset::fetchTemplateFile(accountset::templateSourceFor(server), templateFile, oldWorkbook.path(),
                                      upgradedFileName(oldWorkbook.name(), templateFile, settings.now));
    lineEnd(progress, 2000);
    if (!fetched.ok()) {
        ui::MessageBox(
            accountset::templateFetchMessage(fetched, DownloadFailedMessage, QStringLiteral("升级未进行。")));
        if (defaultScheme && progress.caption)
            progress.caption({});
        return outcome;
    }
    const QString newPath = fetched.path;
    const QString newFileName = QFileInfo(newPath).fileName();
    outcome.newFilePath = newPath;

    UpgradeCopyResult copied;
    {
        // Alerts, screen updating and events go back as they were on every way out of this scope.
        const lanhe::QuietSpreadsheet quiet(application);
        Workbook* newWorkbook = nullptr;
        try {
            newWorkbook = application.open(newPath);
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
            return outcome;
        }
        lineEnd(progress, 2800);
        if (newWorkbook == &oldWorkbook ||
            oldWorkbook.findSheet(workbook::VoucherSheet.toString()) == nullptr) {
            ui::MessageBox(NoVoucherSheetMessage);
            return outcome;
        }
        Worksheet* newVouchers = newWorkbook->findSheet(workbook::VoucherSheet.toString());
        const QString targetA3 = newVouchers ? newVouchers->range(QStringLiteral("A3")).text() : QString();
        if (newVouchers == nullptr || !targetA3.isEmpty()) {
            ui::MessageBox(TargetHasVouchersMessage);
            ui::MessageBox(targetA3);
            return outcome;
        }
        copied = copyIntoUpgradedWorkbook(oldWorkbook, *newWorkbook, scheme, settings.fixedAssetPassword,
                                          progress);
        application.setCutCopyMode(spreadsheet::CutCopyMode::Off);

        // The new file counts only once it is on disk and reads back as copied.
        try {
            newWorkbook->close(true);
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(notVerifiedMessage(newPath, error.message()));
            return outcome;
        }
        try {
            Workbook* reopened = application.open(newPath);
            const bool verified = holdsTheCopy(*reopened, oldWorkbook, copied);
            reopened->close(false);
            if (!verified) {
                ui::MessageBox(
                    notVerifiedMessage(newPath, QStringLiteral("凭证表或科目设置表与原文件不一致")));
                return outcome;
            }
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(notVerifiedMessage(newPath, error.message()));
            return outcome;
        }
        // What the save kept of the file before it was filled is only the blank template just downloaded.
        QFile::remove(newPath + QStringLiteral(".bak"));
        // The old workbook was only read: closed without saving, its file stays as it was.
        oldWorkbook.close(false);
        // Only the spreadsheet the program works with is asked to quit, and only when nothing is left open
        // in it; no process is ended by name.
        if (application.workbookCount() == 0)
            application.quit();
    }
    lineEnd(progress, 8040);
    outcome.completed = true;
    QString message = upgradeCompletedMessage(newFileName);
    if (!copied.skipped.isEmpty())
        message += QStringLiteral("\n\n以下步骤未能完成，请在新文件中核对：\n") + copied.skipped.join(u'\n');
    ui::MessageBox(message);
    return outcome;
}

}  // namespace migration
