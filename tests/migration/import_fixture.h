#pragma once
// Exported sheets and account sets for the import tests, written as rows of cells.

#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/numeric/decimal.h"
#include "support/account_set_builder.h"

namespace spreadsheet {
// Failures show the cells, not the bytes.
inline void PrintTo(const CellValue& value, std::ostream* stream) {
    *stream << (value.isDate() ? "date " : "") << (value.isText() ? "\"" : "") << value.asText().toStdString()
            << (value.isText() ? "\"" : "");
}
inline void PrintTo(const CellBlock& block, std::ostream* stream) {
    for (int row = 1; row <= block.rows(); ++row) {
        *stream << "\n  ";
        for (int column = 1; column <= block.columns(); ++column) {
            PrintTo(block.at(row, column), stream);
            *stream << " | ";
        }
    }
}
}  // namespace spreadsheet

namespace migration::testing {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

inline CellValue T(const char16_t* value) {
    return CellValue::text(QString::fromUtf16(value));
}
inline CellValue N(double value) {
    return CellValue::number(value);
}
inline const CellValue E{};

// An amount as the import reads it from text; nullopt for text that is none.
inline std::optional<numeric::Decimal> dec(const char* text) {
    return numeric::Decimal::fromString(text);
}

// Rows of cells; shorter rows are padded with empty cells.
inline CellBlock table(std::initializer_list<std::vector<CellValue>> rows) {
    int columns = 0;
    for (const std::vector<CellValue>& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    CellBlock block(static_cast<int>(rows.size()), columns);
    int r = 0;
    for (const std::vector<CellValue>& row : rows) {
        ++r;
        for (int c = 1; c <= static_cast<int>(row.size()); ++c)
            block.at(r, c) = row[static_cast<std::size_t>(c - 1)];
    }
    return block;
}

}  // namespace migration::testing
