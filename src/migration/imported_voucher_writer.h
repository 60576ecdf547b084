#pragma once
// Writing the journal's lines into "凭证表" from row 3 in one block: date (a date value), voucher number,
// summary, account code, and the debit or credit amount; the account names are left to the name refresh.

#include <vector>

#include "migration/journal_reading.h"
#include "platform/spreadsheet/cell_block.h"

namespace spreadsheet {
class Workbook;
}

namespace migration {

// Columns A to G of the voucher rows.
spreadsheet::CellBlock importedVoucherBlock(const std::vector<ImportedVoucherLine>& lines);

// True when "凭证表" holds any voucher line (any entered cell, columns A to R, from row 3 down): the import
// never writes over one.
bool voucherSheetHoldsData(spreadsheet::Workbook& workbook);

// Writes the lines from A3; the last row written, or 2 when there was nothing to write.
int WriteImportedVouchers(spreadsheet::Workbook& workbook, const std::vector<ImportedVoucherLine>& lines);

}  // namespace migration
