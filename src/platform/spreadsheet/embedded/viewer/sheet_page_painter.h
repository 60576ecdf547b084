#pragma once
// Paints the printed pages of an embedded sheet with the viewer's cell drawing: each page of the sheet's
// page plan at its scale inside the page margins, the title rows above the pages that begin below them,
// merged areas across their cells and the header and footer texts.

#include <QString>

#include "platform/spreadsheet/embedded/printed_pages.h"

class QPainter;
class QPrinter;

namespace embedded {
class EmbeddedWorksheet;
}

namespace embedded::viewer {

// The sheet's page plan; throws SpreadsheetError when it has nothing to print or the sheet is gone.
PagePlan printablePlan(EmbeddedWorksheet& sheet);

// Gives the printer the paper and orientation of the sheet's page setup and paints every page on it.
// Returns the number of pages. Throws SpreadsheetError when the sheet has nothing to print, the printer
// cannot be painted on or the sheet is gone.
int printSheet(EmbeddedWorksheet& sheet, QPrinter& printer);

// Paints one page of the plan on a painter whose device is the whole sheet of paper at 96 dots an inch
// (the viewer's pixels; printSheet sets the printer to it, so fonts keep their size).
void paintPage(QPainter& painter, EmbeddedWorksheet& sheet, const PagePlan& plan, int pageIndex);

// A header or footer part with its fields filled in: &P page, &N pages, &A sheet, &D date, &T time, &F
// file, && an ampersand; font and colour codes are left out.
QString headerFooterText(const QString& codes, int page, int pages, const QString& sheetName,
                         const QString& fileName);

}  // namespace embedded::viewer
