#pragma once
// The picker's write into the voucher sheet: the double-clicked leaf account's code goes into the selected
// empty account cell of "凭证表" (column D) as a number, its full name into column E of the row when that
// cell is empty, and the selection moves on to the debit cell F, so the user types the amount next. It
// writes nothing anywhere else and never over a value; each refusal says why.

#include "session/binding_state.h"

#include <QString>
#include <optional>

namespace spreadsheet {
class Workbook;
}

namespace browsers {

struct PickedAccount {
    QString code;  // the code's digits
    bool isLeaf = false;
};

// `binding` is the binding refreshed just before (selection, active sheet); `treeWorkbook` is the workbook
// the tree was read from. Returns nothing when the code was written, else the message for the user.
std::optional<QString> pickAccountIntoVoucherSheet(const lanhe::BindingState& binding,
                                                   spreadsheet::Workbook* treeWorkbook,
                                                   const PickedAccount& account);

}  // namespace browsers
