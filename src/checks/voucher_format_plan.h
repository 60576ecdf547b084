#pragma once
// The voucher-sheet format repair as computations over the sheet's values: the standard header and when it
// has been lost, the header that slid down a row, the last dated row, the rows below it that still hold
// something, the marker column FormatMarker and the clean-ups of dates and amounts typed as text. Formulas
// are never rewritten by a clean-up: the run asks the sheet before it writes a planned change.

#include <QString>
#include <array>
#include <vector>

#include "checks/repair_changes.h"
#include "platform/spreadsheet/cell_block.h"
#include "workbook/voucher_sheet.h"

namespace checks {

inline constexpr int VoucherTableLastColumn = workbook::VoucherColumnCount;  // U
inline constexpr int MarkerColumn = workbook::columnNumber(workbook::VoucherColumn::FormatMarker);

// The 21 header texts of A2:U2.
const std::array<QString, VoucherTableLastColumn>& voucherHeaderTexts();

// A2:E2 and U2 hold the table's generic names ("列1" ... "列5", "列21") while row 3 looks like a voucher line
// under a title: the header was lost when the table was made again. The block holds rows 1 to 3.
bool voucherHeaderLost(const spreadsheet::CellBlock& topRows);
// The cells of A2:U2 that differ from the standard header.
std::vector<CellChange> voucherHeaderChanges(const spreadsheet::CellBlock& topRows);
// A row was inserted above the header: row 3 holds "凭证号" in B and "本币借方" in F.
bool voucherHeaderMovedDown(const spreadsheet::CellBlock& topRows);

// The last row from 3 whose date cell holds anything; 2 when none does.
int lastRowWithDateCell(const spreadsheet::CellBlock& vouchers);
// The rows from `first` to the end of the block that hold anything in any of its columns but the marker
// column U, which the repair rebuilds itself.
std::vector<int> rowsHoldingData(const spreadsheet::CellBlock& vouchers, int first);

// "=IF(OR(MONTH(A5)<>MONTH(A4),B5<>B4)=TRUE,U4*-1,U4)" for row 5: the marker changes sign on the first
// row of each voucher.
QString markerFormula(int row);

// Dates typed with dots or a weekday ("2024.3.5 星期二" becomes the date 2024-3-5) in A3:A(lastRow), and
// blanks inside amounts, quantities, prices (F:L) and cash-flow items (Q), which become numbers when they
// read as one; auxiliary items (M) lose their blanks but stay text, so a code keeps its leading zeros. A
// text in A that would still be no date is left as typed and added to `skipped`.
std::vector<CellChange> voucherCleanupChanges(const spreadsheet::CellBlock& vouchers, int lastRow,
                                              std::vector<RepairSkip>& skipped);

}  // namespace checks
