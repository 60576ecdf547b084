#pragma once
// The hidden templates of the cash-flow statements, in the public layouts of their standards: the title
// in row 1, the period line (A2, or B2 in the non-profit form), the unit in A3, the column titles in row 4
// (the year to date in C, the period in D), then one row per statement line with its label in A and its
// number in B under the headings of the three activities, and the subtotal and net lines as formulas.
//
// "现金流量表模板01" the small-enterprise statement, lines 1 to 22 in rows 5 to 29 (the opening and closing
// cash on lines 21 and 22 are written by the builder); "现金流量表模板10" the non-profit statement, lines
// 1 to 61 in rows 5 to 40.

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

void writeCashFlowTemplate01(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeCashFlowTemplate10(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
