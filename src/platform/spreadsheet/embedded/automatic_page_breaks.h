#pragma once
// Where the spreadsheet cuts a printed sheet into pages down its rows: rows fill a page until the next one
// no longer fits, a manual break starts a new page, and scaling to fit a number of pages shrinks the rows
// first. Plain numbers in, rows out, so the layout is checked without a workbook.

#include <optional>
#include <vector>

#include "platform/spreadsheet/sheet_page_setup.h"

namespace embedded {

struct PrintedRows {
    int first = 1;
    int last = 0;
    // Heights in points of rows first..last (0 for a hidden row).
    std::vector<double> heights;
    // Rows that begin a page by a manual break (any order; those outside first..last are ignored).
    std::vector<int> manualBreaks;
    // Title rows and their height, repeated above every page that starts below them.
    std::optional<spreadsheet::TitleRows> titleRows;
    double titleHeight = 0;
};

// The printable height of a page (paper less the top and bottom margins) and its width (less the left and
// right margins), in points at 100 percent.
struct PrintableSize {
    double width = 0;
    double height = 0;
};

PrintableSize printableSize(const spreadsheet::PageLayout& layout);

// The first row of every page after the first, at the given scale in percent.
std::vector<int> pageBreakRows(const PrintedRows& rows, double pageHeight, int scale);

// The scale the spreadsheet prints at: the zoom, or with fit-to-pages the largest whole percent (10 to 100)
// at which the columns fit the pages wide and the rows the pages tall. columnsWidth is the width in points
// of the printed columns.
int printScale(const spreadsheet::PageLayout& layout, const PrintedRows& rows, double columnsWidth);

}  // namespace embedded
