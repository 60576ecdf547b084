/*
 * Builds two ledger templates, each on the sheet handed in, from the same sequence of helpers:
 * title rows, caption rows, formatted ledger rows with their column widths, then the print setup.
 * The shared helpers write what both ledgers have in common, columns A to D above all, and each
 * entry function adds its own captions from column E on. Nothing is kept between calls; the
 * helpers meet only on the sheet, through the row and column positions of the ledger layout
 * header. The column table passed to writeLedgerRows has to agree with the captions written before
 * it. The standard is ignored, so each ledger comes out the same for every standard.
 */
#include "templates/sheets/ledger_templates.h"

#include "ledgers/ledger_sheet_layout.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace templates {
namespace {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::RangeAddress;
using spreadsheet::VerticalAlignment;
using spreadsheet::Worksheet;
namespace layout = ledgers::sheet_layout;

// Needs a lasting address, since ColumnLook refers to its number format by pointer.
const QString AmountFormat = QStringLiteral("#,##0.00");
// Quantities, prices and rates keep up to four places, amounts of foreign currency two.
const QString QuantityFormat = QStringLiteral("#,##0.00##");

// One entry of the table given to writeLedgerRows. Columns count from 1, so 1 is column A.
struct ColumnLook {
    int column;
    double width;
    HorizontalAlignment alignment;
    const QString* numberFormat;  // nullptr: text
};

// The base look of captions and ledger rows. Horizontal alignment, number format and wrapping stay
// unset here, so that each caller fills in its own before applying the change.
FormatChange framed() {
    FormatChange change;
    const Border thin{BorderWeight::Thin, std::nullopt};
    change.borders = {thin, thin, thin, thin};
    change.vertical = VerticalAlignment::Center;
    change.fontSize = 10;
    return change;
}

// The bytes of text are decoded as UTF-8, so the Chinese literals in this file have to be compiled
// as UTF-8 or the captions come out garbled.
void writeText(Worksheet& sheet, int row, int column, const char* text) {
    sheet.cell(row, column).setValue(QString::fromUtf8(text));
}

// A caption over rows 4 and 5 of one column, or over several columns of row 4.
void caption(Worksheet& sheet, const RangeAddress& area, const char* text) {
    // {4, 3, 5, 3} holds two cells and is merged; a one-cell area is only written. The text goes
    // to the top-left cell, the one a merged area shows.
    if (area.cellCount() > 1)
        sheet.formatting().merge(area);
    writeText(sheet, area.firstRow, area.firstColumn, text);
}

// The period cell is a parameter because the two ledgers keep it in different layout constants,
// while the unit and account cells are shared. lastColumn sets how far the merged title reaches,
// and so where it is centred.
void writeTitleRows(Worksheet& sheet, int lastColumn, spreadsheet::CellAddress periodCell) {
    const RangeAddress title{1, 1, 1, lastColumn};
    sheet.formatting().merge(title);
    FormatChange titleLook;
    titleLook.fontSize = 18;
    titleLook.bold = true;
    titleLook.horizontal = HorizontalAlignment::Center;
    titleLook.vertical = VerticalAlignment::Center;
    sheet.formatting().applyFormat(title, titleLook);
    sheet.structure().setRowHeight(1, 1, 30);
    writeText(sheet, layout::TitleCell.row, layout::TitleCell.column, "明细账");
    writeText(sheet, layout::UnitCell.row, layout::UnitCell.column, "核算单位：");
    writeText(sheet, layout::AccountCell.row, layout::AccountCell.column, "科目名称：");
    writeText(sheet, periodCell.row, periodCell.column, "期间：");
    // Covers rows 2 and 3 only, so it cannot shrink the 18-point title of row 1.
    FormatChange small;
    small.fontSize = 10;
    sheet.formatting().applyFormat(RangeAddress{2, 1, 3, lastColumn}, small);
}

// Formats both caption rows up to lastColumn but writes texts only for columns A to D. The
// captions that callers add afterwards from column E on therefore need no format of their own.
void writeCaptionRows(Worksheet& sheet, int lastColumn) {
    FormatChange look = framed();
    look.bold = true;
    look.horizontal = HorizontalAlignment::Center;
    look.wrapText = true;
    sheet.formatting().applyFormat(
        RangeAddress{layout::SideHeaderRow, 1, layout::ColumnCaptionRow, lastColumn}, look);
    // The year caption spans A4 and B4 with month and day below it in row 5, whereas voucher
    // number and summary have nothing below and are merged downwards over both rows.
    caption(sheet, {4, 1, 4, 2}, "年");
    writeText(sheet, 5, 1, "月份");
    writeText(sheet, 5, 2, "日");
    caption(sheet, {4, 3, 5, 3}, "凭证号");
    caption(sheet, {4, 4, 5, 4}, "摘    要");
}

// Rows 6 to 15: framed ledger rows, each column with its alignment and number format.
void writeLedgerRows(Worksheet& sheet, std::initializer_list<ColumnLook> columns) {
    // Each entry formats one column from the first to the last preformatted row. A column missing
    // from the table gets neither a frame nor a width here.
    for (const ColumnLook& column : columns) {
        FormatChange look = framed();
        look.horizontal = column.alignment;
        // Left unset for text columns, so the change names no number format for them.
        if (column.numberFormat != nullptr)
            look.numberFormat = *column.numberFormat;
        sheet.formatting().applyFormat(
            RangeAddress{layout::FirstLedgerRow, column.column, layout::LastPreformattedRow, column.column},
            look);
        // A width belongs to the whole column, so it also decides where the captions above wrap.
        sheet.structure().setColumnWidth(column.column, column.column, column.width);
    }
}

// Works on a copy of the page layout, so nothing takes effect until setLayout hands it back;
// settings not touched here keep the values the sheet had.
void setPrintLayout(Worksheet& sheet, spreadsheet::PageOrientation orientation) {
    spreadsheet::SheetPageSetup& page = sheet.pageSetup();
    spreadsheet::PageLayout layout = page.layout();
    layout.orientation = orientation;
    layout.paperSize = spreadsheet::paper::A4;
    // Every column on one page width; the rows run over as many pages as they need.
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    layout.margins.left = 36;
    layout.margins.right = 36;
    layout.centerHorizontally = true;
    // &P and &N are the spreadsheet's footer codes for the page number and the page count, filled
    // in when printing.
    layout.footer.center = QStringLiteral("第 &P 页，共 &N 页");
    page.setLayout(layout);
    // The local variable named layout does not get in the way of the namespace alias here, because
    // a name before :: is looked up among namespaces and types only.
    page.setTitleRows({1, layout::ColumnCaptionRow});
}

}  // namespace

