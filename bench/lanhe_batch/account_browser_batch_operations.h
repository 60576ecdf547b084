#pragma once
// The account browser without its window: the account tree, the grid ledger of an account as its grid
// shows it, and the picker's write of an account code into a voucher-sheet cell.

#include <vector>

#include "batch_operations.h"

namespace batch {

const std::vector<BatchOption>& accountBrowserBatchOptions();

// Prints the tree, one account a line indented two blanks a level; --used keeps the used accounts. A chart
// whose codes do not nest gets its one message on stderr.
void printAccountTree(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                      const BatchArguments& arguments);
// Prints the title, the account line and every grid row (nine cells split by tabs) of --account; --general
// and --years as for "ledger".
void printGridLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                     const BatchArguments& arguments);
// Writes --account into --cell of "凭证表" as a double-click of the picker would, and saves to --out.
void pickAccount(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments);

}  // namespace batch
