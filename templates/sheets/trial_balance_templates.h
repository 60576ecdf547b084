#pragma once
// The hidden templates of the balance reports: "科目余额表模板" (trial balance, A to J), "科目余额表模板02"
// (twelve-month trial balance, A to AZ) and "科目汇总表模板" (account summary, A to D). Each holds the
// title, the unit and period captions of row 3, the two heading rows 4 and 5, preformatted data rows with the
// format row 8 that longer tables copy down, and the print setup. Every standard carries all three.

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

void writeTrialBalanceTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeMonthlyTrialBalanceTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeAccountSummaryTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
