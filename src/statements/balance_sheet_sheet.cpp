/*
 * Carries balance sheet data between a worksheet and plain values, without deciding what goes
 * where. The template rows are read first, items and line numbers as whole columns and formula
 * flags cell by cell; once the fill is planned from them, amounts and header texts are written
 * back. The form's row range and value columns steer the reading, so the form has to be the one
 * that belongs to the sheet.
 */
#include "statements/balance_sheet_sheet.h"

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"

namespace statements {
namespace {

constexpr int A = 1;
constexpr int B = 2;
constexpr int E = 5;
constexpr int F = 6;

// Fetches the column in one read instead of one per row. The form's first row becomes row 1 of the
// block.
spreadsheet::CellBlock columnBlock(spreadsheet::Worksheet& sheet, int column, const BalanceSheetForm& form) {
    return sheet.cell(form.firstRow, column).resize(form.lastRow - form.firstRow + 1, 1).values();
}

bool anyFormula(spreadsheet::Worksheet& sheet, int row, int first, int second) {
    return sheet.cell(row, first).hasFormula() || sheet.cell(row, second).hasFormula();
}

}  // namespace

std::vector<BalanceSheetTemplateRow> readBalanceSheetTemplateRows(spreadsheet::Worksheet& sheet,
                                                                  const BalanceSheetForm& form) {
    const spreadsheet::CellBlock leftItems = columnBlock(sheet, A, form);
    const spreadsheet::CellBlock leftLines = columnBlock(sheet, B, form);
    const spreadsheet::CellBlock rightItems = columnBlock(sheet, E, form);
    const spreadsheet::CellBlock rightLines = columnBlock(sheet, F, form);
    std::vector<BalanceSheetTemplateRow> rows;
    for (int row = form.firstRow; row <= form.lastRow; ++row) {
        // Blocks count from 1: with firstRow 5, sheet row 7 is found at 7 - 5 + 1 = 3.
        const int at = row - form.firstRow + 1;
        BalanceSheetTemplateRow entry{
            row,  leftItems.at(at, 1), leftLines.at(at, 1), rightItems.at(at, 1), rightLines.at(at, 1), false,
            false};
        // Only numbered rows can take amounts, so only theirs are asked for formulas.
        if (!entry.leftLine.isEmpty())
            entry.leftFormula = anyFormula(sheet, row, form.columns.openingLeft, form.columns.closingLeft);
        if (!entry.rightLine.isEmpty())
            entry.rightFormula = anyFormula(sheet, row, form.columns.openingRight, form.columns.closingRight);
        rows.push_back(std::move(entry));
    }
    return rows;
}

// An amount of zero is written as 0, while a missing amount empties the cell; the two must stay
// distinct. Exact decimals become doubles only here, at the last step.
void writeBalanceSheetCells(spreadsheet::Worksheet& sheet, const std::vector<BalanceSheetCellWrite>& writes) {
    for (const BalanceSheetCellWrite& write : writes) {
        const spreadsheet::Range cell = sheet.cell(write.row, write.column);
        if (write.amount)
            cell.setValue(write.amount->toDouble());
        else
            cell.clearContents();
    }
}

void writeBalanceSheetHeader(spreadsheet::Worksheet& sheet, const BalanceSheetHeader& header) {
    for (const BalanceSheetHeaderCell& cell : header.cells)
        sheet.range(cell.cell).setValue(cell.text);
    if (header.unwrapTaxpayerLine) {
        // Only wrapText is set on the change, since word wrap is all that the header needs
        // altered.
        spreadsheet::FormatChange unwrap;
        unwrap.wrapText = false;
        sheet.formatting().applyFormat(sheet.range(QStringLiteral("A2:E2")).address(), unwrap);
    }
}

}  // namespace statements
