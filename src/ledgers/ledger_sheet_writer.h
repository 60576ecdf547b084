#pragma once
// Writes a computed ledger into a fresh copy of its template: "明细账" for the three-column detail ledger,
// the general ledger and the multi-column ledger, "数量金额明细账" for the quantity-amount and
// foreign-currency ledgers. Each writer lays the rows down in blocks, fills the header cells, carries the
// model row's look down, marks the opening and total rows, sets the print area and finishes the sheet.

#include "ledgers/ledger_engine.h"

namespace spreadsheet {
class Worksheet;
}

namespace ledgers {

// The tip beside a small account set's three-column detail ledger.
enum class UsageTip {
    TipBlock,    // the five lines of tips in L7 to L11, in the tip colour
    SingleLine,  // the voucher tip alone in J8
};

// Where the main panel's ledger builders lay the same ledger out differently.
struct LedgerSheetLook {
    UsageTip tip = UsageTip::TipBlock;
    // The quick-jump list is written when the ledger's last row reaches this sheet row; 0 writes it for
    // every detail ledger, an empty one included.
    int quickJumpMinimumLastRow = 50;
    // The quantity-amount ledger shows its opening unit price rounded to 4 places rather than as computed.
    bool roundOpeningUnitPrice = false;
};

struct LedgerSheetOptions {
    // The export of all ledgers prints them: no tips and no quick-jump list.
    bool exportingAllLedgers = false;
    // The last used row of "科目设置表": small account sets get the tip block beside the ledger.
    int chartLastRow = 0;
    LedgerSheetLook look;
};

// "明细账", on a copy of "明细账模板". The key columns I to K of the template are fitted to the ledger's
// keys (none outside the multi-column format); a multi-column ledger built without key columns keeps the
// template's three.
void writeLedgerSheet(spreadsheet::Worksheet& sheet, const LedgerResult& result,
                      const LedgerSheetOptions& options);

// "数量金额明细账", on a copy of "数量金额明细账模板".
void writeQuantityLedgerSheet(spreadsheet::Worksheet& sheet, const LedgerResult& result,
                              const LedgerSheetLook& look = {});

}  // namespace ledgers
