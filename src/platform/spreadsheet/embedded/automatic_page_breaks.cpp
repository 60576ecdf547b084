#include "platform/spreadsheet/embedded/automatic_page_breaks.h"

#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/common/paper_sizes.h"

namespace embedded {
namespace {

constexpr int kMinimumScale = 10;
constexpr int kFullScale = 100;

bool isManualBreak(const PrintedRows& rows, int row) {
    return std::find(rows.manualBreaks.begin(), rows.manualBreaks.end(), row) != rows.manualBreaks.end();
}

}  // namespace

PrintableSize printableSize(const spreadsheet::PageLayout& layout) {
    // A paper this program does not know prints as A4, the default paper of the users' printers.
    const spreadsheet::PaperDimensions paper =
        spreadsheet::paperDimensions(layout.paperSize)
            .value_or(*spreadsheet::paperDimensions(spreadsheet::paper::A4));
    const bool landscape = layout.orientation == spreadsheet::PageOrientation::Landscape;
    const double width = landscape ? paper.height : paper.width;
    const double height = landscape ? paper.width : paper.height;
    const spreadsheet::PageMargins& margins = layout.margins;
    return {std::max(0.0, width - margins.left - margins.right),
            std::max(0.0, height - margins.top - margins.bottom)};
}

std::vector<int> pageBreakRows(const PrintedRows& rows, double pageHeight, int scale) {
    std::vector<int> breaks;
    const double factor = scale / 100.0;
    const double available = pageHeight / factor;  // compare unscaled heights
    double used = 0;
    bool pageHasRows = false;
    const auto startPage = [&](int row) {
        breaks.push_back(row);
        const bool belowTitles = rows.titleRows && row > rows.titleRows->last;
        used = belowTitles ? rows.titleHeight : 0;
        pageHasRows = false;
    };
    // A print area that begins below the title rows prints them above its first page too.
    if (rows.titleRows && rows.first > rows.titleRows->last)
        used = rows.titleHeight;
    for (int row = rows.first; row <= rows.last; ++row) {
        const double height = rows.heights[static_cast<std::size_t>(row - rows.first)];
        if (row > rows.first && isManualBreak(rows, row))
            startPage(row);
        // A row taller than what is left goes to the next page; a row taller than a whole page stands alone.
        if (pageHasRows && height > 0 && used + height > available)
            startPage(row);
        used += height;
        pageHasRows = pageHasRows || height > 0;
    }
    return breaks;
}

int printScale(const spreadsheet::PageLayout& layout, const PrintedRows& rows, double columnsWidth) {
    if (!layout.fitToPages)
        return layout.zoom;
    const PrintableSize size = printableSize(layout);
    int scale = kFullScale;
    if (layout.fitToPages->wide > 0 && columnsWidth > 0) {
        const double fitting = 100.0 * layout.fitToPages->wide * size.width / columnsWidth;
        scale = std::min(scale, static_cast<int>(std::floor(fitting + 1e-9)));
    }
    scale = std::max(scale, kMinimumScale);
    if (layout.fitToPages->tall > 0) {
        // Rows do not split, so the page count is found by laying them out: the largest scale that fits.
        const auto pages = [&](int at) {
            return static_cast<int>(pageBreakRows(rows, size.height, at).size()) + 1;
        };
        if (pages(scale) > layout.fitToPages->tall) {
            int fits = kMinimumScale;  // the largest scale known to fit (or the floor)
            int tooLarge = scale;
            while (tooLarge - fits > 1) {
                const int middle = (fits + tooLarge) / 2;
                (pages(middle) <= layout.fitToPages->tall ? fits : tooLarge) = middle;
            }
            scale = fits;
        }
    }
    return scale;
}

}  // namespace embedded
