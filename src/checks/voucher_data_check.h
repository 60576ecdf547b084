#pragma once
// The data check of the voucher sheet "凭证表" (Form9200.Command4_Click, "数据检查2"): header position and
// table width, lines without a gap down to the last dated row, numeric and unique leaf codes in the chart,
// the required columns of every voucher line, leaf accounts, numbers in the amount and item columns,
// auxiliary items where the account asks for one, dates that are dates and never go back in year or month,
// and, for small enterprises, carry-forward vouchers that hold nothing but profit-and-loss lines.

#include <vector>

#include "checks/check_finding.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

namespace checks {

struct VoucherCheckInput {
    // "凭证表" from A1 to column U of its used range's last row, read in place where the spreadsheet can
    spreadsheet::CellBlockView vouchers;
    spreadsheet::CellBlock chart;  // "科目设置表" from A1 to column AA of its used range's last row
    int standard = 0;              // CurrentStandard: the carry-forward pass runs at 0 only
};

// The findings in the order the user meets them, up to and including the first hard one.
std::vector<CheckFinding> checkVoucherData(const VoucherCheckInput& input);

// The last row from 3 whose date cell is not empty; 2 when there is none.
int lastDatedRow(const spreadsheet::CellBlockView& vouchers);

}  // namespace checks
