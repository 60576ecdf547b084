#pragma once
// lanhe_batch ACCOUNTSET --op import --chart FILE --journal FILE --out FILE: stages another program's
// exported trial balance and journal as the staging window's copy buttons do, imports them and saves.

#include "batch_operations.h"

namespace batch {

const std::vector<BatchOption>& importBatchOptions();
void importBooks(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments);

}  // namespace batch
