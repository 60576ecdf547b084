/*
 * Side-effect-free readers that the checks use on values already taken from a sheet. Access
 * outside a block yields an empty value, so a check can look past the last row or column without
 * testing bounds first, and the other functions turn a cell or amount into the answer a comparison
 * needs.
 */
#include "checks/check_cells.h"

#include "platform/numeric/decimal.h"
#include "workbook/code_cell.h"

namespace checks {

// The empty value is static because a reference to it is returned and must outlive the call.
const spreadsheet::CellValue& cellAt(const spreadsheet::CellBlock& block, int row, int column) {
    static const spreadsheet::CellValue empty;
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return empty;
    return block.at(row, column);
}

spreadsheet::CellValue cellAt(const spreadsheet::CellBlockView& block, int row, int column) {
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return {};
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

// Works on the magnitude and restores the sign last. 10.125 rounds to the even 10.12, the
// remainder is exactly 0.005, so a cent is added: 10.13. 10.135 already goes up to 10.14.
numeric::Decimal amountAsShown(numeric::Decimal amount) {
    static const numeric::Decimal cent = *numeric::Decimal::fromString("0.01");
    static const numeric::Decimal halfCent = *numeric::Decimal::fromString("0.005");
    const numeric::Decimal magnitude = amount.abs();
    numeric::Decimal shown = magnitude.roundHalfEven(2);
    if (magnitude - shown == halfCent)  // a half the even rule took down
        shown += cent;
    return amount.sign() < 0 ? -shown : shown;
}

}  // namespace checks
