#pragma once
// The two generated vouchers as operations on the bound account set, shared by their windows and the batch
// driver: read the sheets, compute, place and number the voucher, insert it, and tell the user the outcome
// through ui::MessageBox. Spreadsheet failures propagate as SpreadsheetError, with nothing left half-written.

#include <QString>

namespace lanhe {
struct Session;
}
namespace spreadsheet {
class Workbook;
}

namespace vouchers {

struct VoucherWordChoice {
    QString word;           // "记-", the info sheet's word, or "转-"
    bool transfer = false;  // the "转 - XX" option
};

struct GeneratedVoucherOutcome {
    bool written = false;
    QString voucherNumber;
    int firstRow = 0;  // the voucher's first row in "凭证表"
    int rowCount = 0;
};

// Carries the profit-and-loss balances of the month into the closing account. Sets the session's report
// period to the month and its auxiliary-detail option off, and leaves them so for later reports.
GeneratedVoucherOutcome runCarryForward(lanhe::Session& session, spreadsheet::Workbook& workbook, int year,
                                        int month, const VoucherWordChoice& word);

// The depreciation voucher of the month of the fixed-asset sheet's report date. A period that already holds
// a depreciation voucher, by this program's summary or by a line crediting "累计折旧", is asked about before
// a second one is written.
GeneratedVoucherOutcome runDepreciation(spreadsheet::Workbook& workbook, const VoucherWordChoice& word);

// The month has no voucher line to place the new voucher after.
QString monthWithoutVouchersMessage(int year, int month);
QString carryForwardDoneMessage(int year, int month, const QString& number);
QString depreciationDoneMessage(int year, int month, const QString& number);
QString depreciationRepeatQuestion(int year, int month, const QString& existingNumber,
                                   const QString& existingSummary);

}  // namespace vouchers
