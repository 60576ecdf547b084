#pragma once
// The hidden templates of the balance sheets, each in the public layout of its standard: the title in
// row 1, the taxpayer line in A2, the unit in A3 and the balance-sheet date in D3 (where the builders write
// them), the column titles in row 4, then assets on the left half (item in A, line number in B, amounts in
// C and D) and liabilities with owners' equity or net assets on the right half (E, F, G and H), section
// headings without a number, and every subtotal and total as a formula over the line rows. Both grand
// totals stand on the same last row, so a glance along it shows whether the sheet balances.
//
// "资产负债表模板01" enterprise format, "02" older system, "03" the small-enterprise form of 2013 (its
// grand totals in row 36, where its builder compares them), "10" non-profit, "20" government system of
// 2019, "30" village collective.

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

void writeBalanceSheetTemplate01(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeBalanceSheetTemplate02(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeBalanceSheetTemplate03(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeBalanceSheetTemplate10(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeBalanceSheetTemplate20(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeBalanceSheetTemplate30(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
