/*
 * Sends a sheet to the default printer or opens a preview window, both painting through
 * printSheet(). A print job's QPrinter lives only for the call, while the preview's is kept in
 * previewPrinter_ because the dialog goes on painting after printPreview() has returned. The
 * dialog holds that printer by plain pointer, so it has to be deleted before the printer is.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_print_jobs.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/sheet_page_painter.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded::viewer {

SheetPrintJobs::SheetPrintJobs() = default;

SheetPrintJobs::~SheetPrintJobs() {
    // The destructor body runs before previewPrinter_ is released with the members; once the user
    // has closed the dialog this deletes a null pointer, which does nothing.
    delete preview_.data();
}

void SheetPrintJobs::printOut(EmbeddedWorksheet& sheet, int copies) {
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        throw spreadsheet::SpreadsheetError(spreadsheet::noPrinterMessage(sheet.name()));
    QPrinter printer(target, QPrinter::HighResolution);
    if (!printer.isValid())
        throw spreadsheet::SpreadsheetError(spreadsheet::noPrinterMessage(sheet.name()));
    printer.setCopyCount(copies);
    printer.setDocName(sheet.name());
    printSheet(sheet, printer);
}

void SheetPrintJobs::printPreview(EmbeddedWorksheet& sheet) {
    // Laid out once here, so a sheet with nothing to print is refused before a window opens.
    printablePlan(sheet);
    // The old dialog still points at the old printer, so it goes before that printer is replaced.
    delete preview_.data();
    previewPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    previewPrinter_->setDocName(sheet.name());
    auto* dialog = new QPrintPreviewDialog(previewPrinter_.get());
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setWindowTitle(QStringLiteral("打印预览 - %1").arg(sheet.name()));
    // Closing the window deletes the dialog, and the QPointer in preview_ then turns null by
    // itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [&sheet](QPrinter* printer) {
        try {
            printSheet(sheet, *printer);
        } catch (const spreadsheet::SpreadsheetError& error) {
            // The sheet changed or went away while the preview was open: the page says why it is empty.
            QPainter painter(printer);
            painter.drawText(printer->pageLayout().paintRectPixels(printer->resolution()),
                             Qt::AlignCenter | Qt::TextWordWrap, error.message());
        }
    });
    preview_ = dialog;
    dialog->show();
}

}  // namespace embedded::viewer
