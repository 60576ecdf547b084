#include "statements/cash_flow_item_writer.h"
#include "workbook/sheet_block.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "statements/statement_workbook.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace statements {

void writeCashFlowItems(spreadsheet::Worksheet& voucherSheet, const std::vector<CashFlowItemFill>& fills) {
    const int column = workbook::columnNumber(workbook::VoucherColumn::CashFlow);
    std::size_t first = 0;
    while (first < fills.size()) {
        std::size_t last = first;
        while (last + 1 < fills.size() && fills[last + 1].row == fills[last].row + 1)
            ++last;
        spreadsheet::CellBlock block(static_cast<int>(last - first + 1), 1);
        for (std::size_t i = first; i <= last; ++i)
            block.at(static_cast<int>(i - first + 1), 1) = spreadsheet::CellValue::number(fills[i].item);
        voucherSheet.cell(fills[first].row, column).resize(block.rows(), 1).setValues(block);
        first = last + 1;
    }
}

CashFlowItemsRun identifyCashFlowItemsInWorkbook(spreadsheet::Workbook& workbook, CashFlowStandard standard) {
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(workbook::VoucherSheet.toString());
    CashFlowItemsRun run;
    run.vouchers = workbook::readSheetBlock(sheet, workbook::columnNumber(workbook::VoucherColumn::CashFlow));
    run.identification = identifyCashFlowItems(run.vouchers, standard);
    writeCashFlowItems(sheet, run.identification.fills);
    for (const CashFlowItemFill& fill : run.identification.fills)
        run.vouchers.at(fill.row, workbook::columnNumber(workbook::VoucherColumn::CashFlow)) =
            spreadsheet::CellValue::number(fill.item);
    return run;
}

}  // namespace statements
