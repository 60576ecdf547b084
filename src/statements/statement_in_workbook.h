#pragma once
// The statement runs of the main panel without their frame: no binding, no saving, no window brought to
// the front. Each reads the data sheets and the template of the workbook it is given and leaves its
// statement there under the fixed name; the report export and the indicator table run them on the
// workbook they create, so the account set itself is never touched. Messages go to the installed sink.

#include "statements/balance_sheets.h"
#include "statements/income_statements.h"

namespace lanhe {
struct Session;
}

namespace spreadsheet {
class Workbook;
}

namespace statements {

BalanceSheetStatus buildBalanceSheetInWorkbook(lanhe::Session& session, StatementBuilder builder,
                                               spreadsheet::Workbook& workbook);
StatementStatus buildIncomeStatementInWorkbook(lanhe::Session& session, StatementBuilder builder,
                                               spreadsheet::Workbook& workbook);
StatementStatus buildCashFlowStatementInWorkbook(lanhe::Session& session, StatementBuilder builder,
                                                 spreadsheet::Workbook& workbook);

}  // namespace statements
