/*
 * Turns a cell into a line number by flooring its number, or the number its trimmed text holds;
 * 12.7 gives 12.
 */
#include "statements/template_line_number.h"

#include <cmath>

namespace statements {

std::optional<int> templateLineNumber(const spreadsheet::CellValue& cell) {
    double value = 0;
    if (cell.isNumber()) {
        value = cell.toNumber();
    } else if (cell.isText()) {
        bool ok = false;
        value = cell.toText().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Checked before the cast, since converting a double outside the range of int is undefined.
    if (!std::isfinite(value) || std::abs(value) > 1e9)
        return std::nullopt;
    return static_cast<int>(std::floor(value));
}

}  // namespace statements
