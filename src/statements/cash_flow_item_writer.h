#pragma once
// The identification as the workbook sees it: one read of the voucher sheet, the items computed from
// it, and a write of column Q that touches only the cells it filled, so that every other cell of the
// column (items the user typed, formulas) stays exactly as it was.

#include "statements/cash_flow_items.h"
#include "workbook/data_error.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace statements {

// Each run of neighbouring rows goes as one block.
void writeCashFlowItems(spreadsheet::Worksheet& voucherSheet, const std::vector<CashFlowItemFill>& fills);

// Reads "凭证表" of the workbook through a view, identifies and writes. The view is handed back with the
// new items in column Q, for a caller that sums the sheet next: no copy where the spreadsheet reads its
// cells in place, so the caller reads it before anything else changes the voucher sheet. Voucher lines
// that break the date rule of workbook/voucher_lines.h give its error and nothing is written. Spreadsheet
// failures propagate as SpreadsheetError; nothing is written when the sheet cannot be read.
struct CashFlowItemsRun {
    CashFlowIdentification identification;
    spreadsheet::CellBlockView vouchers;
};
workbook::DataResult<CashFlowItemsRun> identifyCashFlowItemsInWorkbook(spreadsheet::Workbook& workbook,
                                                                       CashFlowStandard standard);

}  // namespace statements
