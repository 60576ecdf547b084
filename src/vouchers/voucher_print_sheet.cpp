/*
 * Replaces the workbook's print sheet with a new copy of a paper style's template and fills it
 * from a layout computed beforehand. The old sheet has to go first, because the copy takes the
 * same fixed name; after that the pages are written, and the finish sets the print area and cuts
 * off the blocks left over. Blocks follow one another every style.blockHeight rows, and both
 * writing and finishing count on that spacing, so each step needs the same style. With nothing to
 * print, the copy is cut back to its first rows instead.
 */
#include "vouchers/voucher_print_sheet.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {
namespace {

using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;

// Both ends are included, so 16 to 1440 deletes 1425 rows. A last row above the first deletes
// nothing, which happens when the printed pages already reach the end of the range to drop.
void deleteRowsThrough(Worksheet& sheet, int first, int last) {
    if (last >= first)
        sheet.structure().deleteRows(first, last - first + 1);
}

}  // namespace

void removeVoucherPrintSheet(spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet* old = workbook.findSheet(workbook::VoucherPrintSheet.toString());
    if (old == nullptr)
        return;
    // Showing and removing share one try, so a SpreadsheetError from either leaves the sheet in
    // the workbook and does not reach the caller.
    try {
        if (old->visibility() != spreadsheet::SheetVisibility::Visible)
            old->setVisibility(spreadsheet::SheetVisibility::Visible);
        old->remove();
    } catch (const spreadsheet::SpreadsheetError&) {
        // Deliberately passed over: renaming the fresh copy then reports the sheet in the way.
    }
}

Worksheet& copyVoucherPrintTemplate(spreadsheet::Workbook& workbook, const PaperStyle& style) {
    Worksheet& source = workbook.sheetNamed(style.templateName);
    Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
    // The state is remembered because the template is made visible for the copying. Afterwards a
    // template that was visible becomes hidden, and one that was not visible gets its former state
    // back; the failure path does the same before it rethrows.
    const spreadsheet::SheetVisibility visibility = source.visibility();
    source.setVisibility(spreadsheet::SheetVisibility::Visible);
    Worksheet* copy = nullptr;
    try {
        copy = source.copy(vouchers, spreadsheet::Placement::Before);
        copy->setName(workbook::VoucherPrintSheet.toString());
    } catch (...) {
        // The pointer is still null when the copying itself failed. When only the naming failed,
        // the new sheet is removed so that no unnamed copy stays behind.
        if (copy != nullptr)
            copy->remove();
        source.setVisibility(visibility == spreadsheet::SheetVisibility::Visible
                                 ? spreadsheet::SheetVisibility::Hidden
                                 : visibility);
        throw;
    }
    source.setVisibility(visibility == spreadsheet::SheetVisibility::Visible
                             ? spreadsheet::SheetVisibility::Hidden
                             : visibility);
    return *copy;
}

void emptyVoucherPrintSheet(Worksheet& sheet) {
    deleteRowsThrough(sheet, EmptyPrintSheetFirstDroppedRow, EmptyPrintSheetLastDroppedRow);
}

void prepareExtraColumnBlock(Worksheet& sheet, const PaperStyle& style, const ExtraColumnBlock& block) {
    const int n = style.linesPerBlock;
    const int headerRow = block.blockIndex * style.blockHeight + BlockLinesHeaderRow;
    // With 5 lines per block, the lines take headerRow + 1 to headerRow + 5 and the totals
    // headerRow + 6. blockIndex counts from 0, so the first block has its header at
    // BlockLinesHeaderRow itself.
    const int totalsRow = headerRow + n + 1;
    spreadsheet::CellFormatting& formatting = sheet.formatting();
    for (int row = headerRow; row <= totalsRow; ++row) {
        formatting.unmerge(RangeAddress{row, PrintAccountColumn, row, PrintAccountColumn});
        // Each row is merged by itself, because one merge over the whole block would leave a
        // single cell for all the lines.
        formatting.merge(RangeAddress{row, PrintAccountColumn, row, PrintDateColumn});
    }
    const spreadsheet::Border hairline{spreadsheet::BorderWeight::Hairline, std::nullopt};
    spreadsheet::FormatChange insideHorizontal;
    insideHorizontal.borders[static_cast<int>(spreadsheet::BorderEdge::Bottom)] = hairline;
    // Bottom edges stop one row above the totals, and the right edges below stop one column before
    // the extra column. Only the inner lines are drawn this way, and the block's outer frame is
    // left as the template has it.
    formatting.applyFormat(RangeAddress{headerRow, PrintAccountColumn, totalsRow - 1, PrintExtraColumn},
                           insideHorizontal);
    spreadsheet::FormatChange insideVertical;
    insideVertical.borders[static_cast<int>(spreadsheet::BorderEdge::Right)] = hairline;
    formatting.applyFormat(RangeAddress{headerRow, PrintAccountColumn, totalsRow, PrintDateColumn},
                           insideVertical);

    // Starts below the header and includes the totals row, so the sum is shown in the same format
    // as the figures above it.
    const RangeAddress figures{headerRow + 1, PrintExtraColumn, totalsRow, PrintExtraColumn};
    if (block.kind == ExtraColumnKind::ForeignCurrency) {
        sheet.cell(headerRow, PrintExtraColumn).setValue(QStringLiteral("外币"));
        formatting.applyNamedStyle(figures, QStringLiteral("Comma"));
    } else {
        sheet.cell(headerRow, PrintExtraColumn).setValue(QStringLiteral("数量*单价"));
        spreadsheet::FormatChange centred;
        centred.horizontal = spreadsheet::HorizontalAlignment::Center;
        formatting.applyFormat(figures, centred);
    }
    // The reference is relative: with 5 lines it sums the five cells directly above the totals
    // row, whichever block this is.
    sheet.cell(totalsRow, PrintExtraColumn).setFormulaR1C1(QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(n));
}

