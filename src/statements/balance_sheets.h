#pragma once
// The balance-sheet operations of the main panel: the small-enterprise form (Form9000.Command13_Click),
// the standard's own form (Command4_Click) and the old-system form (Command9_Click). Each binds the
// account-set workbook, computes every line from the trial balance before it changes anything, and only
// then puts the new "资产负债表" in place of the previous one: a fault in the data is told to the user and
// leaves the previous balance sheet as it was. The small-enterprise form then compares its grand totals
// and, when they differ, offers the data checks.

#include "balances/data_check_chain.h"
#include "statements/income_statements.h"

#include <functional>

namespace lanhe {
struct Session;
}

namespace statements {

struct BalanceSheetLinks {
    // The five checks of the check-and-repair window with their progress window.
    balances::DataCheckLinks checks;
    // Hides the panel's "开始重算" caption (Label36) after a complete run of the small-enterprise and
    // old-system forms.
    std::function<void()> hideRecalculationCaption;
};

struct BalanceSheetStatus {
    StatementStatus status;
    // The small-enterprise form's grand totals, as the spreadsheet computed them; true for the other forms.
    bool totalsAgree = true;

    bool built() const { return status.built(); }
};

// Builds the balance sheet of a balance-sheet builder (SmallEnterpriseBalanceSheet, BalanceSheet or
// OldSystemBalanceSheet) for the session's report period and leaves it the active sheet.
// saveChangedWorkbooks false leaves saving to a caller that saves once itself (the batch driver).
BalanceSheetStatus buildBalanceSheet(lanhe::Session& session, StatementBuilder builder,
                                     const BalanceSheetLinks& links = {}, bool saveChangedWorkbooks = true);

// Asks, after a balance sheet came out unbalanced, whether to run the data checks; on Yes runs them.
void offerChecksForUnbalancedBalanceSheet(lanhe::Session& session, const balances::DataCheckLinks& checks);

}  // namespace statements
