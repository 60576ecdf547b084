#pragma once
// The voucher lines the voucher list and its find and filters work on: sheet rows 3, 4, ... of "凭证表" up
// to the first row without a date in column A, with the cells of columns A to G as read in one block. A
// dated line below that row refuses the sheet, as every reader of voucher lines does.

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/voucher_lines.h"

namespace browsers {

struct VoucherListLine {
    int sheetRow = 0;
    QDate date;
    QString voucherNumber;  // column B as text, compared exactly
    spreadsheet::CellValue summary;
    spreadsheet::CellValue accountCode;
    spreadsheet::CellValue accountName;
    spreadsheet::CellValue debit;
    spreadsheet::CellValue credit;
};

// Two lines belong to one voucher when the year, the month and the voucher number are equal.
bool sameVoucher(const VoucherListLine& a, const VoucherListLine& b);

struct VoucherListLines {
    std::vector<VoucherListLine> lines;
    // What the block held, so that a later read of the sheet tells whether it changed.
    std::uint64_t fingerprint = 0;
};

// A column-A cell that is not empty and does not read as a date stops the reading at its row; so do voucher
// lines below an empty date, which the list would leave out.
struct VoucherListReadError {
    int sheetRow = 0;
    std::optional<workbook::VoucherGap> gap;
};

// The lines of a block read from the voucher sheet's used range (block row r is sheet row r).
std::optional<VoucherListReadError> readVoucherListLines(const spreadsheet::CellBlockView& block,
                                                         VoucherListLines& result);

}  // namespace browsers
