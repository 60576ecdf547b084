#pragma once
// The page setup of a sheet in its carried XML: pageMargins, pageSetup, printOptions, headerFooter, the
// fit-to-page switch in sheetPr, and the manual breaks in rowBreaks. Attributes this program does not
// model (printer settings, first page number, different first page ...) are kept as they stood.

#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/sheet_page_setup.h"

namespace embedded {

struct StructureShift;

spreadsheet::PageLayout readPageLayout(const model::Sheet& sheet);
void writePageLayout(model::Sheet& sheet, const spreadsheet::PageLayout& layout);

// Rows that begin a page by a manual break, ascending.
std::vector<int> readManualRowBreaks(const model::Sheet& sheet);
void writeManualRowBreaks(model::Sheet& sheet, const std::vector<int>& rows);

// A rowBreaks or colBreaks element after rows or columns were inserted or deleted: breaks move with the
// row or column that begins their page and go with it when it is deleted. Empty when none is left.
std::string shiftPageBreaks(const model::PreservedElement& element, const StructureShift& shift,
                            const QString& sheetName);

// "&L..&C..&R.." split into its three parts, and back.
spreadsheet::HeaderFooterText splitHeaderFooter(const QString& codes);
QString joinHeaderFooter(const spreadsheet::HeaderFooterText& text);

}  // namespace embedded
