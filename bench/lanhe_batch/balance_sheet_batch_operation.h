#pragma once
// lanhe_batch WORKBOOK --op balance-sheet [--variant 03|own|old] [--period 2024-06|2024Q2] --out FILE: the
// reports tab's balance sheet, built with the program's own code on a copy saved to --out. It shares
// --variant and --period with the income statement.

#include "batch_operations.h"

namespace batch {

void writeBalanceSheet(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments);

}  // namespace batch
