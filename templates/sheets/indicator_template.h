#pragma once
// The hidden template "财务指标分析模板" of the financial-indicator table: the title, the unit (A4) and
// period (I4) captions, and one row per indicator with its name and formula, the value in column D left
// empty for the indicator run. Every standard carries it.

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

void writeIndicatorTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
