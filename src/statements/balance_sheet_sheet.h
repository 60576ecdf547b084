#pragma once
// The balance sheet's own steps on the spreadsheet: reading the rows of the template copy, carrying out
// the fill's cell writes and writing the header.

#include "statements/balance_sheet_fill.h"

#include <vector>

namespace spreadsheet {
class Worksheet;
}

namespace statements {

std::vector<BalanceSheetTemplateRow> readBalanceSheetTemplateRows(spreadsheet::Worksheet& sheet,
                                                                  const BalanceSheetForm& form);

void writeBalanceSheetCells(spreadsheet::Worksheet& sheet, const std::vector<BalanceSheetCellWrite>& writes);

void writeBalanceSheetHeader(spreadsheet::Worksheet& sheet, const BalanceSheetHeader& header);

}  // namespace statements
