#include "ledgers/ledger_sheet_writer.h"

#include "ledgers/ledger_codes.h"
#include "ledgers/ledger_column_widths.h"
#include "ledgers/ledger_sheet_blocks.h"
#include "ledgers/ledger_sheet_format.h"
#include "ledgers/ledger_sheet_layout.h"
#include "platform/spreadsheet/worksheet.h"

#include <algorithm>

namespace ledgers {
namespace {

using spreadsheet::CellAddress;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;
namespace layout = sheet_layout;

void writeCell(Worksheet& sheet, CellAddress cell, const QString& text) {
    sheet.cell(cell.row, cell.column).setValue(CellValue::text(text));
}

void writeBlock(Worksheet& sheet, CellAddress topLeft, const CellBlock& block) {
    if (block.isEmpty())
        return;
    sheet
        .range(RangeAddress{topLeft.row, topLeft.column, topLeft.row + block.rows() - 1,
                            topLeft.column + block.columns() - 1})
        .setValues(block);
}

// The template brings three key columns; the ledger needs one per key. Inserted columns take the look and
// width of the first key column, as the spreadsheet gives an inserted column the format on its left.
void fitKeyColumns(Worksheet& sheet, int keyCount) {
    spreadsheet::SheetStructure& structure = sheet.structure();
    if (keyCount < layout::TemplateKeyColumns) {
        structure.deleteColumns(layout::FirstKeyColumn + keyCount, layout::TemplateKeyColumns - keyCount);
        return;
    }
    const int added = keyCount - layout::TemplateKeyColumns;
    if (added == 0)
        return;
    const int firstAdded = layout::FirstKeyColumn + 1;
    structure.insertColumns(firstAdded, added);
    const int templateRows = std::max(sheet.usedRange().lastRow(), layout::LastPreformattedRow);
    const spreadsheet::Range model =
        sheet.range(RangeAddress{1, layout::FirstKeyColumn, templateRows, layout::FirstKeyColumn});
    for (int column = firstAdded; column < firstAdded + added; ++column)
        sheet.formatting().pasteSpecial(model, {1, column}, spreadsheet::PasteKind::Formats);
    structure.setColumnWidth(firstAdded, firstAdded + added - 1,
                             structure.columnWidth(layout::FirstKeyColumn));
}

// The side the key columns list, centred over all of them.
void writeSideHeader(Worksheet& sheet, const QString& text, int lastColumn) {
    const RangeAddress header{layout::SideHeaderRow, layout::FirstKeyColumn, layout::SideHeaderRow,
                              lastColumn};
    spreadsheet::FormatChange centred;
    centred.horizontal = spreadsheet::HorizontalAlignment::Center;
    centred.vertical = spreadsheet::VerticalAlignment::Center;
    centred.wrapText = false;
    centred.indent = 0;
    sheet.formatting().applyFormat(header, centred);
    sheet.formatting().merge(header);
    writeCell(sheet, {layout::SideHeaderRow, layout::FirstKeyColumn}, text);
}

void writeTipBlock(Worksheet& sheet) {
    const CellAddress first = layout::TipFirstCell;
    CellBlock tips(static_cast<int>(layout::TipLines.size()), 1);
    for (int line = 1; line <= tips.rows(); ++line)
        tips.at(line, 1) = CellValue::text(layout::TipLines[static_cast<std::size_t>(line - 1)].toString());
    writeBlock(sheet, first, tips);
    spreadsheet::FormatChange font;
    font.fontColor = spreadsheet::Color::fromThemeColor(layout::TipFontThemeColor);
    sheet.formatting().applyFormat(
        RangeAddress{first.row, first.column, first.row + tips.rows() - 1, first.column}, font);
}

// The months of a long detail ledger in column K, each the first row of its month, and the row after the
// ledger last.
void writeQuickJumpList(Worksheet& sheet, const std::vector<QuickJumpEntry>& entries) {
    const CellAddress caption = layout::QuickJumpCaptionCell;
    CellBlock list(static_cast<int>(entries.size()) + 1, 1);
    list.at(1, 1) = CellValue::text(layout::QuickJumpCaption.toString());
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.at(static_cast<int>(i) + 2, 1) = CellValue::text(entries[i].text);
    writeBlock(sheet, caption, list);

    // Each entry leads to its row of the finished sheet (it is written under a working name and renamed
    // once complete): no address, a sub-address with the sheet's name.
    spreadsheet::SheetObjects& objects = sheet.objects();
    const QString target =
        spreadsheet::quotedSheetName(ledgerSheetName(LedgerFormat::ThreeColumn).toString()) +
        QStringLiteral("!A");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = caption.row + static_cast<int>(i) + 1;
        objects.addHyperlink(RangeAddress{row, caption.column, row, caption.column}, {},
                             target + QString::number(entries[i].targetRow));
    }

