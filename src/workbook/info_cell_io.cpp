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
    spreadsheet::Range cell = infoSheet.cell(address.row, address.column);
    // A setting that holds the value already is left alone: an office counts any write as a change, and would
    // ask to save an account set in which nothing changed (the floating window's place is stored at every
    // exit).
    if (!cell.hasFormula() && cell.value() == value)
        return;
    cell.setValue(value);
}

}  // namespace lanhe
