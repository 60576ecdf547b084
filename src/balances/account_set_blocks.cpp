#include "balances/account_set_blocks.h"

#include "balances/cell_readers.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"
#include "workbook/voucher_lines.h"

namespace balances {

BalanceInfoSettings balanceInfoSettingsFromBlock(const spreadsheet::CellBlock& info) {
    const spreadsheet::CellAddress cell =
        workbook::infoCellAddress(workbook::InfoSetting::AccountingStandardCopy);
    const workbook::ParseResult<int, workbook::StandardCellError> code =
        workbook::standardCodeFromCell(cellAt(info, cell.row, cell.column));
    // Deliberately lenient: an unreadable standard falls back to the small-enterprise one.
    return BalanceInfoSettings{code ? *code : 0};
}

workbook::DataResult<AccountSetBlocks> readAccountSetBlocks(spreadsheet::Workbook& workbook,
                                                            bool withAuxItems) {
    AccountSetBlocks blocks;
    std::optional<spreadsheet::CellBlockView> chart =
        workbook::viewSheetBlock(workbook, workbook::ChartSheet);
    if (!chart)
        return missingSheetError(workbook::ChartSheet);
    std::optional<spreadsheet::CellBlockView> vouchers =
        workbook::viewSheetBlock(workbook, workbook::VoucherSheet);
    if (!vouchers)
        return missingSheetError(workbook::VoucherSheet);
    if (std::optional<workbook::DataError> error = workbook::voucherLinesError(*vouchers))
        return *error;
    blocks.chart = std::move(*chart);
    blocks.vouchers = std::move(*vouchers);
    if (withAuxItems) {
        blocks.auxItems =
            workbook::viewSheetBlock(workbook, workbook::AuxItemSheet).value_or(spreadsheet::CellBlockView());
        blocks.auxOpenings = workbook::viewSheetBlock(workbook, workbook::AuxOpeningSheet)
                                 .value_or(spreadsheet::CellBlockView());
    }
    return blocks;
}

BalanceInfoSettings readBalanceInfoSettings(spreadsheet::Workbook& workbook) {
    const std::optional<spreadsheet::CellBlock> info =
        workbook::readSheetBlock(workbook, workbook::InfoSheet);
    return info ? balanceInfoSettingsFromBlock(*info) : BalanceInfoSettings{};
}

}  // namespace balances
