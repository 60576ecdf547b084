#pragma once
// The stored form of one cell: 16 bytes, so that a sheet of a million voucher rows fits in memory. Texts
// live in the workbook's string pool; formulas in the sheet's formula table, the cell holding the value the
// formula last computed.

#include <bit>
#include <cstdint>

namespace embedded::model {

enum class CellKind : std::uint8_t { Empty, Number, String, Boolean, Error };

struct Cell {
    CellKind kind = CellKind::Empty;
    bool hasFormula = false;  // the formula is in Sheet::formulas()
    std::uint16_t reserved = 0;
    std::uint32_t style = 0;  // index into the workbook's cell formats (0 = default)
    union {
        double number;
        std::uint32_t stringIndex;  // into StringPool
        bool boolean;
        std::uint8_t error;  // spreadsheet::CellError
    };

    Cell() : number(0) {}
    bool isBlank() const { return kind == CellKind::Empty && !hasFormula; }
};

static_assert(sizeof(Cell) == 16, "a cell must stay 16 bytes");

// Whether two cells would be saved alike: kind, value (a number bit for bit, so -0 differs from 0),
// formula flag and style.
inline bool sameCell(const Cell& a, const Cell& b) {
    if (a.kind != b.kind || a.hasFormula != b.hasFormula || a.style != b.style)
        return false;
    switch (a.kind) {
        case CellKind::Empty:
            return true;
        case CellKind::Number:
            return std::bit_cast<std::uint64_t>(a.number) == std::bit_cast<std::uint64_t>(b.number);
        case CellKind::String:
            return a.stringIndex == b.stringIndex;
        case CellKind::Boolean:
            return a.boolean == b.boolean;
        case CellKind::Error:
            return a.error == b.error;
    }
    return false;
}

}  // namespace embedded::model
