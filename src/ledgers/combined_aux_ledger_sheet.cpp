/*
 * Fills a sheet made from the ledger template with a computed ledger. The template is first
 * brought to this ledger's columns; then the rows go in as one block, followed by the header
 * texts, the formats, the fill rule and the print area. The steps share one last row, which for an
 * empty ledger lies just above the first ledger row, so ranges built from it need care.
 */
#include "ledgers/combined_aux_ledger_sheet.h"

#include "ledgers/ledger_sheet_blocks.h"
#include "ledgers/ledger_sheet_format.h"
#include "ledgers/ledger_sheet_layout.h"
#include "platform/spreadsheet/worksheet.h"

#include <algorithm>

namespace ledgers {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;
namespace layout = sheet_layout;
namespace combined = combined_aux_layout;

void writeText(Worksheet& sheet, spreadsheet::CellAddress cell, const QString& text) {
    sheet.cell(cell.row, cell.column).setValue(CellValue::text(text));
}

// A caption over rows 4 and 5 of one column, centred.
void writeColumnCaption(Worksheet& sheet, int column, QStringView caption) {
    const RangeAddress area{layout::SideHeaderRow, column, layout::ColumnCaptionRow, column};
    spreadsheet::FormatChange centred;
    centred.horizontal = spreadsheet::HorizontalAlignment::Center;
    centred.vertical = spreadsheet::VerticalAlignment::Center;
    sheet.formatting().applyFormat(area, centred);
    sheet.formatting().merge(area);
    // Written to the upper cell, since a merged area shows the value of its top left cell.
    writeText(sheet, {area.firstRow, column}, caption.toString());
}

// The account columns of the ledger rows: codes as whole numbers, centred; names as text, left-aligned.
void formatAccountColumns(Worksheet& sheet, int lastRow) {
    spreadsheet::SheetStructure& structure = sheet.structure();
    structure.setColumnWidth(combined::AccountCodeColumn, combined::AccountCodeColumn,
                             combined::AccountCodeWidth);
    structure.setColumnWidth(combined::AccountNameColumn, combined::AccountNameColumn,
                             combined::AccountNameWidth);
    writeColumnCaption(sheet, combined::AccountCodeColumn, combined::AccountCodeCaption);
    writeColumnCaption(sheet, combined::AccountNameColumn, combined::AccountNameCaption);
    // Widths and captions are already set, so an empty ledger keeps its column heads. Going on
    // would build a range that ends above its start and would format the caption row.
    if (lastRow < layout::FirstLedgerRow)
        return;

    spreadsheet::FormatChange code;
    code.numberFormat = combined::AccountCodeFormat.toString();
    code.horizontal = spreadsheet::HorizontalAlignment::Center;
    code.vertical = spreadsheet::VerticalAlignment::Center;
    sheet.formatting().applyFormat(RangeAddress{layout::FirstLedgerRow, combined::AccountCodeColumn, lastRow,
                                                combined::AccountCodeColumn},
                                   code);
    spreadsheet::FormatChange name;
    // The text format: a name made of digits that the user types here later stays text.
    name.numberFormat = QStringLiteral("@");
    name.horizontal = spreadsheet::HorizontalAlignment::Left;
    sheet.formatting().applyFormat(RangeAddress{layout::FirstLedgerRow, combined::AccountNameColumn, lastRow,
                                                combined::AccountNameColumn},
                                   name);
}

}  // namespace

// Widens the common ledger columns by the two account columns. The accounts must have an entry for
// every row, as computeCombinedAuxLedger provides.
CellBlock combinedAuxRowBlock(const CombinedAuxLedger& ledger) {
    const CellBlock ledgerColumns = ledgerRowBlock(ledger.rows);
    CellBlock block(ledgerColumns.rows(), combined::LastColumn);
    for (int row = 1; row <= block.rows(); ++row) {
        for (int column = 1; column <= ledgerColumns.columns(); ++column)
            block.at(row, column) = ledgerColumns.at(row, column);
        // Block rows count from 1 and the vector from 0, so row 1 takes accounts[0].
        const LineAccount& account = ledger.accounts[static_cast<std::size_t>(row - 1)];
        block.at(row, combined::AccountCodeColumn) = account.code;
        block.at(row, combined::AccountNameColumn) = account.name;
    }
    return block;
}

// Written for the first ledger row, with the column fixed and the row relative, so the spreadsheet
// moves it along: if that row is 6, row 9 tests $D9. The summary is compared as a whole; one that
// merely contains a marked text is not filled, but a voucher line whose summary equals one is.
QString combinedAuxMarkedRowFormula() {
    const QString row = QString::number(layout::FirstLedgerRow);
    QStringList tests;
    for (const QStringView text : {MonthTotalRowText, YearTotalRowText, OpeningRowText})
        tests << QStringLiteral("$D%1=\"%2\"").arg(row, text);
    return QStringLiteral("=OR(%1)=TRUE").arg(tests.join(u','));
}

void writeCombinedAuxLedgerSheet(Worksheet& sheet, const CombinedAuxLedger& ledger) {
    // The last row is included: three rows starting at row 6 would end at row 8.
    const int lastRow = layout::FirstLedgerRow + static_cast<int>(ledger.rows.size()) - 1;
    // Has to come first. The addresses below count the columns as they stand after the deletion,
    // and deleting later would shift or remove ledger data already written.
    sheet.structure().deleteColumns(combined::DroppedTemplateColumn, 1);

    const CellBlock block = combinedAuxRowBlock(ledger);
    if (!block.isEmpty())
        sheet.range(RangeAddress{layout::FirstLedgerRow, 1, lastRow, combined::LastColumn}).setValues(block);
    writeText(sheet, layout::TitleCell, ledger.headers.title);
    writeText(sheet, layout::UnitCell, ledger.headers.unit);
    writeText(sheet, layout::AccountCell, ledger.headers.item);
    writeText(sheet, layout::LedgerPeriodCell, ledger.headers.period);
    writeText(sheet, layout::StartYearCell, ledger.headers.startYear);

    // The model row's formats are extended across the account columns as well, so the account
    // formats follow and have the last word there.
    extendModelRowFormats(sheet, lastRow, combined::LastColumn);
    formatAccountColumns(sheet, lastRow);

    // The fill follows the summary, so it stays right when the user sorts or edits the rows.
    spreadsheet::FormatChange fill;
    fill.fillColor = layout::MarkedRowFill;
    // With no rows the last row lies above the first, so the larger of the two keeps the rule on a
    // valid range of one row.
    sheet.conditionalFormats().addExpressionRule(
        RangeAddress{layout::FirstLedgerRow, 1, std::max(lastRow, layout::FirstLedgerRow),
                     combined::LastColumn},
        combinedAuxMarkedRowFormula(), fill);

    setLedgerPrintArea(sheet, lastRow, combined::LastColumn);
}

}  // namespace ledgers
