#pragma once
// lanhe_batch --op check [--which chart|vouchers|balance|env|all]: runs the workbook checks without windows
// and prints every finding as one line: sheet, row, column and message, separated by tabs. It exits with 1
// when a finding of the chart, voucher or balance check (a fault in the data) was printed; the environment
// check's advice alone leaves the exit status 0.

#include <vector>

#include "batch_operations.h"

namespace batch {

void runChecks(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
               const BatchArguments& arguments);
const std::vector<BatchOption>& checkBatchOptions();

}  // namespace batch
