/*
 * Sets up a PDF file as the printer that printSheet() paints on, so the file gets its pages from
 * the same painting as a paper job.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_pdf_export.h"

#include <QPrinter>

#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/sheet_page_painter.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded::viewer {

int printSheetToPdf(spreadsheet::Worksheet& sheet, const QString& path) {
    // A sheet of another spreadsheet implementation casts to nullptr and is refused before the
    // printer is set up.
    auto* embedded = dynamic_cast<EmbeddedWorksheet*>(&sheet);
    if (embedded == nullptr)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：工作表“%1”不在内置表格中，无法另存为 PDF 文件。").arg(sheet.name()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(sheet.name());
    return printSheet(*embedded, printer);
}

}  // namespace embedded::viewer
