#pragma once
// The macro project every generated account-set workbook carries: our own short modules behind the macro
// names the program runs ("shengji", "fensexiufu", "gengduoxuanxiang") and a workbook event that leaves the
// front sheet "首页" once the macros run.

#include "platform/spreadsheet/workbook.h"

namespace templates::generator {

// Puts the macro project into the workbook, which must belong to the embedded backend and be saved as
// .xlsm to keep it. Throws SpreadsheetError otherwise.
void addWorkbookMacros(spreadsheet::Workbook& workbook);

}  // namespace templates::generator
