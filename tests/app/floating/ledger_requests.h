#pragma once
// Ledger requests as the hotkeys should make them, for comparing with what they made.

#include <optional>

#include "app/floating/ledger_hotkeys.h"

namespace lanhe::testing {

// The request for an account, with the format the chart gives it.
inline HotkeyLedger ledgerFor(const char* accountText, const char* code,
                              std::optional<workbook::LedgerFormat> format = {}) {
    HotkeyLedger ledger;
    ledger.accountText = QString::fromUtf8(accountText);
    ledger.accountCode = QString::fromUtf8(code);
    ledger.format = format;
    return ledger;
}

// The same request for one auxiliary item of the account.
inline HotkeyLedger withItem(HotkeyLedger ledger, const char* itemCode, const char* itemText) {
    ledger.auxLedgerMode = PerAccountAuxLedgerMode;
    ledger.auxItemClass = HotkeyAuxItemClass;
    ledger.auxItemCode = QString::fromUtf8(itemCode);
    ledger.auxItemText = QString::fromUtf8(itemText);
    return ledger;
}

}  // namespace lanhe::testing
