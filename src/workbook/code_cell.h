#pragma once
// Code cells (account codes in chart column A and voucher column D, auxiliary item codes) hold either a
// number or a text of digits; both stand for the code's number, so 1001 and "1001" read alike.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/account_code.h"
#include "workbook/parse_result.h"

#include <QString>

namespace workbook {

// The normalised digit string of a code cell: the number 1001, the text "1001", " 1001 " and "1001.0" all
// give "1001"; leading zeros of a text go, as the code's number has none ("01001" gives "1001"). Full-width
// digits typed through an input method count as digits. Numbers of 15 digits or more are not exact in a
// cell and give TooLong.
ParseResult<QString, AccountCodeError> codeDigitsFromCell(const spreadsheet::CellValue& cell);

// The account code of a code cell, checked against the 4-2-2-2-2-2 rule.
ParseResult<AccountCode, AccountCodeError> accountCodeFromCell(const spreadsheet::CellValue& cell);

}  // namespace workbook
