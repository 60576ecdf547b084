/*
 * Finds an exported sheet's header by looking through its top-left corner for a cell whose text
 * equals one of a list of names, and supplies those lists for both sheets.
 */
#include "migration/import_header.h"

#include <algorithm>

#include "workbook/cell_readers.h"

namespace migration {

QString headerText(const spreadsheet::CellBlockView& block, int row, int column) {
    // Outside the block the text is empty, so callers can probe a position without knowing the
    // block's size; rows and columns count from 1.
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return {};
    return workbook::cellText(block.at(row, column));
}

std::optional<int> findHeaderRow(const spreadsheet::CellBlockView& block, const QStringList& names) {
    const int lastRow = std::min(block.rows(), HeaderSearchRows);
    const int lastColumn = std::min(block.columns(), ExportColumnCount);
    for (int row = 1; row <= lastRow; ++row)
        for (int column = 1; column <= lastColumn; ++column)
            if (names.contains(headerText(block, row, column)))
                return row;
    return std::nullopt;
}

QStringList trialBalanceHeaderNames() {
    return {QStringLiteral("科目编码"), QStringLiteral("科目代码")};
}

QStringList journalHeaderNames() {
    return {QStringLiteral("科目编码"), QStringLiteral("科目编号"), QStringLiteral("科目代码"),
            QStringLiteral("科目"), QStringLiteral("代码")};
}

}  // namespace migration
