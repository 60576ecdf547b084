#include "templates/sheets/voucher_print_templates.h"

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "vouchers/voucher_paper_style.h"

namespace templates {
namespace {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::CellValue;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::RangeAddress;
using spreadsheet::VerticalAlignment;
using spreadsheet::Worksheet;
using vouchers::PaperStyle;

const QString kFont = QStringLiteral("宋体");
const QString kAmountFormat = QStringLiteral("#,##0.00;-#,##0.00;");
constexpr double kPointsPerCm = 72 / 2.54;
// Page margins of every style; the forms carry their own white space.
constexpr double kMarginCm = 0.8;

// Heights in points of the block's fixed rows at full size; small forms shrink them.
struct RowHeights {
    double title;
    double brand;
    double caption;  // date and unit rows
    double header;
    double line;
    double totals;
    double signatories;
};

RowHeights rowHeights(double blockHeightPoints, int linesPerBlock) {
    RowHeights heights{30, 12, 18, 20, 24, 20, 20};
    // Forms under 10 cm (three on an A4 sheet) take smaller rows so that space is left between them.
    if (blockHeightPoints < 10 * kPointsPerCm)
        heights = {24, 10, 15, 17, 19, 17, 17};
    else if (linesPerBlock * heights.line + 138 > blockHeightPoints - 40)
        heights.line = 22;
    return heights;
}

FormatChange font(double size, bool bold = false) {
    FormatChange change;
    change.fontName = kFont;
    change.fontSize = size;
    change.bold = bold;
    change.vertical = VerticalAlignment::Center;
    return change;
}

FormatChange lined(FormatChange change) {
    for (std::optional<Border>& edge : change.borders)
        edge = Border{BorderWeight::Thin, std::nullopt};
    return change;
}

// The first block, from which the others take their formats.
void formatFirstBlock(Worksheet& sheet, const PaperStyle& style) {
    const int n = style.linesPerBlock;
    const int header = vouchers::BlockLinesHeaderRow;
    const int totals = vouchers::blockTotalsRow(style);
    const int signatories = vouchers::blockSignatoryRow(style);
    spreadsheet::CellFormatting& formatting = sheet.formatting();

    FormatChange base = font(10);
    formatting.applyFormat(RangeAddress{1, 1, style.blockHeight, vouchers::PrintLastColumn}, base);

    FormatChange title = font(18, true);
    title.horizontal = HorizontalAlignment::Center;
    formatting.merge(RangeAddress{1, 1, 1, 6});
    formatting.applyFormat(RangeAddress{1, 1, 1, 6}, title);

    FormatChange brand = font(8);
    brand.horizontal = HorizontalAlignment::Right;
    brand.fontColor = spreadsheet::Color::fromRgb(0x808080);
    formatting.applyFormat(RangeAddress{2, 6, 2, 6}, brand);

    FormatChange date = font(10);
    date.horizontal = HorizontalAlignment::Center;
    formatting.merge(RangeAddress{vouchers::BlockDateRow, 3, vouchers::BlockDateRow, 5});
    formatting.applyFormat(RangeAddress{vouchers::BlockDateRow, 3, vouchers::BlockDateRow, 5}, date);
    formatting.merge(RangeAddress{vouchers::BlockUnitRow, 1, vouchers::BlockUnitRow, 3});
    FormatChange number = font(10);
    number.horizontal = HorizontalAlignment::Right;
    formatting.applyFormat(RangeAddress{vouchers::BlockUnitRow, 6, vouchers::BlockUnitRow, 6}, number);

    // The lines table: summary, account over B to D, debit and credit, from the header to the totals row.
    for (int row = header; row <= totals; ++row)
        formatting.merge(RangeAddress{row, 2, row, 4});
    formatting.applyFormat(RangeAddress{header, 1, totals, 6}, lined(font(10)));
    FormatChange headings = lined(font(11, true));
    headings.horizontal = HorizontalAlignment::Center;
    formatting.applyFormat(RangeAddress{header, 1, header, 6}, headings);
    FormatChange texts;
    texts.wrapText = true;
    texts.horizontal = HorizontalAlignment::Left;
    formatting.applyFormat(RangeAddress{header + 1, 1, header + n, 4}, texts);
    FormatChange amounts;
    amounts.numberFormat = kAmountFormat;
    amounts.horizontal = HorizontalAlignment::Right;
    formatting.applyFormat(RangeAddress{header + 1, 5, totals, 6}, amounts);
    FormatChange totalsCaption;
    totalsCaption.horizontal = HorizontalAlignment::Center;
    totalsCaption.bold = true;
    formatting.applyFormat(RangeAddress{totals, 2, totals, 4}, totalsCaption);

    formatting.merge(RangeAddress{signatories, 1, signatories, 6});
}

void setBlockRowHeights(Worksheet& sheet, const PaperStyle& style, int top, const RowHeights& heights,
                        double spacing) {
    const int n = style.linesPerBlock;
    spreadsheet::SheetStructure& rows = sheet.structure();
    rows.setRowHeight(top + 1, top + 1, heights.title);
    rows.setRowHeight(top + 2, top + 2, heights.brand);
    rows.setRowHeight(top + 3, top + 4, heights.caption);
    rows.setRowHeight(top + 5, top + 5, heights.header);
    rows.setRowHeight(top + 6, top + 5 + n, heights.line);
    rows.setRowHeight(top + n + 6, top + n + 6, heights.totals);
    rows.setRowHeight(top + n + 7, top + style.blockHeight - 3, heights.signatories);
    rows.setRowHeight(top + style.blockHeight - 2, top + style.blockHeight, spacing);
}

void writeBlockTexts(spreadsheet::CellBlock& texts, const PaperStyle& style, int top) {
    const auto put = [&](int row, int column, const QString& text) {
        texts.at(top + row, column) = CellValue::text(text);
    };
    put(1, 1, QStringLiteral("记  账  凭  证"));
    put(2, 6, QStringLiteral("[澜禾软件]"));
    put(vouchers::BlockLinesHeaderRow, 1, QStringLiteral("摘    要"));
    put(vouchers::BlockLinesHeaderRow, 2, QStringLiteral("会  计  科  目"));
    put(vouchers::BlockLinesHeaderRow, 5, QStringLiteral("借方金额"));
    put(vouchers::BlockLinesHeaderRow, 6, QStringLiteral("贷方金额"));
    put(vouchers::blockTotalsRow(style), 1, QStringLiteral("附单据数        张"));
    put(vouchers::blockTotalsRow(style), 2, QStringLiteral("合        计"));
    put(vouchers::blockSignatoryRow(style), 1,
        QStringLiteral(
            "  财务主管：            记账：            复核：            出纳：            制单："));
}

void setPrint(Worksheet& sheet, const VoucherPaper& paper, int blockHeight) {
    spreadsheet::PageLayout layout;
    layout.paperSize = paper.paperSize;
    layout.orientation =
        paper.landscape ? spreadsheet::PageOrientation::Landscape : spreadsheet::PageOrientation::Portrait;
    const double margin = kMarginCm * kPointsPerCm;
    layout.margins = {margin, margin, margin, margin, 0, 0};
    layout.centerHorizontally = true;
    // The form's six columns on the paper's width wherever the spreadsheet measures its columns wider (an
    // office without the form's font measures them with a wider one); the rows keep the breaks below.
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    sheet.pageSetup().setLayout(layout);
    // Each sheet of paper takes its forms whole: the page breaks fall between forms, never inside one.
    const int rowsPerSheet = blockHeight * paper.blocksPerSheet;
    for (int row = rowsPerSheet + 1; row <= VoucherPrintTemplateRows; row += rowsPerSheet)
        sheet.pageSetup().addRowBreak(row);
}

}  // namespace

VoucherPaper voucherPaper(int style) {
    switch (style) {
        case 2:
            return {spreadsheet::paper::B5, true, 12, 1};  // 24 x 12 cm forms
        case 3:
            return {spreadsheet::paper::A4, false, 13.8, 2};
        case 4:
            return {spreadsheet::paper::A5, true, 11, 1};  // 21 x 11 cm forms
        case 5:
            return {spreadsheet::paper::A4, false, 9.2, 3};
        case 6:
            return {spreadsheet::paper::B5, true, 14, 1};  // 24 x 14 cm forms
        default:
            return {spreadsheet::paper::A4, false, 12, 2};  // 21 x 12 cm forms
    }
}

void writeVoucherPrintTemplate(Worksheet& sheet, int styleNumber) {
    const PaperStyle style = vouchers::paperStyle(styleNumber);
    const VoucherPaper paper = voucherPaper(styleNumber);
    const int blocks = VoucherPrintTemplateRows / style.blockHeight;
    const int n = style.linesPerBlock;

    // F is wide enough for the voucher number with its page ("凭证号： 记-0001 - 1/2"), and D for what a
    // foreign-currency or quantity voucher shows there: a foreign amount and its sum in the comma style up
    // to "99,999,999.99", or a quantity with its unit and price ("1500.5吨*3.25"). A plain voucher's
    // account spans B to D.
    sheet.structure().setColumnWidth(1, 1, 21);
    sheet.structure().setColumnWidth(2, 3, 8);
    sheet.structure().setColumnWidth(4, 4, 16);
    sheet.structure().setColumnWidth(5, 5, 13);
    sheet.structure().setColumnWidth(6, 6, 27);

    spreadsheet::CellBlock texts(VoucherPrintTemplateRows, vouchers::PrintLastColumn);
    for (int block = 0; block < blocks; ++block)
        writeBlockTexts(texts, style, block * style.blockHeight);
    sheet.range(RangeAddress{1, 1, VoucherPrintTemplateRows, vouchers::PrintLastColumn}).setValues(texts);

    formatFirstBlock(sheet, style);
    const double blockPoints = paper.blockHeightCm * kPointsPerCm;
    const RowHeights heights = rowHeights(blockPoints, n);
    const double fixed = heights.title + heights.brand + 2 * heights.caption + heights.header +
                         n * heights.line + heights.totals + heights.signatories;
    const double spacing = std::max(6.0, (blockPoints - fixed) / 3);
    const spreadsheet::Range firstBlock =
        sheet.range(RangeAddress{1, 1, style.blockHeight, vouchers::PrintLastColumn});
    for (int block = 0; block < blocks; ++block) {
        const int top = block * style.blockHeight;
        if (block > 0)
            sheet.formatting().pasteSpecial(firstBlock, {top + 1, 1}, spreadsheet::PasteKind::Formats);
        setBlockRowHeights(sheet, style, top, heights, spacing);
        // Each form sums its own lines; a voucher longer than one form gets its totals from the print.
        sheet.range(RangeAddress{top + n + 6, 5, top + n + 6, 6})
            .setFormulaR1C1(QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(n));
    }
    setPrint(sheet, paper, style.blockHeight);
}

void writeVoucherPrintTemplate01(Worksheet& sheet, workbook::StandardCode) {
    writeVoucherPrintTemplate(sheet, 1);
}
void writeVoucherPrintTemplate02(Worksheet& sheet, workbook::StandardCode) {
    writeVoucherPrintTemplate(sheet, 2);
}
void writeVoucherPrintTemplate03(Worksheet& sheet, workbook::StandardCode) {
    writeVoucherPrintTemplate(sheet, 3);
}
void writeVoucherPrintTemplate04(Worksheet& sheet, workbook::StandardCode) {
    writeVoucherPrintTemplate(sheet, 4);
}
void writeVoucherPrintTemplate05(Worksheet& sheet, workbook::StandardCode) {
    writeVoucherPrintTemplate(sheet, 5);
}
void writeVoucherPrintTemplate06(Worksheet& sheet, workbook::StandardCode) {
    writeVoucherPrintTemplate(sheet, 6);
}

}  // namespace templates
