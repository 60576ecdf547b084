#pragma once
// The chart of accounts of each standard as its template's "科目设置表" holds it: the national chart with the
// customary second-level accounts, auxiliary, quantity and foreign-currency settings, and the statement
// lines of every first-level account in V, X, Z (and AB for the small-enterprise standard).

#include "templates/data/chart_account.h"
#include "workbook/standard_code.h"

#include <span>

namespace templates {

// In code order, every parent before its sub-accounts.
std::span<const ChartAccount> chartOfAccounts(workbook::StandardCode standard);

}  // namespace templates
