/*
 * Moves data between the books tab and the account-set workbook. The three block readers differ
 * only in sheet and columns and share readBlock, while the setting functions go through the info
 * sheet and the last two functions control which ledger sheet is seen. Sheets are looked up by
 * name on each call, and a missing one is handled here rather than by the caller.
 */
#include "ledgers/windows/books_tab_sheets.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace lanhe {

namespace {

constexpr int AuxItemColumns = 4;

spreadsheet::CellBlock readBlock(const spreadsheet::Workbook& workbook, QStringView sheetName,
                                 int firstColumn, int lastColumn) {
    spreadsheet::Worksheet* sheet = workbook.findSheet(sheetName.toString());
    if (sheet == nullptr)
        return {};
    // The last row is asked of the sheet, not of the columns read, so a block can end in blank
    // cells. With 40 used rows, readAuxItems gets rows 1 to 40 of columns 1 to 4.
    const int lastRow = sheet->lastUsedRow();
    if (lastRow < 1)
        return {};
    return sheet->range(spreadsheet::RangeAddress{1, firstColumn, lastRow, lastColumn}).values();
}

}  // namespace

spreadsheet::CellBlock readChartBlock(const spreadsheet::Workbook& workbook) {
    return readBlock(workbook, workbook::ChartSheet, 1,
                     workbook::columnNumber(workbook::ChartColumn::OpeningCredit));
}

spreadsheet::CellBlock readVoucherCodes(const spreadsheet::Workbook& workbook) {
    return readBlock(workbook, workbook::VoucherSheet,
                     workbook::columnNumber(workbook::VoucherColumn::AccountCode),
                     workbook::columnNumber(workbook::VoucherColumn::AccountCode));
}

spreadsheet::CellBlock readAuxItems(const spreadsheet::Workbook& workbook) {
    return readBlock(workbook, workbook::AuxItemSheet, 1, AuxItemColumns);
}

spreadsheet::CellValue readLedgerSetting(const spreadsheet::Workbook& workbook,
                                         workbook::InfoSetting setting) {
    spreadsheet::Worksheet* info = workbook.findSheet(workbook::InfoSheet.toString());
    if (info == nullptr)
        return {};
    return readInfoCell(*info, setting);
}

// An empty result means the value was stored. The messages say the setting still holds for this
// run, which relies on the caller having put it in the session first. Only SpreadsheetError
// becomes a message.
std::optional<QString> writeLedgerSetting(spreadsheet::Workbook& workbook, workbook::InfoSetting setting,
                                          const spreadsheet::CellValue& value) {
    spreadsheet::Worksheet* info = workbook.findSheet(workbook::InfoSheet.toString());
    if (info == nullptr)
        return QStringLiteral("提示：账套文件中缺少工作表“%1”，明细账设置无法保存，本次运行中仍然有效。")
            .arg(workbook::InfoSheet);
    try {
        writeInfoCell(*info, setting, value);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The two-argument arg() fills both places in one pass, so a percent sign in the error
        // text is not taken for a placeholder.
        return QStringLiteral("提示：明细账设置无法写入工作表“%1”（%2），本次运行中仍然有效。")
            .arg(workbook::InfoSheet, error.message());
    }
    return std::nullopt;
}

void bringLedgerSheetToFront(spreadsheet::Workbook& workbook, QStringView sheetName) {
    spreadsheet::Worksheet* sheet = workbook.findSheet(sheetName.toString());
    if (sheet == nullptr)
        return;
    // Made visible before it is activated, as hideLedgerSheet may have hidden it earlier. A
    // SpreadsheetError from either step goes to the caller.
    sheet->setVisibility(spreadsheet::SheetVisibility::Visible);
    sheet->activate();
}

void hideLedgerSheet(spreadsheet::Workbook& workbook, QStringView sheetName) {
    if (spreadsheet::Worksheet* sheet = workbook.findSheet(sheetName.toString()))
        sheet->setVisibility(spreadsheet::SheetVisibility::Hidden);
}

}  // namespace lanhe
