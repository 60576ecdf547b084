/*
 * Fills the voucher sheet in two steps that share the column numbers of VoucherColumn.
 * layOutVoucherSheet writes title, headers, widths, formats, grid, markers and the table;
 * writeVoucherLines then puts the lines into the data rows as one block. The caller ties the two
 * together: lastLineRow has to be the row the last line will land in, 2 plus the number of lines,
 * or the table ends at the wrong row.
 */
#include "templates/generator/voucher_sheet_writer.h"

#include <algorithm>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/range.h"
#include "templates/generator/list_object.h"
#include "templates/generator/sheet_styling.h"
#include "workbook/voucher_sheet.h"

namespace templates::generator {
namespace {

using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using workbook::columnNumber;
using workbook::VoucherColumn;

constexpr int kColumns = workbook::VoucherColumnCount;

// A zero leaves the cell empty, so a debit line shows nothing in its credit column instead of
// 0.00.
void setNumber(spreadsheet::CellBlock& block, int row, VoucherColumn column, const numeric::Decimal& value) {
    if (!value.isZero())
        block.at(row, columnNumber(column)) = CellValue::number(value.toDouble());
}

}  // namespace

void layOutVoucherSheet(spreadsheet::Worksheet& sheet, QStringView unitName, int lastLineRow,
                        const QString& tableName, MarkerColumn markers) {
    // Never starts above the header row, so an empty sheet still gets a table of five blank rows:
    // 2 + 5 = 7. With the last line in row 12 the table ends in row 17.
    const int lastRow = std::max(lastLineRow, workbook::VoucherHeaderRow) + VoucherSpareRows;
    sheet.range(QStringLiteral("A1")).setValue(workbook::voucherTitleText(unitName));
    QStringList headers;
    // The cast relies on VoucherColumn counting from 1 in sheet order without gaps.
    for (int column = 1; column <= kColumns; ++column)
        headers.push_back(workbook::voucherHeaderText(static_cast<VoucherColumn>(column)).toString());
    writeTexts(sheet, workbook::VoucherHeaderRow, 1, headers);

    // One width for each column from A to U; a column added to the sheet needs its own entry here.
    setColumnWidths(sheet, {11, 10, 28, 12, 30, 14, 14, 12, 12, 12, 12, 10, 10, 10, 10, 8, 8, 8, 10, 8, 8});
    sheet.structure().setRowHeight(workbook::VoucherHeaderRow, workbook::VoucherHeaderRow, 30);
    setColumnsFormat(sheet, columnNumber(VoucherColumn::Date), columnNumber(VoucherColumn::Date), DateFormat);
    // Formats the whole run from Debit to ForeignCredit, so any column placed between them takes
    // the amount format too.
    setColumnsFormat(sheet, columnNumber(VoucherColumn::Debit), columnNumber(VoucherColumn::ForeignCredit),
                     AmountFormat);
    setColumnsFormat(sheet, columnNumber(VoucherColumn::QuantityDebit),
                     columnNumber(VoucherColumn::QuantityCredit), QuantityFormat);
    setColumnsFormat(sheet, columnNumber(VoucherColumn::UnitPrice), columnNumber(VoucherColumn::UnitPrice),
                     AmountFormat);

    fill(sheet, RangeAddress{1, 1, 1, kColumns}, VoucherTitleFill);
    styleHeader(sheet, RangeAddress{2, 1, 2, kColumns}, VoucherHeaderFill, VoucherGridColor);
    // The grid covers the spare rows as well, down to the same last row as the table.
    drawGrid(sheet, RangeAddress{workbook::VoucherFirstDataRow, 1, lastRow, kColumns}, VoucherGridColor);

    if (markers == MarkerColumn::Formulas) {
        const int marker = columnNumber(VoucherColumn::FormatMarker);
        // The first data row holds a constant as the start of the marker series; the formulas
        // begin one row below.
        sheet.cell(workbook::VoucherFirstDataRow, marker).setValue(workbook::FirstFormatMarker);
        const int firstFormulaRow = workbook::VoucherFirstDataRow + 1;
        // The formula is made for row 4, which therefore has to stay the top row of this range.
        sheet.range(RangeAddress{firstFormulaRow, marker, lastRow, marker})
            .setFormula(workbook::formatMarkerFormula(firstFormulaRow));
    }

    setLandscapePrint(sheet, workbook::VoucherTitleRow, workbook::VoucherHeaderRow);
    // The table starts at the header row and leaves the title in row 1 outside.
    addListObject(sheet, RangeAddress{workbook::VoucherHeaderRow, 1, lastRow, kColumns}, tableName);
}

void writeVoucherLines(spreadsheet::Worksheet& sheet, std::span<const VoucherLine> lines) {
    if (lines.empty())
        return;
    // The block ends at the cash flow column, so writing it cannot overwrite the markers in column
    // U.
    const int lastColumn = columnNumber(VoucherColumn::CashFlow);
    spreadsheet::CellBlock block(static_cast<int>(lines.size()), lastColumn);
    int row = 1;
    for (const VoucherLine& line : lines) {
        // A date without a serial number is written as serial 0.
        block.at(row, columnNumber(VoucherColumn::Date)) =
            CellValue::date(spreadsheet::serialFromDate(line.date).value_or(0));
        block.at(row, columnNumber(VoucherColumn::VoucherNumber)) = CellValue::text(line.number);
        block.at(row, columnNumber(VoucherColumn::Summary)) = CellValue::text(line.summary);
        // The code is stored as a number, not as text: "1002" becomes 1002, and a text that is not
        // a whole number becomes 0.
        block.at(row, columnNumber(VoucherColumn::AccountCode)) =
            CellValue::number(static_cast<double>(line.accountCode.toLongLong()));
        block.at(row, columnNumber(VoucherColumn::AccountName)) = CellValue::text(line.accountName);
        setNumber(block, row, VoucherColumn::Debit, line.debit);
        setNumber(block, row, VoucherColumn::Credit, line.credit);
        setNumber(block, row, VoucherColumn::ForeignDebit, line.foreignDebit);
        setNumber(block, row, VoucherColumn::ForeignCredit, line.foreignCredit);
        setNumber(block, row, VoucherColumn::QuantityDebit, line.quantityDebit);
        setNumber(block, row, VoucherColumn::QuantityCredit, line.quantityCredit);
        setNumber(block, row, VoucherColumn::UnitPrice, line.unitPrice);
        if (!line.auxItem.isEmpty())
            block.at(row, columnNumber(VoucherColumn::AuxItem)) = CellValue::number(line.auxItem.toInt());
        // No attachments and no cash flow item leave their cells empty rather than showing 0.
        if (line.attachments > 0)
            block.at(row, columnNumber(VoucherColumn::AttachmentCount)) = CellValue::number(line.attachments);
        if (line.cashFlowItem > 0)
            block.at(row, columnNumber(VoucherColumn::CashFlow)) = CellValue::number(line.cashFlowItem);
        ++row;
    }
    const int first = workbook::VoucherFirstDataRow;
    // The block's rows count from 1 and the sheet's lines from row 3: three lines fill rows 3 to
    // 5.
    sheet.range(RangeAddress{first, 1, first + block.rows() - 1, lastColumn}).setValues(block);
}

}  // namespace templates::generator
