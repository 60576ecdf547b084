#pragma once
// lanhe_batch WORKBOOK --op cash-flow-items [--variant 01|10] --out FILE: column Q of the cash lines
// identified and saved; lanhe_batch WORKBOOK --op cash-flow [--variant 01|10] [--period 2024-06|2024Q2]
// --out FILE: the reports tab's cash-flow statement. Both take the income statement's --variant and
// --period options.

#include "batch_operations.h"

namespace batch {

void identifyCashFlowItems(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                           const BatchArguments& arguments);
void writeCashFlowStatement(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                            const BatchArguments& arguments);

}  // namespace batch
