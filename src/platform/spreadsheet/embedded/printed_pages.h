#pragma once
// How a printed sheet is cut into pages both ways: the rows as automatic_page_breaks lays them out, the
// columns by the printable width, in the order the spreadsheet prints them (down the rows, then over).
// Plain numbers in, pages out, so the split is checked without a workbook or a printer.

#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/automatic_page_breaks.h"
#include "platform/spreadsheet/sheet_page_setup.h"

namespace embedded {

struct PrintedColumns {
    int first = 1;
    int last = 0;
    // Widths in points of columns first..last (0 for a hidden column).
    std::vector<double> widths;
};

struct PrintedPage {
    // The cells of the print area on this page.
    spreadsheet::RangeAddress cells;
    // The title rows print above these cells (the page begins below them).
    bool withTitleRows = false;
};

struct PagePlan {
    spreadsheet::PageLayout layout;
    int scale = 100;  // percent
    std::optional<spreadsheet::TitleRows> titleRows;
    std::vector<PrintedPage> pages;
    // The sizes the pages were laid out with, for painting them: the print area's rows and columns and,
    // for the title rows, their heights (set by whoever reads them from the sheet).
    PrintedRows rows;
    PrintedColumns columns;
    std::vector<double> titleRowHeights;
};

// The first column of every page across after the first, at the given scale in percent. A column wider
// than a page stands alone.
std::vector<int> pageBreakColumns(const PrintedColumns& columns, double pageWidth, int scale);

// Every page of the print area; none when there are no rows or columns to print.
PagePlan planPages(const spreadsheet::PageLayout& layout, const PrintedRows& rows,
                   const PrintedColumns& columns);

}  // namespace embedded
