#pragma once
// Reading and writing one setting of the information sheet by its name in the settings table.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/info_sheet.h"

namespace spreadsheet {
class Worksheet;
}

namespace lanhe {

// The value of the setting's (first) cell. Throws spreadsheet::SpreadsheetError when the sheet refuses.
spreadsheet::CellValue readInfoCell(spreadsheet::Worksheet& infoSheet, workbook::InfoSetting setting);
void writeInfoCell(spreadsheet::Worksheet& infoSheet, workbook::InfoSetting setting,
                   const spreadsheet::CellValue& value);

}  // namespace lanhe
