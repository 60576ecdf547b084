#pragma once
// The period-end carry-forward voucher, computed from the trial balance of the month it carries: one
// closing line per first-level profit-and-loss account with something to carry, followed by the transfer
// lines of its leaf accounts, which move each closing balance to the other side. The non-profit standard
// takes a second pass for the restricted accounts.

#include "balances/trial_balance.h"
#include "vouchers/generated_voucher.h"

#include <QString>
#include <optional>
#include <vector>

namespace vouchers {

struct CarryForwardPlan {
    // In the order they are built: each closing line before the transfer lines of its account.
    std::vector<GeneratedVoucherLine> lines;
    // A transfer line of a restricted account was built (non-profit standard).
    bool restrictedLinesBuilt = false;
    // Why nothing may be written: the closing account a line needs is not in the chart.
    std::optional<QString> missingAccountMessage;
};

// standard: the account set's standard code (0, 10, 20, 30; any other builds no line). month: 1 to 12.
CarryForwardPlan planCarryForward(const balances::TrialBalance& balance, int standard, int month);

// The order in which the lines go into the voucher sheet: in every run of lines that balances to zero, a
// credit line that opens the run moves to the run's end, so an income account's transfer lines come
// before its closing credit, and an expense account's closing debit before its transfer lines.
std::vector<GeneratedVoucherLine> writingOrder(const std::vector<GeneratedVoucherLine>& lines);

// Messages of the carry-forward that the window and the batch share.
QString nothingToCarryMessage();
QString missingClosingAccountMessage(int standard);
QString restrictedSubAccountsNotice();

}  // namespace vouchers
