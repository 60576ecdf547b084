#pragma once
// Protecting the voucher sheet down to a row and removing that protection, on the bound workbook: the
// cells' locks, the sheet's protection with the typed password, and info cells C24 to C26, which change
// only after the spreadsheet has accepted and the result has been checked. The password goes to the one
// protect or unprotect call and is kept nowhere.

#include <QString>

namespace spreadsheet {
class Workbook;
}

namespace vouchers {

struct ProtectionOutcome {
    bool done = false;
    QString statusText;  // the window's status line afterwards; empty when nothing changed
};

// Locks rows 1 to lastRow (every other cell unlocked), protects the sheet and writes C24 = 1, clears C25 and
// writes C26 = lastRow. Refused with a message, nothing changed, when the sheet already carries a
// protection. Shows "设置凭证表保护完成" when done. Throws SpreadsheetError when the spreadsheet fails.
ProtectionOutcome protectVoucherSheet(spreadsheet::Workbook& workbook, int lastRow, const QString& password);

// Removes the protection with the password; a refused password shows "提示： 密码输入不正确。" and changes
// nothing. Clears C24 and C25 (C26 stays) and shows "解除凭证表保护完成" when done.
ProtectionOutcome unprotectVoucherSheet(spreadsheet::Workbook& workbook, const QString& password);

}  // namespace vouchers
