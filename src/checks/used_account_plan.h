#pragma once
// The used-account marking as a plan: column AA gets "已使用" for every account the account set's rule of
// use counts (workbook/used_accounts.h, the same rule as the books tab's list) or is emptied; only changed
// cells are planned.

#include <QString>
#include <vector>

#include "checks/repair_changes.h"
#include "platform/spreadsheet/cell_block.h"
#include "workbook/chart_sheet.h"

namespace checks {

inline constexpr int UsedMarkColumn = workbook::columnNumber(workbook::ChartColumn::Notes);  // AA
inline const QString UsedMark = QStringLiteral("已使用");
inline const QString UsedMarkHeader = QStringLiteral("当前科目是否已使用\r\n（请使用软件刷新）");

struct UsedAccountPlan {
    std::vector<CellChange> changes;
    int used = 0;    // chart accounts marked
    int unused = 0;  // chart accounts found not in use
};

// chart: from A1, to column AA or beyond. voucherCodes: column D of "凭证表" from sheet row 1, one column.
UsedAccountPlan planUsedAccountMarks(const spreadsheet::CellBlock& chart,
                                     const spreadsheet::CellBlock& voucherCodes);

}  // namespace checks
