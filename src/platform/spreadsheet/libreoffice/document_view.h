#pragma once
// What the office's window of a document shows: which document is in front, its active sheet and its
// selection. A document without a window (none can be had) answers with its first visible sheet; one the
// office keeps hidden answers from what this side showed and selected in it (hidden_view.h).

#include <QString>
#include <optional>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/range.h"

namespace libreoffice {

class LibreOfficeWorkbook;

// Brings the document's window to the front of the office and makes it the office's current document.
void activateDocument(const LibreOfficeWorkbook& workbook);

// The name of the sheet the document's window shows; empty when it has no window.
QString activeSheetName(const LibreOfficeWorkbook& workbook);
void showSheet(const LibreOfficeWorkbook& workbook, const QString& sheetName);

// Selects the range on the sheet (showing the sheet) and answers with the selection of the shown sheet.
void selectRange(const LibreOfficeWorkbook& workbook, const QString& sheetName,
                 const spreadsheet::RangeAddress& address);
std::optional<spreadsheet::Range> selectedRange(LibreOfficeWorkbook& workbook);

}  // namespace libreoffice