    spreadsheet::FormatChange look;
    const spreadsheet::Border hairline{spreadsheet::BorderWeight::Hairline, std::nullopt};
    look.borders = {hairline, hairline, hairline, hairline};
    look.horizontal = spreadsheet::HorizontalAlignment::Center;
    look.vertical = spreadsheet::VerticalAlignment::Center;
    look.fillPattern = QStringLiteral("solid");
    look.fillColor = layout::MarkedRowFill;
    sheet.formatting().applyFormat(
        RangeAddress{caption.row, caption.column, caption.row + list.rows() - 1, caption.column}, look);
}

void writeHeaders(Worksheet& sheet, const LedgerHeaders& headers, CellAddress periodCell) {
    writeCell(sheet, layout::TitleCell, headers.title);
    writeCell(sheet, layout::UnitCell, headers.unit);
    writeCell(sheet, layout::AccountCell, headers.account);
    writeCell(sheet, periodCell, headers.period);
    writeCell(sheet, layout::StartYearCell, headers.startYear);
}

int lastLedgerRow(const std::vector<LedgerRow>& rows) {
    return layout::FirstLedgerRow + static_cast<int>(rows.size()) - 1;
}

}  // namespace

void writeLedgerSheet(Worksheet& sheet, const LedgerResult& result, const LedgerSheetOptions& options) {
    const bool multiColumn = result.format == LedgerFormat::MultiColumn;
    const bool detail = result.type == LedgerType::Detail;
    const int keyCount = multiColumn ? static_cast<int>(result.keys.size()) : 0;
    const int lastColumn = layout::LedgerColumns + keyCount;
    const int lastRow = lastLedgerRow(result.rows);

    if (!multiColumn || keyCount > 0)
        fitKeyColumns(sheet, keyCount);
    writeBlock(sheet, {layout::FirstLedgerRow, 1}, ledgerRowBlock(result.rows));
    writeHeaders(sheet, result.headers, layout::LedgerPeriodCell);
    // A general ledger's key columns carry the side header only: its rows are totals of the account.
    if (detail && keyCount > 0)
        writeBlock(sheet, {layout::ColumnCaptionRow, layout::FirstKeyColumn},
                   keyColumnBlock(result.keys, result.rows));
    // A general ledger's rows and print run over A to H only; the key columns keep just their header.
    const int ledgerLastColumn = detail ? lastColumn : layout::LedgerColumns;
    extendModelRowFormats(sheet, lastRow, ledgerLastColumn);
    if (detail)
        shadeMarkedRows(sheet, markedRowSpans(result.rows, layout::FirstLedgerRow), lastColumn);
    setLedgerPrintArea(sheet, lastRow, ledgerLastColumn);
    if (detail && result.fullRange && options.chartLastRow < layout::TipChartRowLimit &&
        !options.exportingAllLedgers && keyCount == 0) {
        if (options.look.tip == UsageTip::TipBlock)
            writeTipBlock(sheet);
        else
            writeCell(sheet, layout::SingleTipCell, layout::SingleTip.toString());
    }
    if (keyCount > 0)
        writeSideHeader(sheet, result.headers.sideHeader, lastColumn);

    trimTrailingEmptyPage(sheet);
    if (detail && !options.exportingAllLedgers && result.format == LedgerFormat::ThreeColumn &&
        lastRow >= options.look.quickJumpMinimumLastRow)
        writeQuickJumpList(sheet, quickJumpEntries(result.rows, layout::FirstLedgerRow));
}

void writeQuantityLedgerSheet(Worksheet& sheet, const LedgerResult& result, const LedgerSheetLook& look) {
    const int lastColumn = layout::QuantityColumns;
    const int lastRow = lastLedgerRow(result.rows);

    writeBlock(sheet, {layout::FirstLedgerRow, 1},
               quantityRowBlock(result.rows, result.format, look.roundOpeningUnitPrice));
    writeHeaders(sheet, result.headers, layout::QuantityPeriodCell);
    writeCell(sheet, layout::UnitOrCurrencyCell, result.headers.unitOrCurrency);
    if (result.format == LedgerFormat::ForeignCurrency) {
        for (const auto& [column, caption] : ForeignCurrencyColumnCaptions)
            writeCell(sheet, {layout::ColumnCaptionRow, column}, caption.toString());
    }
    extendModelRowFormats(sheet, lastRow, lastColumn);
    shadeMarkedRows(sheet, markedRowSpans(result.rows, layout::FirstLedgerRow), lastColumn);
    setLedgerPrintArea(sheet, lastRow, lastColumn);

    fitQuantityColumnWidths(sheet, lastRow);
    trimTrailingEmptyPage(sheet);
}

}  // namespace ledgers
