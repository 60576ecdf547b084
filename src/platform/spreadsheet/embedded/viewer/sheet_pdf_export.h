#pragma once
// Writing a sheet's printed pages into a PDF file instead of sending them to a printer: the way out when no
// printer is installed, and what scripted runs print to.

#include <QString>

namespace spreadsheet {
class Worksheet;
}

namespace embedded::viewer {

// Paints the sheet's pages, as printing would lay them out, into the PDF file and returns their number.
// Throws SpreadsheetError when the sheet is not one of the embedded spreadsheet, has nothing to print or
// the file cannot be written.
int printSheetToPdf(spreadsheet::Worksheet& sheet, const QString& path);

}  // namespace embedded::viewer
