#pragma once
// How references move when rows or columns of a sheet are inserted or deleted, as in the spreadsheet
// application: cells at or after the change move, a range spanning an insertion grows, a range that loses
// some of its cells shrinks, and a reference whose cells are all deleted becomes #REF!.

#include <QString>
#include <optional>
#include <string>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded {

enum class ShiftAxis : std::uint8_t { Rows, Columns };

struct StructureShift {
    ShiftAxis axis = ShiftAxis::Rows;
    int at = 1;     // the first row or column inserted or deleted
    int count = 0;  // how many
    bool insert = true;
};

struct Span {
    int first = 0;
    int last = 0;
};

// The span of rows (or columns) after the shift; std::nullopt when every one of them is deleted or
// pushed off the sheet.
std::optional<Span> shiftSpan(Span span, const StructureShift& shift);
// std::nullopt when the area is deleted whole.
std::optional<spreadsheet::RangeAddress> shiftArea(const spreadsheet::RangeAddress& area,
                                                   const StructureShift& shift);

// A model formula (A1, no leading "=") after the shift of sheet `shiftedSheet`. References without a sheet
// prefix count as on the shifted sheet when onShiftedSheet.
std::string shiftFormula(const std::string& formula, const StructureShift& shift, const QString& shiftedSheet,
                         bool onShiftedSheet);

// Every formula of every sheet (and array ranges on the shifted sheet) and every defined name of the
// workbook. Cells themselves are not moved here.
void shiftWorkbookReferences(model::Workbook& workbook, const model::Sheet& shifted,
                             const StructureShift& shift);

}  // namespace embedded
