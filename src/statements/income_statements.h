#pragma once
// The income-statement operations of the main panel. Each binds the account-set workbook once, checks the
// sheets and the template it needs before it changes anything, computes every line from the chart and the
// vouchers, and only then makes the statement from its template and puts it in place of the previous one:
// a fault in the data is told to the user and leaves the previous statement as it was.

#include "statements/statement_catalogue.h"

#include <QString>

namespace lanhe {
struct Session;
}

namespace statements {

enum class StatementOutcome {
    Built,
    NoWorkbook,  // no spreadsheet or account-set workbook to work on; the user was told
    Refused,     // a sheet or template the statement needs is missing; nothing was changed
    DataError,   // the books hold a fault the user must mend; the previous statement stays
    Failed,      // the spreadsheet refused a step; the previous statement stays
};

struct StatementStatus {
    StatementOutcome outcome = StatementOutcome::Failed;
    // What the user was told when the statement was not built.
    QString message;

    bool built() const { return outcome == StatementOutcome::Built; }
};

// The upgrade message of the forms that need "利润表模板04" in the workbook.
QString currentTemplateMissingMessage();
// The upgrade message of the non-profit six-column statement when "利润表模板11" is missing.
QString nonProfitTemplateMissingMessage();

// Builds the income statement of an income-statement builder (SmallEnterpriseIncomeStatement,
// IncomeStatement, OldSystemIncomeStatement, IncomeStatement04 or IncomeExpenseDetail) for the session's
// report period, and leaves it the active sheet. saveChangedWorkbooks false leaves saving to a caller that
// saves once itself (the batch driver), so the file's backup stays the file as it was before.
StatementStatus buildIncomeStatement(lanhe::Session& session, StatementBuilder builder,
                                     bool saveChangedWorkbooks = true);

}  // namespace statements
