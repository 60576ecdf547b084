/*
 * Splits a sheet's printed range into pages. The scale is settled first, because the row and
 * column breaks both depend on it; the breaks then become spans, and each column span is crossed
 * with each row span to give one page.
 */
#include "platform/spreadsheet/embedded/printed_pages.h"

#include <numeric>

namespace embedded {
namespace {

// [first, last] spans between the breaks.
std::vector<std::pair<int, int>> spans(int first, int last, const std::vector<int>& breaks) {
    std::vector<std::pair<int, int>> result;
    int start = first;
    // Each break is the first row or column of a new span: 1 to 10 with breaks 4 and 8 gives 1-3,
    // 4-7 and 8-10. Breaks must be ascending and greater than first.
    for (const int next : breaks) {
        result.emplace_back(start, next - 1);
        start = next;
    }
    result.emplace_back(start, last);
    return result;
}

}  // namespace

std::vector<int> pageBreakColumns(const PrintedColumns& columns, double pageWidth, int scale) {
    std::vector<int> breaks;
    // Widths are unscaled, so the page is enlarged instead: 500 at a scale of 50 holds 1000. The
    // scale must not be 0.
    const double available = pageWidth / (scale / 100.0);
    double used = 0;
    bool pageHasColumns = false;
    for (int column = columns.first; column <= columns.last; ++column) {
        const double width = columns.widths[static_cast<std::size_t>(column - columns.first)];
        // A column wider than the page gets a page to itself rather than an empty one before it,
        // and zero-width columns never start a page. With 100 available, widths 60, 50, 120 and 10
        // break before the second, third and fourth.
        if (pageHasColumns && width > 0 && used + width > available) {
            breaks.push_back(column);
            used = 0;
            pageHasColumns = false;
        }
        used += width;
        pageHasColumns = pageHasColumns || width > 0;
    }
    return breaks;
}

PagePlan planPages(const spreadsheet::PageLayout& layout, const PrintedRows& rows,
                   const PrintedColumns& columns) {
    PagePlan plan;
    plan.layout = layout;
    plan.titleRows = rows.titleRows;
    plan.rows = rows;
    plan.columns = columns;
    // An empty range gives a plan without pages.
    if (rows.last < rows.first || columns.last < columns.first)
        return plan;
    const double columnsWidth = std::accumulate(columns.widths.begin(), columns.widths.end(), 0.0);
    plan.scale = printScale(layout, rows, columnsWidth);
    const PrintableSize size = printableSize(layout);
    const auto rowSpans = spans(rows.first, rows.last, pageBreakRows(rows, size.height, plan.scale));
    const auto columnSpans =
        spans(columns.first, columns.last, pageBreakColumns(columns, size.width, plan.scale));
    // Pages run down all rows of one column span before moving right. The flag is set only for
    // pages starting below the title rows.
    for (const auto& [firstColumn, lastColumn] : columnSpans)
        for (const auto& [firstRow, lastRow] : rowSpans)
            plan.pages.push_back({{firstRow, firstColumn, lastRow, lastColumn},
                                  rows.titleRows && firstRow > rows.titleRows->last});
    return plan;
}

}  // namespace embedded
