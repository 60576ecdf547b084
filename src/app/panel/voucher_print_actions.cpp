/*
 * Registers the voucher printing and print-settings actions with the panel, and saves a sheet as a
 * PDF file through callbacks the caller supplies. The callback bundle is copied into the handlers,
 * so a settings window is fetched when its action runs, not at registration. The session is held
 * by reference and must outlive the actions.
 */
#include "app/panel/voucher_print_actions.h"

#include <QDir>
#include <QFileDialog>

#include "app/panel/panel_actions.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "vouchers/voucher_print_run.h"
#include "vouchers/windows/paper_style_form9040.h"
#include "vouchers/windows/voucher_settings_form9008.h"

namespace lanhe {

bool saveSheetAsPdf(spreadsheet::Worksheet& sheet, const VoucherPrintWindows& windows) {
    // Without a PDF writer the save ends before a dialog appears, with the same false as a
    // cancelled one.
    if (!windows.writePdf)
        return false;
    const QString folder = windows.pdfFolder ? windows.pdfFolder() : QString();
    const QString path = QFileDialog::getSaveFileName(nullptr, QStringLiteral("另存为 PDF 文件"),
                                                      QDir(folder).filePath(QStringLiteral("凭证打印.pdf")),
                                                      QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return false;
    try {
        // The returned page count is not used; success means that no SpreadsheetError was thrown.
        // Other exceptions pass through to the caller.
        windows.writePdf(sheet, path);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
        return false;
    }
    ui::MessageBox(QStringLiteral("提示： 凭证已另存为 PDF 文件：%1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void provideVoucherPrinting(PanelActions& actions, Session& session, VoucherPrintWindows windows) {
    // The PDF callback holds its own copy of the windows, as this function's parameter is gone
    // when printing runs.
    const vouchers::VoucherPrintLinks links{
        .foldAwayPanel = windows.foldAwayPanel,
        .saveAsPdf = [windows](spreadsheet::Worksheet& sheet) { return saveSheetAsPdf(sheet, windows); },
    };
    actions.provide(PanelAction::PrintPreviewVouchers,
                    [&session, links] { vouchers::runVoucherPrintPreview(session, links); });
    actions.provide(PanelAction::PrintVouchers,
                    [&session, links] { vouchers::runVoucherPrintOut(session, links); });
    actions.provide(PanelAction::VoucherPrintSettings,
                    [windows] { windows.voucherSettingsWindow().showWindow(); });
    actions.provide(PanelAction::VoucherPaperStyle, [windows] { windows.paperStyleWindow().showWindow(); });
}

}  // namespace lanhe
