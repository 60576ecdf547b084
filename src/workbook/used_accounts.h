#pragma once
// Which chart accounts are in use: the one rule behind the books tab's "used accounts only" list, the
// account trees and the marks of column AA. An account is used when a voucher line books its code, when it
// is a leaf whose opening debit or credit cell is filled in (a 0 too; blanks alone are not), or when an
// account below it in the chart is used. Parents are found from the chart's own rows (the next account down
// has a longer code), never from the digits of a booked code, so a line on a code the chart lacks makes no
// account used; a parent's own opening cells, which templates fill with sums, make nothing used.

#include <vector>

#include "platform/spreadsheet/cell_block.h"

namespace workbook {

struct UsedAccounts {
    std::vector<bool> usedRow;  // indexed by chart row; rows beyond the block are not used
    // Voucher rows whose account code in column D is no code: skipped, and named to the user where the
    // caller reports them.
    std::vector<int> badVoucherRows;

    bool isUsed(int chartRow) const {
        return chartRow >= 0 && chartRow < static_cast<int>(usedRow.size()) && usedRow[chartRow];
    }
};

// chart: "科目设置表" from A1, to column Q or beyond. voucherCodes: column D of "凭证表" from sheet row 1
// (one column). Codes compare as digit strings, so the text "1001" and the number 1001 are one account;
// empty codes, code 0 and bad codes are no bookings and are passed over, so one odd line never hides the
// lines below it. Every chart row counts, also below a row without a code.
UsedAccounts markUsedAccounts(const spreadsheet::CellBlock& chart,
                              const spreadsheet::CellBlock& voucherCodes);

}  // namespace workbook
