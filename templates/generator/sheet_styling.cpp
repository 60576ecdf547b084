/*
 * Applies the shared look of the generated sheets through small helpers that take a sheet and an
 * address. The format helpers set only the fields they mean to change in a FormatChange and apply
 * it in one call. styleHeader ends by calling drawGrid, so a header gets its lines with its fill.
 * Rows and columns count from 1.
 */
#include "templates/generator/sheet_styling.h"

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_page_setup.h"

namespace templates::generator {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;

void writeTexts(spreadsheet::Worksheet& sheet, int row, int firstColumn, const QStringList& texts) {
    // With no texts the range below would end one column before it starts.
    if (texts.isEmpty())
        return;
    spreadsheet::CellBlock block(1, static_cast<int>(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        // An untouched cell of the block stays empty instead of holding an empty text.
        if (!texts[i].isEmpty())
            block.at(1, i + 1) = spreadsheet::CellValue::text(texts[i]);
    }
    // The last column is inclusive: 21 texts from column 1 fill columns 1 to 21.
    sheet.range(RangeAddress{row, firstColumn, row, firstColumn + static_cast<int>(texts.size()) - 1})
        .setValues(block);
}

void styleTitle(spreadsheet::Worksheet& sheet, spreadsheet::CellAddress cell, double points) {
    FormatChange change;
    change.bold = true;
    change.fontSize = points;
    sheet.formatting().applyFormat({cell.row, cell.column, cell.row, cell.column}, change);
}

void styleHeader(spreadsheet::Worksheet& sheet, const RangeAddress& area, std::uint32_t fillColor,
                 std::uint32_t lines) {
    FormatChange change;
    change.bold = true;
    change.horizontal = spreadsheet::HorizontalAlignment::Center;
    change.vertical = spreadsheet::VerticalAlignment::Center;
    change.wrapText = true;
    change.fillColor = Color::fromRgb(fillColor);
    sheet.formatting().applyFormat(area, change);
    drawGrid(sheet, area, lines);
}

void drawGrid(spreadsheet::Worksheet& sheet, const RangeAddress& area, std::uint32_t color) {
    FormatChange change;
    const Border line{BorderWeight::Thin, Color::fromRgb(color)};
    // The same line goes to every border entry of the change, so neighbouring cells draw a shared
    // edge alike.
    for (std::optional<Border>& edge : change.borders)
        edge = line;
    sheet.formatting().applyFormat(area, change);
}

void fill(spreadsheet::Worksheet& sheet, const RangeAddress& area, std::uint32_t color) {
    FormatChange change;
    change.fillColor = Color::fromRgb(color);
    sheet.formatting().applyFormat(area, change);
}

void setColumnWidths(spreadsheet::Worksheet& sheet, std::initializer_list<double> widths) {
    int column = 1;
    for (const double width : widths) {
        sheet.structure().setColumnWidth(column, column, width);
        ++column;
    }
}

void setLandscapePrint(spreadsheet::Worksheet& sheet, int firstTitleRow, int lastTitleRow) {
    // Starts from the sheet's current layout so that settings not named here survive.
    spreadsheet::PageLayout layout = sheet.pageSetup().layout();
    layout.orientation = spreadsheet::PageOrientation::Landscape;
    layout.paperSize = spreadsheet::paper::A4;
    // One page wide; the 0 leaves the number of pages downwards open, so long sheets keep a
    // readable size.
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    sheet.pageSetup().setLayout(layout);
    sheet.pageSetup().setTitleRows({firstTitleRow, lastTitleRow});
}

void setColumnsFormat(spreadsheet::Worksheet& sheet, int first, int last, const QString& format) {
    // Runs to the last possible row, so rows the user adds later are formatted too.
    sheet.range(RangeAddress{1, first, spreadsheet::kMaxRows, last}).setNumberFormat(format);
}

}  // namespace templates::generator
