#pragma once
// The smaller data sheets of an account set: the front sheet "首页" (still in front when the workbook's
// macros did not run), the memo "备忘录", the expense allocation "费用分摊表" and the calendar "日历".

#include "platform/spreadsheet/worksheet.h"

namespace templates::generator {

void writeFrontSheet(spreadsheet::Worksheet& sheet);
void writeMemoSheet(spreadsheet::Worksheet& sheet);
// Entry rows 4 to 20 in A to R: a row is in use when C shows text; J and L to N are formulas.
void writeExpenseAllocationSheet(spreadsheet::Worksheet& sheet);
// Twelve months of the year in B2 (this year unless the user types another).
void writeCalendarSheet(spreadsheet::Worksheet& sheet);

}  // namespace templates::generator
