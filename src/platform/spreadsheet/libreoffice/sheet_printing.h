#pragma once
// Printing one sheet of an office document and showing its print preview in the office's window.

#include <QString>

#include "platform/spreadsheet/address.h"

namespace libreoffice {

class LibreOfficeWorkbook;

// Prints `area` of the sheet (its print area, or its used range) with the sheet's page setup on the office's
// printer for the document, and waits until the job is handed over. Only that sheet prints: the area is
// the document's selection while the job is made, and the view's own selection is put back afterwards.
// No printer known to the office gives spreadsheet::noPrinterMessage.
void printSheetArea(LibreOfficeWorkbook& workbook, const QString& sheetName,
                    const spreadsheet::RangeAddress& area, int copies);

// Writes `area` of the sheet, with the sheet's page setup, into a PDF file, as the office would print it:
// the way to paper when no printer is set up. Throws SpreadsheetError when the office cannot write it.
void exportSheetAreaToPdf(LibreOfficeWorkbook& workbook, const QString& sheetName,
                          const spreadsheet::RangeAddress& area, const QString& path);

// Shows the sheet in the document's window and opens the office's print preview there.
void showPrintPreview(LibreOfficeWorkbook& workbook, const QString& sheetName);

}  // namespace libreoffice
