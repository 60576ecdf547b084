#pragma once
// Named cell styles of an office document. The spreadsheet's built-in "Normal" is the office's default
// style; "Comma" is added to a document that lacks it, as the spreadsheet adds its built-in styles.

#include <QString>
#include <com/sun/star/table/XCellRange.hpp>

namespace libreoffice {

class LibreOfficeWorkbook;

// Gives the cells the named style ("Normal", "常规", "Comma", "千位分隔", or a style of the document).
// "Comma" gives the number format alone and the cells keep the rest of their look (where a protected sheet
// keeps the office from adding the style, the cells take its number format as their own); the others give
// their whole look and the cells' own formatting goes. Throws SpreadsheetError for a style the document
// lacks.
void applyNamedCellStyle(LibreOfficeWorkbook& workbook,
                         const css::uno::Reference<css::table::XCellRange>& cells, const QString& name);

// Gives the cells the document's hyperlink style, as the spreadsheet styles a new link: "超链接" of a
// workbook from the spreadsheet, else the office's "Hyperlink", which is made (underlined, in the link
// colour) when missing, or whose look the cells take where it cannot be made. The cells' own formatting
// stays.
void applyHyperlinkCellStyle(LibreOfficeWorkbook& workbook,
                             const css::uno::Reference<css::table::XCellRange>& cells);

}  // namespace libreoffice
