#pragma once
// lanhe_batch WORKBOOK --op income-statement [--variant 03|04|own|old|detail] [--period 2024-06|2024Q2]
// --out FILE: the reports tab's income statement, built with the program's own code on a copy saved to --out.

#include <vector>

#include "batch_operations.h"

namespace batch {

void writeIncomeStatement(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const BatchArguments& arguments);

// --variant, --period.
const std::vector<BatchOption>& incomeStatementBatchOptions();

}  // namespace batch
