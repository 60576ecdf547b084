#pragma once
// The voucher a cell of a ledger sheet names: on a voucher line, the voucher number in column C with the
// period "yyyy-mm" of column A and the day of column B. Selecting such a cell opens that voucher.

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_value.h"

namespace ledgers {

struct LedgerVoucher {
    QDate date;
    QString voucherNumber;  // as the voucher sheet writes it
    friend bool operator==(const LedgerVoucher&, const LedgerVoucher&) = default;
};

// The ledger sheets ("明细账", "数量金额明细账", and ledgers the user kept under another name holding
// "明细账"), not their templates.
bool isLedgerSheetName(QStringView sheetName);

// Whether a selection can name a voucher: one cell, in the voucher-number column, below the headings.
bool isVoucherNumberCell(const spreadsheet::RangeAddress& selected);

// The voucher of a ledger row from its columns A to C; none on opening and total rows, which have no
// number, and on rows whose period is not a month.
std::optional<LedgerVoucher> ledgerRowVoucher(const spreadsheet::CellValue& period,
                                              const spreadsheet::CellValue& day,
                                              const spreadsheet::CellValue& voucherNumber);

}  // namespace ledgers
