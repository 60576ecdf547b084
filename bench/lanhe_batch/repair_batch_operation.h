#pragma once
// lanhe_batch --op repair --which chart|vouchers|templates|report-lines|used-accounts [--yes] --out FILE:
// runs one repair of the check-and-repair window or the settings hub on a copy of the workbook saved as
// FILE (the input stays as it is). Messages go to stderr; questions are answered No, or Yes with --yes.

#include <vector>

#include "batch_operations.h"

namespace batch {

void runRepair(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
               const BatchArguments& arguments);
const std::vector<BatchOption>& repairBatchOptions();

}  // namespace batch
