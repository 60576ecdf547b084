#pragma once
// The balance check of the voucher sheet (Form9200.Command5_Click, "平衡检查"): every voucher's debits and
// credits must agree. Amounts count as the sheet shows them, each rounded to the cent as the display rounds
// (halves away from zero), so the check needs no workbook option switched on and leaves the workbook as it
// found it.

#include <vector>

#include "checks/check_finding.h"
#include "platform/spreadsheet/cell_block_view.h"

namespace checks {

struct BalanceCheckResult {
    // First rows of the unbalanced vouchers below the one that contains row 3, foot of the sheet first.
    std::vector<int> unbalancedFirstRows;
    bool firstVoucherUnbalanced = false;  // the voucher that contains row 3
};

// vouchers: "凭证表" from A1 to column G of its used range's last row, read in place where it can be.
BalanceCheckResult checkVoucherBalance(const spreadsheet::CellBlockView& vouchers);

// The messages as the user meets them: the first voucher's at once, then one for the others, naming the
// voucher nearest the top and how many more there are. Empty when every voucher balances.
std::vector<CheckFinding> balanceFindings(const BalanceCheckResult& result);
// One finding per unbalanced voucher, for a listing.
std::vector<CheckFinding> balanceFindingList(const BalanceCheckResult& result);

inline const QString BalanceCheckPassedMessage = QStringLiteral("完成检查，未发现问题。");

}  // namespace checks
