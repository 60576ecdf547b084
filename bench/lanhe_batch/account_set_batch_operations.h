#pragma once
// lanhe_batch --op new-account-set --code 01|11|21|31|02|12|22|32 --out FILE [--server URL]: fetches the
// blank account-set template of that code from the template server (the installed templates by default),
// checked against our own digests, into FILE, which must not exist yet.
// lanhe_batch WORKBOOK --op reinitialise --standard 0|10|20|30 --out FILE: re-initialises the account set
// for the standard and saves the result to FILE.

#include <vector>

#include "batch_operations.h"

namespace batch {

void createNewAccountSet(const BatchArguments& arguments);
void reinitialiseWorkbook(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const BatchArguments& arguments);
const std::vector<BatchOption>& accountSetBatchOptions();

}  // namespace batch
