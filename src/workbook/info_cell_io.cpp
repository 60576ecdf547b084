#include "workbook/info_cell_io.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"

namespace lanhe {

spreadsheet::CellValue readInfoCell(spreadsheet::Worksheet& infoSheet, workbook::InfoSetting setting) {
    const spreadsheet::CellAddress address = workbook::infoCellAddress(setting);
    return infoSheet.cell(address.row, address.column).value();
}

void writeInfoCell(spreadsheet::Worksheet& infoSheet, workbook::InfoSetting setting,
                   const spreadsheet::CellValue& value) {
    const spreadsheet::CellAddress address = workbook::infoCellAddress(setting);
    infoSheet.cell(address.row, address.column).setValue(value);
}

}  // namespace lanhe
