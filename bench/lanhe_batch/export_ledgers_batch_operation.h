#pragma once
// lanhe_batch WORKBOOK --op export-ledgers --out FILE [--general] [--years Y1-Y2]: binds the workbook as
// the program does and exports the ledger of every chart account into the print workbook FILE, with the
// index sheet "总目录", as the books tab's "导出电子账本" does. The opened workbook stays as it was.

#include "batch_operations.h"

namespace batch {

void exportLedgers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments);

}  // namespace batch
