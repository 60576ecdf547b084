#pragma once
// What the books tab and its dialogs read from and write to the account-set workbook: the blocks the
// account list is made from, the ledger settings of the info sheet and the ledger sheets shown in front.
// Every read copies one block; a sheet the workbook lacks gives an empty block.

#include <QString>
#include <QStringView>
#include <optional>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/info_sheet.h"

namespace spreadsheet {
class Workbook;
}

namespace lanhe {

// Chart A to Q from row 1 to the last used row.
spreadsheet::CellBlock readChartBlock(const spreadsheet::Workbook& workbook);
// "凭证表" column D from row 1 to the last used row, so lines entered since the last binding count too.
spreadsheet::CellBlock readVoucherCodes(const spreadsheet::Workbook& workbook);
// "项目核算表" A to D from row 1 to the last used row.
spreadsheet::CellBlock readAuxItems(const spreadsheet::Workbook& workbook);

// A ledger setting of the info sheet; empty when the sheet is missing.
spreadsheet::CellValue readLedgerSetting(const spreadsheet::Workbook& workbook,
                                         workbook::InfoSetting setting);
// Stores a ledger setting; the message for the user when the info sheet is missing or refuses it.
std::optional<QString> writeLedgerSetting(spreadsheet::Workbook& workbook, workbook::InfoSetting setting,
                                          const spreadsheet::CellValue& value);

// Makes the ledger sheet visible and brings it to the front; a workbook without it is left as it is.
void bringLedgerSheetToFront(spreadsheet::Workbook& workbook, QStringView sheetName);
// Hides the sheet when the workbook has it.
void hideLedgerSheet(spreadsheet::Workbook& workbook, QStringView sheetName);

}  // namespace lanhe
