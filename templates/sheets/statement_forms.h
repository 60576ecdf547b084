#pragma once
// Which template workbooks carry a statement form: the forms the standard's reports tab can reach. A form
// number means the same standards for the balance sheet, the income statement and the cash-flow statement;
// the small-enterprise forms 03 and 04 go into every workbook.

#include "workbook/standard_code.h"

namespace templates {

bool carriesEnterpriseForms(workbook::StandardCode standard);  // 01
bool carriesOldSystemForms(workbook::StandardCode standard);   // 02
bool carriesNonProfitForms(workbook::StandardCode standard);   // 10, 11
bool carriesGovernmentForms(workbook::StandardCode standard);  // 20
bool carriesVillageForms(workbook::StandardCode standard);     // 30, 收支明细表模板30

}  // namespace templates
