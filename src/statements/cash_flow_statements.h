#pragma once
// The cash-flow operations of the main panel: the small-enterprise statement (Command1), the non-profit
// statement (Command12) and the identification of cash-flow items alone (Command20, which no button
// reaches; the batch driver runs it). Each statement first gives the cash lines without an item theirs,
// then checks and sums the cash lines of the period and only then makes the statement from its template,
// so a fault in the data leaves the previous statement in place while the items found stay in column Q.

#include "statements/cash_flow_items.h"
#include "statements/income_statements.h"

namespace lanhe {
struct Session;
}

namespace statements {

// CashFlowStatement or NonProfitCashFlowStatement, for the session's report period; the period is the
// same afterwards, however the statement ends. saveChangedWorkbooks false leaves saving to a caller that
// saves once itself (the batch driver).
StatementStatus buildCashFlowStatement(lanhe::Session& session, StatementBuilder builder,
                                       bool saveChangedWorkbooks = true);

// The standard whose items a builder's identification assigns.
CashFlowStandard cashFlowStandardOf(StatementBuilder builder);

struct CashFlowItemsOutcome {
    bool ran = false;  // there was an account set and its column Q was written
    int filled = 0;
    int skippedCells = 0;
    QString message;  // what went wrong, when it did not run
};

// Binds, identifies and writes column Q of the account set's voucher sheet; the cells passed over are
// told in one message.
CashFlowItemsOutcome identifyCashFlowItemsOfAccountSet(lanhe::Session& session, CashFlowStandard standard,
                                                       bool saveChangedWorkbooks = true);

}  // namespace statements
