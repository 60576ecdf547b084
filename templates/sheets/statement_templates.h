#pragma once
// The hidden templates of the income statements, each in the public layout of its standard and variant:
// the title in row 1, the period line (A2, B2 or C2, where its builder writes it), the unit in A3, the
// column titles in row 4, then one row per statement line with its label in A and its number in B (from
// row 6 in the six-column non-profit form, whose row 5 splits the columns), and the subtotals and totals
// as formulas over the line rows, so that the sheet computes them from the amounts the builders write.
//
// "利润表模板01" enterprise format, "02" older system, "03" small-enterprise tax form, "04" the tax-filing
// statement with the prior-year column, "10" and "11" the non-profit statement of activities (one column
// per period; unrestricted, restricted and total), "20" the government statement of income and expense,
// "30" the village collective statement of income, and "收支明细表模板30" its income-and-expense detail with
// income on the left half (line numbers in B) and expense on the right (in F).

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

void writeIncomeStatementTemplate01(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate02(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate03(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate04(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate10(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate11(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate20(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeStatementTemplate30(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeIncomeExpenseDetailTemplate30(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
