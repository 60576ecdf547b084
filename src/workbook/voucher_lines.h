#pragma once
// The rules every reader of the voucher sheet "凭证表" applies to its lines before computing anything:
// the lines run from row 3 down without a gap, every date is a date, and year and month never go back.
// A line left below an empty date would otherwise drop out of every report without a word, so the whole
// sheet is refused with the rows to mend.

#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/data_error.h"
#include "workbook/voucher_date.h"

#include <optional>

namespace workbook {

// Rows firstRow to lastRow have no date while the line of row lastRow + 1 has one.
struct VoucherGap {
    int firstRow = 0;
    int lastRow = 0;
    friend bool operator==(const VoucherGap&, const VoucherGap&) = default;
};

// The first gap of a view whose row n and column 1 are the sheet's row n and date column; none when every
// row from 3 to the last dated row has a date. One pass over the date column, no copy.
std::optional<VoucherGap> findVoucherGap(const spreadsheet::CellBlockView& vouchers);

// The first fault of the date rule in the same view: a gap, a date that is no date, or a month before the
// month of the line above; none for a sheet that keeps the rule, an empty one included.
std::optional<DataError> voucherLinesError(const spreadsheet::CellBlockView& vouchers);

// The wording of the faults, shared by every computation that reads voucher lines.
DataError voucherGapError(const VoucherGap& gap);
DataError voucherDateError(int row, const spreadsheet::CellValue& date);
DataError voucherOrderError(int row, lanhe::VoucherMonth month, int previousRow,
                            lanhe::VoucherMonth previous);
// An amount, or a sum reached at a row, beyond what a cell holds to the exact cent (holdsExactCents).
DataError voucherAmountRangeError(int row, int column, const spreadsheet::CellValue& amount);
DataError sumOverflowError(int row);

}  // namespace workbook
