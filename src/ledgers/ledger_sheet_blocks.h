#pragma once
// The cells of a ledger's rows as the sheets "明细账" and "数量金额明细账" show them, built as blocks so
// that each goes to its sheet in one assignment, and the rows a sheet marks or lists for quick jumps. The
// rows are told apart by their kind, never by what a cell happens to hold.

#include "ledgers/ledger_opening.h"
#include "ledgers/ledger_row.h"
#include "platform/spreadsheet/cell_block.h"

#include <QString>
#include <vector>

namespace ledgers {

// A number for the sheet: the nearest double of the exact value; nothing stays an empty cell.
spreadsheet::CellValue numberCell(const OptionalDecimal& value);

// Columns A to H of "明细账", one block row per ledger row: period, day (1 on an opening row, empty on
// the totals), voucher number, summary or the kind's text, debit, credit, "借"/"贷"/"平", balance. An
// opening row shows its balance beside the account's direction, 0 included.
spreadsheet::CellBlock ledgerRowBlock(const std::vector<LedgerRow>& rows);

// The key columns of a multi-column ledger from row 5: the sub-accounts' names, then every row's amounts.
spreadsheet::CellBlock keyColumnBlock(const std::vector<KeyColumn>& keys, const std::vector<LedgerRow>& rows);

// Columns A to N of "数量金额明细账". The quantity-amount format shows quantity, unit price and amount on
// each side and for the balance; the foreign-currency format the foreign amount, the exchange rate and the
// local amount in the same places.
spreadsheet::CellBlock quantityRowBlock(const std::vector<LedgerRow>& rows, LedgerFormat format,
                                        bool roundOpeningUnitPrice = false);

// Consecutive sheet rows, inclusive.
struct RowSpan {
    int first = 0;
    int last = 0;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The opening, month-total and year-to-date rows, as runs of sheet rows; the first ledger row is sheet
// row `firstRow`.
std::vector<RowSpan> markedRowSpans(const std::vector<LedgerRow>& rows, int firstRow);

struct QuickJumpEntry {
    QString text;   // the month ("2024-03"), or "最 后" for the row after the ledger
    int targetRow;  // the sheet row the entry leads to
    friend bool operator==(const QuickJumpEntry&, const QuickJumpEntry&) = default;
};

// One entry for the first row of every month, in ledger order, and a last one for the row after the
// ledger.
std::vector<QuickJumpEntry> quickJumpEntries(const std::vector<LedgerRow>& rows, int firstRow);

}  // namespace ledgers
