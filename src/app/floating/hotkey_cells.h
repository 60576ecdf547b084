#pragma once
// What the trial-balance sheet's hotkey cells hold for the row the user selects: K1 the account (its code,
// a blank, its name), L1 the auxiliary item's code and M1 the item's name on an item row. The floating
// window's ledger hotkeys read them back (ledger_hotkeys.h).

#include <QString>
#include <optional>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"

namespace lanhe {

// The hotkey cells, K1 to M1.
inline const QString HotkeyCellsAddress = QStringLiteral("K1:M1");
// The first row of accounts on the trial-balance sheets.
inline constexpr int TrialBalanceFirstAccountRow = 6;

struct HotkeyCellValues {
    spreadsheet::CellValue account;   // K1
    spreadsheet::CellValue itemCode;  // L1, a number
    spreadsheet::CellValue itemName;  // M1

    friend bool operator==(const HotkeyCellValues&, const HotkeyCellValues&) = default;
};

// The cells for sheet row `row`, from the sheet's columns A (row keys) and B (indented names), row 1 of
// the block being sheet row 1 and the block reaching at least down to `row`. An account row names its
// account; an item row (" 1122 101") names its account, found above it, and the item; the "未分类" row of
// an account names the account. Rows that name no account (headings, the totals, an empty row, the hotkey
// cells themselves) give none: the cells keep what they hold, also what the user typed there.
std::optional<HotkeyCellValues> hotkeyCellsForRow(const spreadsheet::CellBlock& keysAndNames, int row);

}  // namespace lanhe
