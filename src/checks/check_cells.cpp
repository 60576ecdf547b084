#include "checks/check_cells.h"

#include "platform/numeric/decimal.h"
#include "workbook/code_cell.h"

namespace checks {

const spreadsheet::CellValue& cellAt(const spreadsheet::CellBlock& block, int row, int column) {
    static const spreadsheet::CellValue empty;
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return empty;
    return block.at(row, column);
}

bool isEmptyCell(const spreadsheet::CellValue& cell) {
    return cell.isEmpty() || (cell.isText() && cell.toText().isEmpty());
}

bool isNumericCell(const spreadsheet::CellValue& cell) {
    if (cell.isNumber())
        return true;
    if (!cell.isText())
        return false;
    QString tidy = cell.toText();
    tidy.remove(u' ');
    tidy.remove(u',');
    if (tidy.isEmpty())
        return false;
    return numeric::Decimal::fromString(tidy.toStdString()).has_value();
}

std::optional<QString> codeKey(const spreadsheet::CellValue& cell) {
    const auto digits = workbook::codeDigitsFromCell(cell);
    if (!digits)
        return std::nullopt;
    return QStringLiteral(" ") + *digits;
}

}  // namespace checks
