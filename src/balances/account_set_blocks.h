#pragma once
// The sheets a balance computation reads, copied from their used ranges as blocks whose row n and column
// c are the sheet's row n and column c, and the one information-sheet setting the trial balance needs.
// The computations take these plain values and never touch the spreadsheet.

#include "balances/balance_data_error.h"
#include "platform/spreadsheet/cell_block.h"

#include <QString>
#include <optional>

namespace spreadsheet {
class Workbook;
}

namespace balances {

struct AccountSetBlocks {
    spreadsheet::CellBlock chart;        // "科目设置表"
    spreadsheet::CellBlock vouchers;     // "凭证表"
    spreadsheet::CellBlock auxItems;     // "项目核算表"; empty when the workbook has none
    spreadsheet::CellBlock auxOpenings;  // "项目核算科目期初余额表"; empty when the workbook has none
};

struct BalanceInfoSettings {
    // Info cell C54: the standard that decides which closing accounts are looked up. An empty or
    // unreadable cell, or a missing information sheet, gives 0.
    int accountingStandardCopy = 0;
};

BalanceInfoSettings balanceInfoSettingsFromBlock(const spreadsheet::CellBlock& info);

// The used range of a sheet from A1 down to its last used cell; nothing when the sheet is missing.
std::optional<spreadsheet::CellBlock> readSheetBlock(spreadsheet::Workbook& workbook, const QString& sheet);

// The chart and voucher sheets are required; the auxiliary sheets are read only when withAuxItems and
// count as empty when missing. Errors of the spreadsheet itself propagate as SpreadsheetError.
BalanceResult<AccountSetBlocks> readAccountSetBlocks(spreadsheet::Workbook& workbook, bool withAuxItems);
BalanceInfoSettings readBalanceInfoSettings(spreadsheet::Workbook& workbook);

}  // namespace balances
