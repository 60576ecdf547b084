#pragma once
// Layout of the voucher sheet "凭证表": a title row, the header row of the voucher table (columns A to U),
// then one voucher line per row from row 3 down without empty rows. Columns are never inserted or deleted.

#include "platform/spreadsheet/address.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace workbook {

enum class VoucherColumn : int {
    Date = 1,                // A "年-月-日": required; year and month never decrease down the sheet
    VoucherNumber = 2,       // B "凭证号": the voucher word prefix followed by the number
    Summary = 3,             // C "摘 要"
    AccountCode = 4,         // D "科目代码": a leaf account of the chart, as a number
    AccountName = 5,         // E "科目名称": the level names joined by "-"
    Debit = 6,               // F "本币借方"
    Credit = 7,              // G "本币贷方"
    ForeignDebit = 8,        // H "外币借方"
    ForeignCredit = 9,       // I "外币贷方"
    QuantityDebit = 10,      // J "数量借方"
    QuantityCredit = 11,     // K "数量贷方"
    UnitPrice = 12,          // L "单价"
    AuxItem = 13,            // M "核算项目": required on lines of auxiliary accounts
    AuxItem2 = 14,           // N, not used
    AuxItem3 = 15,           // O, not used
    AttachmentCount = 16,    // P "附件张数"
    CashFlow = 17,           // Q "现金流量": cash-flow statement line of a cash line
    AttachmentPicture = 18,  // R "附件图片"
    ClosingMark = 19,        // S, not used
    Spare = 20,              // T "列1", not used
    FormatMarker = 21,       // U "格式标识": 1 and -1 alternating from voucher to voucher
};

constexpr int columnNumber(VoucherColumn column) {
    return static_cast<int>(column);
}

inline constexpr int VoucherColumnCount = 21;
inline constexpr int VoucherTitleRow = 1;
inline constexpr int VoucherHeaderRow = 2;
inline constexpr int VoucherFirstDataRow = 3;

// The header text of a column exactly as the format repair writes it; a line break inside a header is a
// carriage return and a line feed ("核算项目2\r\n（暂不用）").
QStringView voucherHeaderText(VoucherColumn column);

// A1: " 核算单位： " followed by the unit name.
inline constexpr QStringView VoucherTitlePrefix = u" 核算单位： ";
QString voucherTitleText(QStringView unitName);

// Work cells beside the table: W1 is cleared by the statement builders before they read the sheet, C1
// serves the voucher data check.
inline constexpr spreadsheet::CellAddress StatementWorkCell{1, 23};
inline constexpr spreadsheet::CellAddress DataCheckWorkCell{1, 3};

// What the voucher checks accept as this layout: the date header names a date, U2 is the marker header,
// and a row 3 with the B and F headers is the header pushed down by an inserted row.
bool isVoucherDateHeader(QStringView headerOfA);
bool isFormatMarkerHeader(QStringView headerOfU);
bool isHeaderMovedDown(QStringView textOfB3, QStringView textOfF3);

// Voucher numbers: the prefix of info cell C20 ("记-" unless changed) followed by the number; generated
// vouchers may use the transfer prefix.
inline constexpr QStringView DefaultVoucherWordPrefix = u"记-";
inline constexpr QStringView TransferVoucherWordPrefix = u"转-";
QString voucherNumberText(QStringView prefix, QStringView number);
// The number part of a voucher number written with this prefix; nothing when it carries another prefix.
std::optional<QString> voucherNumberAfterPrefix(QStringView voucherNumber, QStringView prefix);

// Column U: the first line holds this value, every later row r a formula that flips the sign of the row
// above on the first line of a new voucher, so neighbouring vouchers always show opposite markers.
inline constexpr int FirstFormatMarker = 1;
// The marker formula of row r (r > VoucherFirstDataRow), comparing with row r - 1:
// row 4 gives "=IF(OR(MONTH(A4)<>MONTH(A3),B4<>B3)=TRUE,U3*-1,U3)".
QString formatMarkerFormula(int row);

}  // namespace workbook
