#pragma once
// The cash at the start of the year, at the start of the period and at its end, from the trial balance:
// the first-level cash accounts by the same rule that makes a voucher line a cash line, so that the
// statement's opening cash plus its net flow is its closing cash. The check of that sum is here too.

#include "balances/trial_balance.h"
#include "platform/numeric/decimal.h"
#include "statements/cash_flow_computation.h"

#include <QString>
#include <optional>

namespace statements {

struct CashBalances {
    numeric::Decimal yearOpening;
    numeric::Decimal periodOpening;
    numeric::Decimal closing;
};

// atEnd: the trial balance up to the period's end month; atStart: up to its first month (the same one in
// month mode).
CashBalances cashBalances(const balances::TrialBalance& atEnd, const balances::TrialBalance& atStart);

// The warning when the opening cash and the net flow of the period or of the year do not come to the
// closing cash, to the cent; nothing when both agree.
std::optional<QString> reconciliationWarning(const CashBalances& cash, const StatementLines& lines);

}  // namespace statements
