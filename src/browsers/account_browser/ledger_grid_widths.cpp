/*
 * Copies the grid's column widths between an array and the info sheet, one cell per stored column.
 * Reading tolerates a missing sheet or an unusable cell, while writing throws.
 */
#include "browsers/account_browser/ledger_grid_widths.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/info_sheet.h"
#include "workbook/info_values.h"
#include "workbook/sheet_catalogue.h"

namespace browsers {
namespace {

constexpr int StoredColumns = 8;

// The setting is addressed by an offset from 0, so column 1 is offset 0 (C74) and column 8 is
// offset 7 (C81).
spreadsheet::CellAddress widthCell(int column) {
    return workbook::infoCellAddress(workbook::InfoSetting::LedgerGridWidths, column - 1);
}

}  // namespace

LedgerGridWidths readLedgerGridWidths(const spreadsheet::Workbook& workbook) {
    LedgerGridWidths widths = DefaultLedgerGridWidths;
    spreadsheet::Worksheet* info = workbook.findSheet(workbook::InfoSheet.toString());
    if (info == nullptr)
        return widths;
    for (int column = 1; column <= StoredColumns; ++column) {
        const spreadsheet::CellAddress cell = widthCell(column);
        // An unusable cell leaves the default already in the array, so one bad width does not
        // spoil the others.
        if (const auto width = workbook::gridWidthFromCell(info->cell(cell.row, cell.column).value()))
            widths[static_cast<std::size_t>(column)] = *width;
    }
    return widths;
}

void writeLedgerGridWidths(spreadsheet::Workbook& workbook, const LedgerGridWidths& widths) {
    spreadsheet::Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
    for (int column = 1; column <= StoredColumns; ++column) {
        const spreadsheet::CellAddress cell = widthCell(column);
        info.cell(cell.row, cell.column).setValue(widths[static_cast<std::size_t>(column)]);
    }
}

}  // namespace browsers
