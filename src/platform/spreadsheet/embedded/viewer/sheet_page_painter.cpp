/*
 * Prints a sheet page by page from a PagePlan, drawing cells with the viewer's own model and
 * delegate. printSheet obtains the plan, sets the printer to whole sheets of paper at 96 dots to
 * the inch, and calls paintPage for each page. paintPage lays rows and columns out as Lines,
 * paints the title rows and then the page's rows through paintBand, and adds header and footer
 * outside the cells' scaling. Plan sizes and margins are in points and are converted by pixels(),
 * so the printer's resolution and kPixelsPerInch must agree.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_page_painter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/spreadsheet/common/paper_sizes.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/cell_delegate.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded::viewer {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// Pages are painted in the viewer's pixels, 96 to the inch, so cells look as they do on screen.
constexpr double kPixelsPerInch = 96;
constexpr double kPointsPerInch = 72;
constexpr int kHeaderFontPoints = 10;

// 72 points make 96 pixels, so a row of 15 points is 20 pixels high.
double pixels(double points) {
    return points * kPixelsPerInch / kPointsPerInch;
}

// Rows or columns laid end to end: each with its offset and size in pixels, hidden ones left out.
struct Line {
    // The row or column number in the sheet, counted from 1; hidden ones leave gaps in the
    // sequence.
    int index = 0;
    double start = 0;
    double size = 0;
};

// `sizes` holds points, and its first entry belongs to `sizesFirst`, not to `first`: with
// sizesFirst 2, row 5 reads sizes[3]. So `first` must not be below `sizesFirst`, and `sizes` must
// reach `last`. Sizes of 15, 0 and 30 points from start 0 give lines at 0 and 20 pixels, 20 and 40
// long, the middle one being left out.
std::vector<Line> lineUp(int first, int last, int sizesFirst, const std::vector<double>& sizes,
                         double start) {
    std::vector<Line> lines;
    for (int index = first; index <= last; ++index) {
        const double size = pixels(sizes[static_cast<std::size_t>(index - sizesFirst)]);
        if (size > 0)
            lines.push_back({index, start, size});
        start += size;
    }
    return lines;
}

// With no lines the end is the given start, so what follows moves up to that place.
double endOf(const std::vector<Line>& lines, double start) {
    return lines.empty() ? start : lines.back().start + lines.back().size;
}

// Rounds the edges, not the sizes, so neighbours meet without gap or overlap and errors do not add
// up down the page. QRect's bottom right is its last pixel, hence the -1: a column from 13.33 to
// 33.33 covers 13 to 32, and the next begins at 33.
QRect cellRect(const Line& row, const Line& column, const Line& lastRow, const Line& lastColumn) {
    const QPoint topLeft(static_cast<int>(std::lround(column.start)),
                         static_cast<int>(std::lround(row.start)));
    const QPoint bottomRight(static_cast<int>(std::lround(lastColumn.start + lastColumn.size)) - 1,
                             static_cast<int>(std::lround(lastRow.start + lastRow.size)) - 1);
    return {topLeft, bottomRight};
}

// Paints one band of rows (the title rows or the page's own) across the page's columns: merged areas once,
// over the part of them that lies in the band, the other cells one by one.
void paintBand(QPainter& painter, const SheetTableModel& model, const CellDelegate& delegate,
               const std::vector<Line>& rows, const std::vector<Line>& columns) {
    if (rows.empty() || columns.empty())
        return;
    const auto paintCell = [&](int row, int column, const QRect& rect) {
        const QModelIndex index = model.index(row - 1, column - 1);
        if (!index.isValid())
            return;  // beyond the sheet's cells: nothing is there to draw
        // Only the enabled state is set, so no cell is drawn as selected or focused.
        QStyleOptionViewItem option;
        option.rect = rect;
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, index);
    };
    // One flag per visible cell of the band, row after row; it keeps the cells of merged areas
    // from being painted again one by one.
    std::vector<bool> covered(rows.size() * columns.size(), false);
    const auto coveredAt = [&](std::size_t r, std::size_t c) { return covered[r * columns.size() + c]; };
    // An area split by a page break is painted on both pages, each time with the content of its
    // first cell. For an area over rows 3 to 6 on a page starting at row 5, the rectangle spans
    // rows 5 and 6 but the cell drawn is that of row 3, which need not be on the page.
    for (const RangeAddress& area : model.mergedAreas()) {
        std::vector<std::size_t> inRows;
        std::vector<std::size_t> inColumns;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].index >= area.firstRow && rows[r].index <= area.lastRow)
                inRows.push_back(r);
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].index >= area.firstColumn && columns[c].index <= area.lastColumn)
                inColumns.push_back(c);
        if (inRows.empty() || inColumns.empty())
            continue;
        for (const std::size_t r : inRows)
            for (const std::size_t c : inColumns)
                covered[r * columns.size() + c] = true;
        paintCell(area.firstRow, area.firstColumn,
                  cellRect(rows[inRows.front()], columns[inColumns.front()], rows[inRows.back()],
                           columns[inColumns.back()]));
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!coveredAt(r, c))
                paintCell(rows[r].index, columns[c].index,
                          cellRect(rows[r], columns[c], rows[r], columns[c]));
}

// The three parts share the full width of the band and differ only in alignment, so long texts can
// run into each other. Codes are filled in just before drawing.
void paintHeaderFooter(QPainter& painter, const spreadsheet::HeaderFooterText& parts, const QRectF& band,
                       Qt::Alignment vertical, const std::function<QString(const QString&)>& fill) {
    const std::pair<const QString*, Qt::Alignment> placed[] = {
        {&parts.left, Qt::AlignLeft}, {&parts.center, Qt::AlignHCenter}, {&parts.right, Qt::AlignRight}};
    for (const auto& [codes, horizontal] : placed)
        if (!codes->isEmpty())
            painter.drawText(band, static_cast<int>(horizontal | vertical), fill(*codes));
}

}  // namespace

// Replaces the codes in a header or footer: on page 2 of 5, "&P / &N" becomes "2 / 5". Letters
// count in either case, and a lone "&" at the end is printed as it is. Font, size, colour and
// style codes are skipped, so they do not change the look of the text.
QString headerFooterText(const QString& codes, int page, int pages, const QString& sheetName,
                         const QString& fileName) {
    QString text;
    for (qsizetype at = 0; at < codes.size(); ++at) {
        const QChar ch = codes[at];
        if (ch != QLatin1Char('&') || at + 1 == codes.size()) {
            text.append(ch);
            continue;
        }
        const QChar code = codes[++at];
        switch (code.toUpper().unicode()) {
            case '&':
                text.append(QLatin1Char('&'));
                break;
            case 'P':
                text.append(QString::number(page));
                break;
            case 'N':
                text.append(QString::number(pages));
                break;
            case 'A':
                text.append(sheetName);
                break;
            case 'F':
                text.append(fileName);
                break;
            case 'D':
                // Date and time are read while the page is painted, not when printing starts.
                text.append(QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
                break;
            case 'T':
                text.append(QTime::currentTime().toString(QStringLiteral("H:mm")));
                break;
            case '"': {  // &"font,style"
                const qsizetype close = codes.indexOf(QLatin1Char('"'), at + 1);
                // Stops on the closing quote, which the loop then steps over. A font name that is
                // never closed swallows the rest of the text.
                at = close < 0 ? codes.size() : close;
                break;
            }
            case 'K':  // &Krrggbb colour
                // Skips the six colour digits; if fewer are left, the position passes the end and
                // the loop stops.
                at += 6;
                break;
            default:
                if (code.isDigit())  // &12 font size
                    while (at + 1 < codes.size() && codes[at + 1].isDigit())
                        ++at;
                break;  // a style switch (&B, &I, &U, ...) prints nothing
        }
    }
    return text;
}

// Paints one page with the painter's origin at the corner of the paper, since the margins are
// added here. `pageIndex` counts from 0, and an index outside the plan throws std::out_of_range.
void paintPage(QPainter& painter, EmbeddedWorksheet& sheet, const PagePlan& plan, int pageIndex) {
    const PrintedPage& page = plan.pages.at(static_cast<std::size_t>(pageIndex));
    const spreadsheet::PageLayout& layout = plan.layout;
    const double scale = plan.scale / 100.0;
    SheetTableModel model(sheet);
    CellDelegate delegate;
    // The viewer's grid lines are switched off for paper.
    delegate.setGridLines(false);

    std::vector<Line> titleRows;
    if (page.withTitleRows && plan.titleRows)
        titleRows = lineUp(plan.titleRows->first, plan.titleRows->last, plan.titleRows->first,
                           plan.titleRowHeights, 0);
    // The page's rows start where the title rows end, so their own end, used for centring below,
    // includes the titles.
    const std::vector<Line> rows = lineUp(page.cells.firstRow, page.cells.lastRow, plan.rows.first,
                                          plan.rows.heights, endOf(titleRows, 0));
    const std::vector<Line> columns =
        lineUp(page.cells.firstColumn, page.cells.lastColumn, plan.columns.first, plan.columns.widths, 0);

    const PrintableSize printable = printableSize(layout);
    double left = pixels(layout.margins.left);
    double top = pixels(layout.margins.top);
    // The free space is measured after scaling: 400 pixels of columns at 50 percent take 200, and
    // a printable width of 600 then shifts them by 200. Content larger than the area stays at the
    // margin rather than moving off to the left.
    if (layout.centerHorizontally)
        left += std::max(0.0, (pixels(printable.width) - endOf(columns, 0) * scale) / 2);
    if (layout.centerVertically)
        top += std::max(0.0, (pixels(printable.height) - endOf(rows, 0) * scale) / 2);

    painter.save();
    // Moves before scaling, because the offsets are already pixels on paper; in the other order
    // the margins would shrink with the cells. The restore afterwards keeps header and footer at
    // full size.
    painter.translate(left, top);
    painter.scale(scale, scale);
    paintBand(painter, model, delegate, titleRows, columns);
    paintBand(painter, model, delegate, rows, columns);
    painter.restore();

    const QString sheetName = sheet.name();
    const QString fileName = sheet.embeddedWorkbook().name();
    const int pages = static_cast<int>(plan.pages.size());
    const auto fill = [&](const QString& codes) {
        return headerFooterText(codes, pageIndex + 1, pages, sheetName, fileName);
    };
    // The plan gives the printable height, so the margins are added back to get the paper's
    // height, from which the footer is placed.
    const double paperHeight = pixels(printable.height + layout.margins.top + layout.margins.bottom);
    const double bandWidth = pixels(printable.width);
    painter.save();
    QFont font = painter.font();
    font.setPointSize(kHeaderFontPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Twice the font's height leaves room for a second line.
    const double bandHeight = pixels(kHeaderFontPoints * 2.0);
    paintHeaderFooter(
        painter, layout.header,
        QRectF(pixels(layout.margins.left), pixels(layout.margins.header), bandWidth, bandHeight),
        Qt::AlignTop, fill);
    // The footer's band ends at its margin from the paper's lower edge and the text sits at its
    // bottom. On paper 842 points high with a footer margin of 36, the band runs from 786 to 806
    // points.
    paintHeaderFooter(painter, layout.footer,
                      QRectF(pixels(layout.margins.left),
                             paperHeight - pixels(layout.margins.footer) - bandHeight, bandWidth, bandHeight),
                      Qt::AlignBottom, fill);
    painter.restore();
}

// Refuses a sheet without pages before a printer is touched, so no empty job is started. The cast
// relies on an embedded sheet's page setup being an EmbeddedPageSetup.
PagePlan printablePlan(EmbeddedWorksheet& sheet) {
    PagePlan plan = static_cast<EmbeddedPageSetup&>(sheet.pageSetup()).pagePlan();
    if (plan.pages.empty())
        throw SpreadsheetError(QStringLiteral("提示：工作表“%1”没有可打印的内容。").arg(sheet.name()));
    return plan;
}

int printSheet(EmbeddedWorksheet& sheet, QPrinter& printer) {
    const PagePlan plan = printablePlan(sheet);
    // A paper size that is not known is printed as A4. The fallback is worked out on each call, so
    // A4 itself must be known.
    const spreadsheet::PaperDimensions paper =
        spreadsheet::paperDimensions(plan.layout.paperSize)
            .value_or(*spreadsheet::paperDimensions(spreadsheet::paper::A4));
    // These settings come before the painter begins, as Qt requires for full page and resolution.
    // Full page and zero margins put the origin at the paper's corner; otherwise the printer's
    // margins would be added to those paintPage applies.
    printer.setFullPage(true);
    printer.setResolution(static_cast<int>(kPixelsPerInch));
    printer.setPageSize(
        QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(plan.layout.orientation == spreadsheet::PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&printer))
        throw SpreadsheetError(
            QStringLiteral("提示：打印机“%1”无法打印工作表“%2”，请检查打印机是否可用。")
                .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName(),
                     sheet.name()));
    for (int index = 0; index < static_cast<int>(plan.pages.size()); ++index) {
        // The painter begins on a first page of its own, so a new page is asked for only between
        // pages.
        if (index > 0)
            printer.newPage();
        paintPage(painter, sheet, plan, index);
    }
    painter.end();
    return static_cast<int>(plan.pages.size());
}

}  // namespace embedded::viewer
