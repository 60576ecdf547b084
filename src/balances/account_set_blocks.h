#pragma once
// The sheets a balance computation reads, as read-only views of their used ranges whose row n and column c
// are the sheet's row n and column c, and the one information-sheet setting the trial balance needs. The
// views read the workbook's cells in place: the computation reads them before it writes anything.

#include "balances/balance_data_error.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

#include <QString>
#include <optional>

namespace spreadsheet {
class Workbook;
}

namespace balances {

struct AccountSetBlocks {
    spreadsheet::CellBlockView chart;     // "科目设置表"
    spreadsheet::CellBlockView vouchers;  // "凭证表"
    spreadsheet::CellBlockView auxItems;  // "项目核算表"; empty when the workbook has none
    spreadsheet::CellBlockView auxOpenings;  // "项目核算科目期初余额表"; empty when the workbook has none
};

struct BalanceInfoSettings {
    // Info cell C54: the standard that decides which closing accounts are looked up. An empty or
    // unreadable cell, or a missing information sheet, gives 0.
    int accountingStandardCopy = 0;
};

BalanceInfoSettings balanceInfoSettingsFromBlock(const spreadsheet::CellBlock& info);

// The chart and voucher sheets are required, and the voucher lines must keep the date rule of
// workbook/voucher_lines.h; the auxiliary sheets are read only when withAuxItems and
// count as empty when missing. Errors of the spreadsheet itself propagate as SpreadsheetError.
workbook::DataResult<AccountSetBlocks> readAccountSetBlocks(spreadsheet::Workbook& workbook,
                                                            bool withAuxItems);
BalanceInfoSettings readBalanceInfoSettings(spreadsheet::Workbook& workbook);

}  // namespace balances
