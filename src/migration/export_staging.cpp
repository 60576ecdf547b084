/*
 * Copies the first sheet of an exported workbook into the account set under a fixed staging name
 * and cuts the rows above its header. StageExportFile opens the chosen file and passes it to
 * StageExportSheet, which makes its checks before changing anything, then copies, closes the
 * export, renames and trims. The staging kind selects the sheet name, the messages and the header
 * names searched for. Success closes the exported workbook; after a refusal StageExportFile closes
 * it if it was opened there.
 */
#include "migration/export_staging.h"

#include "migration/import_header.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "workbook/sheet_catalogue.h"

namespace migration {
namespace {

struct StagingTexts {
    QString sheetName;
    QString tooFewWorkbooks;
    QString accountSetInFront;
    QString alreadyStaged;
    QString done;
};

// One set of texts per kind, in the order of the struct's fields; the initialisers are positional,
// so a text moved here would appear at the wrong moment.
StagingTexts textsOf(StagingKind kind) {
    if (kind == StagingKind::Journal)
        return {
            workbook::JournalImportSheet.toString(),
            QStringLiteral("操作提示：请先打开要导入数据的 【序时账】 文件，并在打开此文件前要保证原来的空白 "
                           "excel账套基础数据表 "
                           "也保持打开状态，即在原来已经打开账套数据表的前提下，再打开从其他财务软件导出的 "
                           "【序时账】，并使新打开"
                           "文件处于最前面，再重新使用本软件的导入功能。"),
            QStringLiteral("操作提示：请确保新打开的 "
                           "序时账，放在原有的已经打开的账套基础数据表之上，保持在屏幕最前面，再重新操作 "
                           "复制工作表的按钮。"),
            QStringLiteral("操作提示：原账套数据表中已有名称为【序时账导入用】的工作表，重新导入 序时账 "
                           "时，请先手动删除原导入的 "
                           "序时账。"),
            QStringLiteral("【序时账】数据 导入到 【澜禾账套基础数据excel表】 完成，导入后的 序时账 "
                           "工作表名称已自动修改为【序时账"
                           "导入用】，原导入用到的最近打开的 序时账 文件已自动关闭。  请按本软件页面下方的 "
                           "其他导入步骤（第5、6项）"
                           "操作以最终完成数据导入。"),
        };
    return {
        workbook::BalanceImportSheet.toString(),
        QStringLiteral("操作提示：请先打开要导入数据的 【科目余额表】 文件，并在打开此文件前要保证原来的空白 "
                       "excel账套基础数据表 "
                       "也保持打开状态，即在原来已经打开账套数据表的前提下，再打开从其他财务软件导出的 "
                       "【科目余额表】，并使新打开"
                       "文件处于最前面，再重新使用本软件的导入功能。"),
        QStringLiteral("操作提示：请确保新打开的科目余额表，放在原有的已经打开的账套基础数据表之上，保持在屏"
                       "幕最前面，再重新操作 "
                       "复制工作表的按钮。"),
        QStringLiteral("操作提示：原账套数据表中已有名称为【余额表导入用】的工作表，重新导入余额表时，请先手"
                       "动删除原导入的余额表。"),
        QStringLiteral("【科目余额表】数据 导入到 【澜禾账套基础数据excel表】 "
                       "完成，导入后的科目余额表工作表名称已自动修改为【余额表"
                       "导入用】，原导入用到的最近打开的余额表文件已自动关闭。  请按相同步骤完成窗体 下方的 "
                       "序时账导入步骤。"),
    };
}

// The rows above the header go, found by the header's texts; a sheet whose header is not recognised keeps
// every row (the import then names what it misses), so a narrow export never loses its data.
void removeTitleRows(spreadsheet::Worksheet& sheet, StagingKind kind) {
    // The search covers at most HeaderSearchRows rows. A sheet with a single used row has nothing
    // above a header to remove.
    const int lastRow = std::min(sheet.lastUsedRow(), HeaderSearchRows);
    if (lastRow < 2)
        return;
    const spreadsheet::CellBlock top =
        sheet.range(spreadsheet::RangeAddress{1, 1, lastRow, ExportColumnCount}).values();
    const std::optional<int> header =
        findHeaderRow(top, kind == StagingKind::Journal ? journalHeaderNames() : trialBalanceHeaderNames());
    // A header found in row 4 removes rows 1 to 3 and becomes row 1; one already in row 1 needs no
    // deletion.
    if (header && *header > 1)
        sheet.structure().deleteRows(1, *header - 1);
}

}  // namespace

QString exportFileDialogTitle(StagingKind kind) {
    return kind == StagingKind::Journal ? QStringLiteral("选择从其他财务软件导出的【序时账】文件")
                                        : QStringLiteral("选择从其他财务软件导出的【科目余额表】文件");
}

QString spreadsheetFileFilter() {
    return QStringLiteral("Excel 文件 (*.xlsx *.xlsm *.xls)");
}

bool StageExportFile(spreadsheet::Application& application, spreadsheet::Workbook& accountWorkbook,
                     const QString& path, StagingKind kind) {
    // Asked before opening, since afterwards the file would be found in either case. A workbook
    // the user already had open must stay open when staging is refused.
    const bool alreadyOpen = application.findWorkbook(path) != nullptr;
    spreadsheet::Workbook* exported = nullptr;
    try {
        exported = application.open(path);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
        return false;
    }
    const bool staged = StageExportSheet(application, accountWorkbook, exported, kind);
    // The order of the tests matters: after success the export has already been closed by
    // StageExportSheet, and the first test stops before the pointer is used. The account workbook
    // is excluded as well, because the user may have chosen its own file.
    if (!staged && !alreadyOpen && exported != &accountWorkbook && exported->isOpen())
        exported->close(false);
    return staged;
}

bool StageExportSheet(spreadsheet::Application& application, spreadsheet::Workbook& accountWorkbook,
                      spreadsheet::Workbook* exportWorkbook, StagingKind kind) {
    const StagingTexts texts = textsOf(kind);
    // Staging needs two workbooks, the account set and the export, so fewer than two means the
    // export has not been opened.
    if (application.workbookCount() < 2 || exportWorkbook == nullptr) {
        ui::MessageBox(texts.tooFewWorkbooks);
        return false;
    }
    // A workbook with a voucher sheet is taken for an account set, not an export, even if it is a
    // different one from the target.
    if (exportWorkbook == &accountWorkbook ||
        exportWorkbook->findSheet(workbook::VoucherSheet.toString()) != nullptr) {
        ui::MessageBox(texts.accountSetInFront);
        return false;
    }
    // An earlier staging sheet is not overwritten; the user has to delete it first. Checking
    // before the copy also avoids a clash of names at setName.
    if (accountWorkbook.findSheet(texts.sheetName) != nullptr) {
        ui::MessageBox(texts.alreadyStaged);
        return false;
    }
    // The copy has to be made before the export is closed. Renaming and trimming then touch the
    // copy alone, and closing without saving leaves the exported file as it was.
    spreadsheet::Worksheet& anchor = accountWorkbook.sheetNamed(workbook::VoucherSheet.toString());
    spreadsheet::Worksheet* copy = exportWorkbook->sheetAt(1).copy(anchor, spreadsheet::Placement::Before);
    exportWorkbook->close(false);
    copy->setName(texts.sheetName);
    removeTitleRows(*copy, kind);
    ui::MessageBox(texts.done);
    return true;
}

}  // namespace migration
