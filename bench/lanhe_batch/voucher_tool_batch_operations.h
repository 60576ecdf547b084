#pragma once
// The bulk voucher tools from the command line: "--op refresh-names [--rows A-B]" refreshes the account
// names of column E (every voucher row without --rows), "--op renumber --rows A-B [--offset N]" adds N
// (default 1) to the voucher numbers of the rows and moves their attachment folders beside the workbook.
// Both save to --out; a run that is refused or stops fails with the reason already told.

#include <vector>

#include "batch_operations.h"

namespace batch {

void refreshAccountNames(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                         const BatchArguments& arguments);
void renumberVouchers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                      const BatchArguments& arguments);
const std::vector<BatchOption>& voucherToolBatchOptions();

}  // namespace batch
