#pragma once
// The look both ledger sheets share once their rows are written: the model row's formats copied down past
// the template's formatted rows, the fill of the marked rows, the print area and the trim of an empty last
// printed page.

#include "ledgers/ledger_sheet_blocks.h"

#include <vector>

namespace spreadsheet {
class Worksheet;
}

namespace ledgers {

// When the ledger runs past the rows the template formats itself, the formats of the model row go down
// to 20 rows past the last ledger row, in columns A to `lastColumn`.
void extendModelRowFormats(spreadsheet::Worksheet& sheet, int lastLedgerRow, int lastColumn);

// The opening and total rows take the marked-row fill in columns A to `lastColumn`.
void shadeMarkedRows(spreadsheet::Worksheet& sheet, const std::vector<RowSpan>& spans, int lastColumn);

// A1 to the last ledger row, at least to row 21, in columns A to `lastColumn`.
void setLedgerPrintArea(spreadsheet::Worksheet& sheet, int lastLedgerRow, int lastColumn);

// When the last printed page begins on a row without a period (past the ledger), that page's rows go, so
// the printout does not end on an empty page.
void trimTrailingEmptyPage(spreadsheet::Worksheet& sheet);

}  // namespace ledgers
