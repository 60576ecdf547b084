#pragma once
// The widths of the grid ledger's columns 1 to 8, kept in info cells C74 to C81 from one closing of the
// account browser to its next loading. Column 0 (the row number) always has its default width.

#include <array>

namespace spreadsheet {
class Workbook;
}

namespace browsers {

using LedgerGridWidths = std::array<int, 9>;  // twips, columns 0 to 8

inline constexpr LedgerGridWidths DefaultLedgerGridWidths = {400,  1000, 600, 1000, 5000,
                                                             2000, 2000, 500, 2000};

// The defaults, with every stored width strictly between 200 and 10000 twips in its column's place. A
// workbook without the info sheet gives the defaults.
LedgerGridWidths readLedgerGridWidths(const spreadsheet::Workbook& workbook);

// Stores columns 1 to 8 as whole twips, whatever they are. Throws SpreadsheetError when the workbook
// lacks the info sheet or refuses the write.
void writeLedgerGridWidths(spreadsheet::Workbook& workbook, const LedgerGridWidths& widths);

}  // namespace browsers
