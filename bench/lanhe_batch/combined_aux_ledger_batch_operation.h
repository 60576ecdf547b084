#pragma once
// lanhe_batch WORKBOOK --op aux-ledger --item CODE [--years Y1-Y2] --out FILE: binds the workbook as the
// program does and writes the combined auxiliary ledger of one item on "明细账" with the program's own
// code, then saves the result to --out (the opened file stays as it was).

#include <vector>

#include "batch_operations.h"

namespace batch {

void writeCombinedAuxLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                            const BatchArguments& arguments);

// --item (--years is the ledger operation's).
const std::vector<BatchOption>& combinedAuxLedgerBatchOptions();

}  // namespace batch
