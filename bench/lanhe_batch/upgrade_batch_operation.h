#pragma once
// lanhe_batch OLD --op upgrade [--scheme 1|2] [--template-server ADDRESS] --out FILE: upgrades the account
// set OLD as the upgrade window does: the template comes from the server (the program's template server
// when not given), the new file is written beside OLD, checked, and then moved to FILE. OLD stays as it is.

#include <vector>

#include "batch_operations.h"

namespace batch {

void runUpgrade(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                const BatchArguments& arguments);
const std::vector<BatchOption>& upgradeBatchOptions();

}  // namespace batch
