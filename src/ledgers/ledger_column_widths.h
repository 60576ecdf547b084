#pragma once
// The column widths of "数量金额明细账": the quantity (or foreign-amount) columns and the price (or rate)
// columns are fitted to what they show, the first never narrower and the second never wider than nine
// characters, so long prices do not push the amounts off the printed page.

#include <QStringView>

namespace spreadsheet {
class Worksheet;
}

namespace ledgers {

// The width a text needs in characters of the sheet's font: Chinese characters take two.
double textWidth(QStringView text);

// Fits columns E, H, L and F, I, M to their texts from the caption row to `lastLedgerRow`.
void fitQuantityColumnWidths(spreadsheet::Worksheet& sheet, int lastLedgerRow);

}  // namespace ledgers
