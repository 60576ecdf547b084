#include "balances/account_set_blocks.h"

#include "balances/cell_readers.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

namespace balances {

BalanceInfoSettings balanceInfoSettingsFromBlock(const spreadsheet::CellBlock& info) {
    const spreadsheet::CellAddress cell =
        workbook::infoCellAddress(workbook::InfoSetting::AccountingStandardCopy);
    const workbook::ParseResult<int, workbook::StandardCellError> code =
        workbook::standardCodeFromCell(cellAt(info, cell.row, cell.column));
    // Deliberately lenient: an unreadable standard falls back to the small-enterprise one.
    return BalanceInfoSettings{code ? *code : 0};
}

std::optional<spreadsheet::CellBlock> readSheetBlock(spreadsheet::Workbook& workbook,
                                                     const QString& sheetName) {
    spreadsheet::Worksheet* sheet = workbook.findSheet(sheetName);
    if (sheet == nullptr)
        return std::nullopt;
    const spreadsheet::Range used = sheet->usedRange();
    return sheet->range(spreadsheet::RangeAddress{1, 1, used.lastRow(), used.lastColumn()}).values();
}

BalanceResult<AccountSetBlocks> readAccountSetBlocks(spreadsheet::Workbook& workbook, bool withAuxItems) {
    AccountSetBlocks blocks;
    std::optional<spreadsheet::CellBlock> chart = readSheetBlock(workbook, workbook::ChartSheet.toString());
    if (!chart)
        return missingSheetError(workbook::ChartSheet);
    std::optional<spreadsheet::CellBlock> vouchers =
        readSheetBlock(workbook, workbook::VoucherSheet.toString());
    if (!vouchers)
        return missingSheetError(workbook::VoucherSheet);
    blocks.chart = std::move(*chart);
    blocks.vouchers = std::move(*vouchers);
    if (withAuxItems) {
        blocks.auxItems =
            readSheetBlock(workbook, workbook::AuxItemSheet.toString()).value_or(spreadsheet::CellBlock());
        blocks.auxOpenings =
            readSheetBlock(workbook, workbook::AuxOpeningSheet.toString()).value_or(spreadsheet::CellBlock());
    }
    return blocks;
}

BalanceInfoSettings readBalanceInfoSettings(spreadsheet::Workbook& workbook) {
    const std::optional<spreadsheet::CellBlock> info =
        readSheetBlock(workbook, workbook::InfoSheet.toString());
    return info ? balanceInfoSettingsFromBlock(*info) : BalanceInfoSettings{};
}

}  // namespace balances
