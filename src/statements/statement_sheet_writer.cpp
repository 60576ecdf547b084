/*
 * Puts computed amounts and header texts into a statement sheet made from a template.
 * fillStatementLines matches rows to lines through the number read by templateLineNumber, and
 * writeOrClear settles each value cell. writeTransferLine finds its rows by label as well as by
 * number. Where both write the same cells, the transfer has to come second, because the fill would
 * clear or replace it.
 */
#include "statements/statement_sheet_writer.h"

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"
#include "statements/template_line_number.h"

#include <algorithm>

namespace statements {
namespace {

// The block has one column and is indexed from 1: with firstRow 5, row 7 is entry 3. lastRow must
// not lie before firstRow.
spreadsheet::CellBlock columnValues(spreadsheet::Worksheet& sheet, int column, int firstRow, int lastRow) {
    return sheet.cell(firstRow, column).resize(lastRow - firstRow + 1, 1).values();
}

void writeOrClear(spreadsheet::Worksheet& sheet, int row, int column, const numeric::Decimal* amount,
                  const spreadsheet::CellValue& current) {
    const spreadsheet::Range cell = sheet.cell(row, column);
    // An amount replaces whatever the cell holds, a formula included; only a cell without an
    // amount keeps its formula.
    if (amount != nullptr) {
        cell.setValue(amount->toDouble());
        return;
    }
    // Empty cells are dismissed from the values already read, so the sheet is asked about a
    // formula only where something stands.
    if (current.isEmpty())
        return;
    if (!cell.hasFormula())
        cell.clearContents();
}

}  // namespace

void fillStatementLines(spreadsheet::Worksheet& sheet, int firstRow, int lastRow,
                        const std::vector<StatementSide>& sides, const StatementLines& lines) {
    for (const StatementSide& side : sides) {
        const spreadsheet::CellBlock numbers = columnValues(sheet, side.lineNumberColumn, firstRow, lastRow);
        std::vector<spreadsheet::CellBlock> current;
        for (const int column : side.valueColumns)
            current.push_back(columnValues(sheet, column, firstRow, lastRow));
        for (int row = firstRow; row <= lastRow; ++row) {
            const std::optional<int> line = templateLineNumber(numbers.at(row - firstRow + 1, 1));
            if (!line)
                continue;
            // A numbered row whose line was not computed keeps this list empty, so all its value
            // cells go through the clearing below.
            std::vector<std::pair<int, numeric::Decimal>> amounts;
            if (const auto found = lines.find(*line); found != lines.end())
                amounts = side.amounts(found->second);
            for (std::size_t i = 0; i < side.valueColumns.size(); ++i) {
                const int column = side.valueColumns[i];
                const auto written =
                    std::find_if(amounts.begin(), amounts.end(), [column](const auto& amount) {
                        // A zero amount counts as no amount: the cell is cleared or keeps its
                        // formula instead of showing 0.
                        return amount.first == column && !amount.second.isZero();
                    });
                writeOrClear(sheet, row, column, written == amounts.end() ? nullptr : &written->second,
                             current[i].at(row - firstRow + 1, 1));
            }
        }
    }
}

void writeTransferLine(spreadsheet::Worksheet& sheet, int firstRow, int lastRow,
                       const std::vector<std::pair<int, numeric::Decimal>>& amounts) {
    const spreadsheet::CellBlock labels = columnValues(sheet, 1, firstRow, lastRow);
    const spreadsheet::CellBlock numbers = columnValues(sheet, 2, firstRow, lastRow);
    for (int row = firstRow; row <= lastRow; ++row) {
        const spreadsheet::CellValue& label = labels.at(row - firstRow + 1, 1);
        // The label only has to contain the text, so numbering or blanks around it in the template
        // do no harm.
        if (!label.isText() || !label.toText().contains(NetAssetTransferLabel))
            continue;
        if (!templateLineNumber(numbers.at(row - firstRow + 1, 1)))
            continue;
        for (const auto& [column, amount] : amounts)
            sheet.cell(row, column).setValue(amount.toDouble());
    }
}

// Writes in the plan's order, which lets a later entry for a cell replace an earlier one.
void writeHeader(spreadsheet::Worksheet& sheet, const HeaderPlan& plan) {
    for (const HeaderCell& cell : plan.cells)
        sheet.range(cell.cell).setValue(cell.text);
    if (plan.unwrapPeriodLine) {
        spreadsheet::FormatChange unwrap;
        unwrap.wrapText = false;
        sheet.formatting().applyFormat(sheet.range(QStringLiteral("A2:C2")).address(), unwrap);
    }
}

}  // namespace statements
