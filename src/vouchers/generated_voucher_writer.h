#pragma once
// Puts a generated voucher into "凭证表": whole rows directly below the month's last line, the lines
// written in one block, and the format marker carried on to the line after the voucher. The voucher goes
// in whole or not at all.

#include "vouchers/full_account_names.h"
#include "vouchers/generated_voucher.h"

#include <QDate>
#include <QString>
#include <vector>

namespace spreadsheet {
class Worksheet;
}

namespace vouchers {

struct GeneratedVoucher {
    QDate date;
    QString number;
    std::vector<GeneratedVoucherLine> lines;  // in the order they are written
};

// Columns A to G of the voucher's rows: date, number, summary, code (a number), full name, debit, credit.
spreadsheet::CellBlock voucherRowsBlock(const GeneratedVoucher& voucher, const FullAccountNames& names);

// Whether the sheet's protection keeps rows from being inserted; asked before anything is changed.
bool refusesRowInsertion(spreadsheet::Worksheet& voucherSheet);
QString protectedVoucherSheetMessage();

// Inserts the rows below anchorRow and writes the voucher. Throws SpreadsheetError when the spreadsheet
// refuses a step; rows already inserted are removed again first.
void insertGeneratedVoucher(spreadsheet::Worksheet& voucherSheet, int anchorRow,
                            const GeneratedVoucher& voucher, const FullAccountNames& names);

}  // namespace vouchers
