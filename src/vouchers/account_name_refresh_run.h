#pragma once
// The account-name refresh as an operation on the bound account set, shared by Form9914 and the batch
// driver: read the chart, the item table and the voucher rows in one block each, plan, tell the user of the
// unmatched codes, and write the changed names of column E (nothing else) in one pass. A stop writes nothing.

#include "vouchers/account_name_refresh.h"

namespace spreadsheet {
class Workbook;
}

namespace vouchers {

struct NameRefreshOutcome {
    bool completed = false;  // "更新完成!" was shown
    int namesWritten = 0;
    int unmatchedRows = 0;
};

// The refresh without any message, for a tool that runs it after its own writes: the plan, its names written,
// or the message that stopped it (a missing sheet, a bad code, a locked cell), nothing written. Throws
// SpreadsheetError when the spreadsheet refuses a read or the write.
std::variant<AccountNameRefreshPlan, QString> refreshAccountNames(spreadsheet::Workbook& workbook,
                                                                  const NameRefreshRows& rows);

// What the name cell of a typed code the chart lacks shows: the spreadsheet's "not available" value, plain
// to see beside the code, read by nobody as a name, and left for the data check to name the row.
inline const spreadsheet::CellValue UnknownCodeMark =
    spreadsheet::CellValue::error(spreadsheet::CellError::NA);

// The names of rows whose codes the user typed or pasted into column D, by the refresh's rule without any
// message: a known code's full name, an unknown code's name cell marked. Throws SpreadsheetError when the
// spreadsheet refuses a read or the write.
void fillEnteredAccountNames(spreadsheet::Workbook& workbook, const NameRefreshRows& rows);

// Throws SpreadsheetError when the spreadsheet refuses a read or the write.
NameRefreshOutcome runAccountNameRefresh(spreadsheet::Workbook& workbook, const NameRefreshRows& rows);

}  // namespace vouchers
