#pragma once
// The balance computations read cells with the account set's readers (workbook/cell_readers.h); voucher
// amounts alone go straight to fixed cents, the sum the voucher pass keeps, converting at this boundary.

#include "balances/cents.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/cell_readers.h"
#include "workbook/sheet_view.h"

#include <optional>

namespace balances {

using workbook::cellAt;
using workbook::codeValueFromCell;
using workbook::digitCount;
using workbook::endsData;
using workbook::leadingAmountFromCell;
using workbook::wholeNumberFromCell;

// A voucher amount in cents as workbook::roundedAmountFromCell reads it: 0 for an empty cell, nothing for a
// cell that holds no number.
std::optional<Cents> roundedCentsFromCell(const spreadsheet::CellValue& cell);
// The same for a number; split out so that the common case of a cell already in cents stays cheap.
std::optional<Cents> roundedCentsFromNumber(double value);

}  // namespace balances