void writeLedgerTemplate(Worksheet& sheet, workbook::StandardCode) {
    writeTitleRows(sheet, layout::LedgerColumns, layout::LedgerPeriodCell);
    // The caption look runs on over the key columns, which get a frame but no caption text, while
    // the title stops at the last ledger column.
    writeCaptionRows(sheet, layout::LedgerColumns + layout::TemplateKeyColumns);
    caption(sheet, {4, 5, 5, 5}, "借方");
    caption(sheet, {4, 6, 5, 6}, "贷方");
    caption(sheet, {4, 7, 5, 7}, "借或贷");
    caption(sheet, {4, 8, 5, 8}, "余额");

    const HorizontalAlignment centre = HorizontalAlignment::Center;
    const HorizontalAlignment left = HorizontalAlignment::Left;
    const HorizontalAlignment right = HorizontalAlignment::Right;
    // Columns 1 to 8 follow the captions above; 9 to 11 are the key columns, formatted as amounts
    // like the debit, credit and balance columns.
    writeLedgerRows(sheet, {{1, 9, centre, nullptr},
                            {2, 4.5, centre, nullptr},
                            {3, 9, centre, nullptr},
                            {4, 32, left, nullptr},
                            {5, 14, right, &AmountFormat},
                            {6, 14, right, &AmountFormat},
                            {7, 6, centre, nullptr},
                            {8, 15, right, &AmountFormat},
                            {9, 13, right, &AmountFormat},
                            {10, 13, right, &AmountFormat},
                            {11, 13, right, &AmountFormat}});
    // Past the key columns: two narrow gaps, then the quick-jump list and the tips, which the three-column
    // ledger moves to K and L when it drops the key columns.
    const std::pair<int, double> trailingWidths[] = {{12, 2}, {13, 2}, {14, 10}, {15, 12}};
    // These columns get a width only; no frame or format is applied to them.
    for (const auto& [column, width] : trailingWidths)
        sheet.structure().setColumnWidth(column, column, width);

    setPrintLayout(sheet, spreadsheet::PageOrientation::Portrait);
}

