#pragma once
// lanhe_batch WORKBOOK --op ledger --account CODE --format 1..4 [--side 1..3] [--general] [--years Y1-Y2]
// [--builder earlier|backup] --out FILE: binds the workbook as the program does and writes one account's
// ledger sheet with the ledger builder's own code (the earlier or the backup builder's profile when asked),
// then saves the result to --out (the opened file stays as it was).

#include <vector>

#include "batch_operations.h"

namespace batch {

void writeLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments);

// --account, --format, --side, --general, --years, --builder.
const std::vector<BatchOption>& ledgerBatchOptions();

}  // namespace batch
