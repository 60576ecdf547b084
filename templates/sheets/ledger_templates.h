#pragma once
// The templates of the ledger sheets: "明细账模板" (three-column, general and multi-column ledgers, with
// three key columns I to K for the multi-column format) and "数量金额明细账模板" (quantity-amount and
// foreign-currency ledgers). Rows 1 to 5 hold the title and captions, rows 6 to 15 are formatted ledger
// rows, and row 10 is the model the writers copy down; positions follow ledgers/ledger_sheet_layout.h.

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

void writeLedgerTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeQuantityLedgerTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