// Differs from the three-column ledger in that debit, credit and balance each take three columns:
// quantity, unit price and amount.
void writeQuantityLedgerTemplate(Worksheet& sheet, workbook::StandardCode) {
    const int lastColumn = layout::QuantityColumns;
    writeTitleRows(sheet, lastColumn, layout::QuantityPeriodCell);
    writeText(sheet, layout::UnitOrCurrencyCell.row, layout::UnitOrCurrencyCell.column, "计量单位：");
    // Sets nothing but the alignment, and for the single cell of the unit or currency caption.
    FormatChange rightAligned;
    rightAligned.horizontal = HorizontalAlignment::Right;
    sheet.formatting().applyFormat(
        RangeAddress{layout::UnitOrCurrencyCell.row, layout::UnitOrCurrencyCell.column,
                     layout::UnitOrCurrencyCell.row, layout::UnitOrCurrencyCell.column},
        rightAligned);

    writeCaptionRows(sheet, lastColumn);
    caption(sheet, {4, 5, 4, 7}, "借方");
    caption(sheet, {4, 8, 4, 10}, "贷方");
    caption(sheet, {4, 11, 5, 11}, "借或贷");
    caption(sheet, {4, 12, 4, 14}, "余额");
    // The starts must match the merged captions of row 4: 5 gives columns 5 to 7, 8 gives 8 to 10
    // and 12 gives 12 to 14. Column 11 is left out because its direction caption already fills
    // rows 4 and 5.
    for (const int first : {5, 8, 12}) {
        writeText(sheet, 5, first, "数量");
        writeText(sheet, 5, first + 1, "单价");
        writeText(sheet, 5, first + 2, "金额");
    }

    const HorizontalAlignment centre = HorizontalAlignment::Center;
    const HorizontalAlignment right = HorizontalAlignment::Right;
    // Within each group of three, quantity and price take QuantityFormat and the amount takes
    // AmountFormat, in the order of the captions in row 5. Moving a group means changing both
    // places.
    writeLedgerRows(sheet, {{1, 9, centre, nullptr},
                            {2, 4.5, centre, nullptr},
                            {3, 9, centre, nullptr},
                            {4, 26, HorizontalAlignment::Left, nullptr},
                            {5, 9, right, &QuantityFormat},
                            {6, 9, right, &QuantityFormat},
                            {7, 13, right, &AmountFormat},
                            {8, 9, right, &QuantityFormat},
                            {9, 9, right, &QuantityFormat},
                            {10, 13, right, &AmountFormat},
                            {11, 5, centre, nullptr},
                            {12, 9, right, &QuantityFormat},
                            {13, 9, right, &QuantityFormat},
                            {14, 14, right, &AmountFormat}});

    // Landscape, since fourteen columns have to fit on the width of one page.
    setPrintLayout(sheet, spreadsheet::PageOrientation::Landscape);
}

}  // namespace templates
