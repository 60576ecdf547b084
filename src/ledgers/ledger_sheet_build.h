#pragma once
// One ledger sheet from start to end: the data sheets copied once, the auxiliary item asked for when the
// ledger needs one, the ledger computed, and its sheet written on a copy of the template that replaces the
// previous ledger sheet only once it is complete. Nothing is written when the data holds an error.

#include "ledgers/aux_item_ledger.h"
#include "ledgers/ledger_engine.h"
#include "ledgers/ledger_sheet_writer.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace spreadsheet {
class Workbook;
}

namespace ledgers {

// Shows the item picker with the items of the account's class and returns the chosen item; nothing when
// the user closes it without a choice.
using AuxItemPicker =
    std::function<std::optional<AuxItemSelection>(const std::vector<AuxItemChoice>& choices, int itemClass)>;

struct LedgerSheetJob {
    LedgerRequest request;
    // From the last binding: the voucher years and the unit name.
    VoucherSpan voucherSpan;
    QString unitName;
    bool exportingAllLedgers = false;
    LedgerSheetLook look;
    // Asked for the item of a per-account item ledger whose request names none, when the account's chart
    // row names an item class. Without it, or without a choice, the ledger covers the whole account.
    AuxItemPicker pickAuxItem;
};

struct LedgerSheetOutcome {
    // The message for the user; empty when the sheet was written.
    QString failure;
    // What was built: the format (a multi-column request for an account without sub-accounts gives a
    // three-column ledger), the sheet and the auxiliary item.
    LedgerFormat format = LedgerFormat::ThreeColumn;
    QString sheetName;
    std::optional<AuxItemSelection> auxItem;

    explicit operator bool() const { return failure.isEmpty(); }
};

LedgerSheetOutcome buildLedgerSheet(spreadsheet::Workbook& workbook, const LedgerSheetJob& job);

}  // namespace ledgers
