#pragma once
// The generated vouchers from the command line: the period-end carry-forward and the depreciation voucher of
// one month ("--period 2024-06"), inserted into the voucher sheet and saved to --out. A run that writes no
// voucher (nothing to carry, already depreciated, a refusal) fails with the reason.

#include "batch_operations.h"

namespace batch {

void writeCarryForward(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments);
void writeDepreciation(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments);

}  // namespace batch
