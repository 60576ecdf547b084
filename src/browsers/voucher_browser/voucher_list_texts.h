#pragma once
// The texts the voucher list and the viewer show for the cells of a voucher line, and the texts the find
// and filters match: the shown texts, so a line is found by what the user reads in the grid.

#include <QDate>
#include <QString>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/amount_text.h"

namespace browsers {

// "2024-03-05".
QString listDateText(const QDate& date);
// A text as it stands; a number in plain decimal notation (an account code 1001 reads "1001").
QString listCellText(const spreadsheet::CellValue& cell);
// An amount in the number format "Standard": thousands separators and two decimals ("1,234.50", "-0.50");
// an empty cell stays empty, a text that is no number shows as it stands.
QString standardAmountText(const spreadsheet::CellValue& cell);
using workbook::standardAmountText;

}  // namespace browsers
