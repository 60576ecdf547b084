/*
 * Lays out the settings sheet in three passes over the same rows, first addresses and labels, then
 * the standard's initial values, then the caller's texts, taking the cell positions from the
 * workbook module so that this code holds no row numbers of settings.
 */
#include "templates/generator/info_sheet_writer.h"

#include <algorithm>

#include "platform/spreadsheet/range.h"
#include "templates/generator/sheet_styling.h"
#include "workbook/info_sheet.h"

namespace templates::generator {

using spreadsheet::CellValue;
using spreadsheet::RangeAddress;

void writeInfoSheet(spreadsheet::Worksheet& sheet, workbook::StandardCode standard,
                    std::span<const InfoText> texts) {
    sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("账套基础信息表"));
    styleTitle(sheet, {1, 1}, 14);
    writeTexts(sheet, 2, 1,
               {QStringLiteral("单元格"), QStringLiteral("设置项目"), QStringLiteral("设置内容")});
    styleHeader(sheet, RangeAddress{2, 1, 2, 3}, HeaderFill);

    const int column = workbook::InfoSettingsColumn;
    // Starts at the header row and is raised by max, so the grid reaches the lowest setting
    // whatever order infoCells lists them in.
    int lastRow = 2;
    for (const workbook::InfoCell& cell : workbook::infoCells()) {
        // A setting with several cells takes consecutive rows: a count of 3 at row 10 fills rows
        // 10 to 12, with labels ending in （1） to （3）.
        for (int i = 0; i < cell.count; ++i) {
            const int row = cell.row + i;
            const QString label = cell.count == 1 ? cell.label.toString()
                                                  : QStringLiteral("%1（%2）").arg(cell.label).arg(i + 1);
            sheet.cell(row, 1).setValue(spreadsheet::a1(spreadsheet::CellAddress{row, column}));
            sheet.cell(row, 2).setValue(label);
            lastRow = std::max(lastRow, row);
        }
    }
    for (const auto& [address, value] : workbook::initialInfoValues(standard))
        sheet.cell(address.row, address.column).setValue(value);
    // Written after the initial values, so a caller's text replaces the default in the same cell.
    for (const InfoText& text : texts) {
        const spreadsheet::CellAddress address = workbook::infoCellAddress(text.setting);
        sheet.cell(address.row, address.column).setValue(CellValue::text(text.text.toString()));
    }
    setColumnWidths(sheet, {8, 46, 36});
    drawGrid(sheet, RangeAddress{3, 1, lastRow, 3}, GridColor);
}

}  // namespace templates::generator