void writeVoucherPages(Worksheet& sheet, const PaperStyle& style, const VoucherPrintLayout& layout) {
    for (const ExtraColumnBlock& block : layout.extraColumnBlocks)
        prepareExtraColumnBlock(sheet, style, block);
    const int totalsRow = blockTotalsRow(style);
    for (const PrintedPage& page : layout.pages) {
        // The Block... rows count within a block and need the page's top added, whereas line.row
        // is already a row of the sheet.
        const int top = page.top;
        sheet.cell(top + BlockDateRow, PrintDateColumn).setValue(page.date);
        sheet.cell(top + BlockUnitRow, PrintSummaryColumn).setValue(page.unit);
        sheet.cell(top + BlockUnitRow, PrintNumberColumn).setValue(page.number);
        sheet.cell(top + blockSignatoryRow(style), PrintSummaryColumn).setValue(page.signatories);
        sheet.cell(top + totalsRow, PrintSummaryColumn).setValue(page.attachments);
        for (const PrintedLine& line : page.lines) {
            sheet.cell(line.row, PrintSummaryColumn).setValue(line.summary);
            sheet.cell(line.row, PrintAccountColumn).setValue(line.accountName);
            sheet.cell(line.row, PrintDebitColumn).setValue(line.debit);
            sheet.cell(line.row, PrintCreditColumn).setValue(line.credit);
            // Only lines with an extra value write to this column; on other pages it keeps what
            // the template holds.
            if (line.extra)
                sheet.cell(line.row, PrintExtraColumn).setValue(*line.extra);
        }
        // A page without totals keeps its two totals cells as the template has them.
        if (page.totals) {
            sheet.cell(top + totalsRow, PrintDebitColumn).setValue(page.totals->debit.toDouble());
            sheet.cell(top + totalsRow, PrintCreditColumn).setValue(page.totals->credit.toDouble());
        }
    }
}

void finishVoucherPrintSheet(Worksheet& sheet, const PaperStyle& style, const PrintSheetFinish& finish) {
    if (finish.removeBrandText) {
        spreadsheet::FindOptions brand;
        brand.pattern = BrandText;
        brand.lookIn = spreadsheet::FindIn::Formulas;
        // A partial match takes the text out of longer cell contents and keeps the rest of the
        // cell.
        brand.lookAt = spreadsheet::FindMatch::Part;
        sheet.editing().replace(sheet.usedRange().address(), brand, QString());
    }
    // At least one block is kept even for a page count of 0. With 3 pages and a block height of
    // 20, the print area ends at row 60, the breaks are set at rows 21, 41 and 61, and deleting
    // starts at row 61.
    const int lastRow = std::max(1, finish.pageCount) * style.blockHeight;
    sheet.pageSetup().setPrintArea(RangeAddress{1, 1, lastRow, PrintLastColumn});
    if (finish.pageBreaks)
        for (int page = 1; page <= finish.pageCount; ++page)
            sheet.pageSetup().addRowBreak(page * style.blockHeight + 1);
    deleteRowsThrough(sheet, lastRow + 1, finish.lastDroppedRow);
}

}  // namespace vouchers
