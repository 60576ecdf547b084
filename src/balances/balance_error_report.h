#pragma once
// Telling the user why a balance computation stopped: one message that names the sheet, row and column.
// A repeated auxiliary item code also takes the user to the offending cell of "项目核算表".

#include "balances/balance_data_error.h"

namespace spreadsheet {
class Workbook;
}

namespace balances {

void showBalanceError(spreadsheet::Workbook& workbook, const workbook::DataError& error);

}  // namespace balances
