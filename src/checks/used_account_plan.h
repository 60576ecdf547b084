#pragma once
// The used-account marking as a plan: an account is in use when a voucher line books on its code or one of
// its opening-balance cells is filled in, and a parent is in use when any account below it, at any depth,
// is. Codes compare by their key, so 1001 and "1001" are the same account. Every voucher row is read, also
// below a line without a code. Column AA gets "已使用" or is emptied; only changed cells are planned.

#include <QString>
#include <vector>

#include "checks/repair_changes.h"
#include "platform/spreadsheet/cell_block.h"

namespace checks {

inline constexpr int UsedMarkColumn = 27;  // AA
inline const QString UsedMark = QStringLiteral("已使用");
inline const QString UsedMarkHeader = QStringLiteral("当前科目是否已使用\r\n（请使用软件刷新）");

struct UsedAccountPlan {
    std::vector<CellChange> changes;
    int used = 0;    // chart accounts marked
    int unused = 0;  // chart accounts found not in use
};

// chart: from A1, to column AA or beyond. voucherCodes: column D of the voucher rows, one column.
UsedAccountPlan planUsedAccountMarks(const spreadsheet::CellBlock& chart,
                                     const spreadsheet::CellBlock& voucherCodes);

}  // namespace checks
