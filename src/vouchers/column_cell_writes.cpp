/*
 * Checks and writes scattered cell changes in one column. writeColumnCells does not look at
 * protection itself, so firstLockedRow has to be asked first with the same writes, and
 * lockedCellMessage words its answer.
 */
#include "vouchers/column_cell_writes.h"

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/data_error.h"

namespace vouchers {

std::optional<int> firstLockedRow(spreadsheet::Worksheet& sheet, int column,
                                  const std::vector<CellWrite>& writes) {
    if (!sheet.protection().isProtected())
        return std::nullopt;
    for (const CellWrite& write : writes)
        if (sheet.formatting().format({write.row, column}).locked)
            return write.row;
    return std::nullopt;
}

void writeColumnCells(spreadsheet::Worksheet& sheet, int column, const std::vector<CellWrite>& writes) {
    std::size_t runStart = 0;
    while (runStart < writes.size()) {
        std::size_t runEnd = runStart + 1;
        // Rows 5, 6 and 9 become two blocks, 5-6 and 9. Unsorted rows would still land correctly
        // but split into more blocks; a repeated row starts a new block, so its later value wins.
        while (runEnd < writes.size() && writes[runEnd].row == writes[runEnd - 1].row + 1)
            ++runEnd;
        const int rows = static_cast<int>(runEnd - runStart);
        spreadsheet::CellBlock block(rows, 1);
        for (int index = 0; index < rows; ++index)
            block.at(index + 1, 1) = writes[runStart + static_cast<std::size_t>(index)].value;
        const int firstRow = writes[runStart].row;
        // Each run is a separate write: if the sheet refuses one, the runs before it are already
        // in place.
        sheet.range(spreadsheet::RangeAddress{firstRow, column, firstRow + rows - 1, column})
            .setValues(block);
        runStart = runEnd;
    }
}

QString lockedCellMessage(const QString& sheet, int row, int column) {
    return QStringLiteral(
               "提示：%1处于保护中，无法修改。请先在“凭证表保护”中取消保护后重新操作，本次未做任何修改。")
        .arg(workbook::cellPlace(sheet, row, column));
}

}  // namespace vouchers
