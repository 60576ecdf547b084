#pragma once
// What the program does when the user selects cells of the bound account-set workbook, in place of the
// workbook's own code: a row of a trial-balance sheet fills its hotkey cells K1:M1 for the floating
// window's ledger hotkeys, a voucher number on a ledger sheet opens that voucher in the voucher viewer, and
// an account code typed or pasted into "凭证表" gets its name beside it.
// It follows the binding: whichever workbook the program is bound to is the one watched.

#include <QDate>
#include <QString>
#include <QTimer>
#include <functional>

#include "platform/spreadsheet/selection_watch.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace lanhe {

struct Session;

struct SelectionBehaviourLinks {
    // Shows the voucher of that date's month and number in the voucher viewer.
    std::function<void(const QDate& date, const QString& voucherNumber)> showVoucher;
};

class SelectionBehaviours {
  public:
    SelectionBehaviours(Session& session, SelectionBehaviourLinks links);
    SelectionBehaviours(const SelectionBehaviours&) = delete;
    SelectionBehaviours& operator=(const SelectionBehaviours&) = delete;

    // Watches the workbook the session is bound to now, when that changed since the last look. The
    // program looks every moment; tests call it after binding.
    void followBinding();
    const spreadsheet::Workbook* watched() const { return watched_; }

    // The user selected these cells of that sheet of the watched workbook.
    void selectionChanged(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& selected);
    // The user typed or pasted into these cells of that sheet of the watched workbook.
    void cellsEntered(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& entered);

  private:
    void fillHotkeyCells(spreadsheet::Worksheet& sheet, int row);
    void openLedgerVoucher(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& selected);

    Session& session_;
    SelectionBehaviourLinks links_;
    spreadsheet::Workbook* watched_ = nullptr;
    spreadsheet::SelectionSubscription subscription_;
    spreadsheet::SelectionSubscription entries_;
    QTimer bindingLook_;
    bool handling_ = false;
};

}  // namespace lanhe
