/*
 * Finds where a column's data ends, and copies a block with its formats, values and formulas, with
 * a guard that lifts a sheet's protection for one scope. The three searches ask the sheet for the
 * column's last used row, read the cells down to there as one block and test them in memory. In
 * all three a cell holding an empty text counts as blank, so a used row can still lie below the
 * last filled one.
 */
#include "migration/upgrade_sheet_copy.h"

#include <algorithm>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/worksheet.h"

namespace migration {

using spreadsheet::RangeAddress;

namespace {

bool showsNothing(const spreadsheet::CellValue& value) {
    return value.isEmpty() || (value.isText() && value.toText().isEmpty());
}

}  // namespace

int lastFilledRow(spreadsheet::Worksheet& sheet, int column, int firstRow) {
    const int used = sheet.lastUsedRow(column);
    if (used < firstRow)
        return firstRow - 1;
    const spreadsheet::CellBlock cells = sheet.range(RangeAddress{firstRow, column, used, column}).values();
    // Block rows count from 1: with firstRow 5, block row 3 is sheet row 7 (5 + 3 - 1).
    for (int row = cells.rows(); row >= 1; --row)
        if (!showsNothing(cells.at(row, 1)))
            return firstRow + row - 1;
    return firstRow - 1;
}

// Stops at the first gap, where lastFilledRow looks past it: with rows 5, 6 and 8 filled and 7
// blank, this gives 7 and lastFilledRow gives 8.
int firstBlankRow(spreadsheet::Worksheet& sheet, int column, int firstRow) {
    const int used = sheet.lastUsedRow(column);
    if (used < firstRow)
        return firstRow;
    const spreadsheet::CellBlock cells = sheet.range(RangeAddress{firstRow, column, used, column}).values();
    for (int row = 1; row <= cells.rows(); ++row)
        if (showsNothing(cells.at(row, 1)))
            return firstRow + row - 1;
    return used + 1;
}

std::optional<int> fixedAssetTotalRow(spreadsheet::Worksheet& sheet, bool lookAhead) {
    const int used = sheet.lastUsedRow(2);
    if (used < 5)
        return std::nullopt;
    // The block starts at sheet row 1, so block and sheet rows are the same number. The extra 21
    // rows keep the look-ahead inside the block: from row = used it reads up to used + 20.
    const spreadsheet::CellBlock names = sheet.range(RangeAddress{1, 2, used + 21, 2}).values();
    for (int row = 5; row <= used; ++row) {
        if (names.at(row, 1).asText() != u"合计")
            continue;
        if (!lookAhead)
            return row;
        bool emptyBelow = true;
        for (int below = row + 1; below <= row + 20; ++below)
            emptyBelow = emptyBelow && showsNothing(names.at(below, 1));
        if (emptyBelow)
            return row;
    }
    return std::nullopt;
}

ProtectionLift::ProtectionLift(spreadsheet::Worksheet& sheet, const QString& password)
    : sheet_(sheet), password_(password), wasProtected_(sheet.protection().isProtected()) {
    // If this throws, the object was never built, so the destructor does not run and nothing is
    // protected again.
    if (wasProtected_)
        sheet_.protection().unprotect(password_);
}

ProtectionLift::~ProtectionLift() {
    if (!wasProtected_)
        return;
    // An exception leaving a destructor would end the program, so a failed protect stops here.
    try {
        sheet_.protection().protect(password_);
    } catch (const std::exception&) {
        // The sheet was open a moment ago; a refusal now leaves it as the spreadsheet has it.
    }
}

void copyWhole(const spreadsheet::Range& source, spreadsheet::Worksheet& destination,
               spreadsheet::CellAddress at) {
    destination.formatting().pasteSpecial(source, at, spreadsheet::PasteKind::Formats);
    const spreadsheet::Range target =
        destination.cell(at.row, at.column).resize(source.rowCount(), source.columnCount());
    // Values go in before the formulas; the other way round they would overwrite the formulas with
    // their results.
    target.setValues(source.values());
    for (int row = 1; row <= source.rowCount(); ++row)
        for (int column = 1; column <= source.columnCount(); ++column) {
            const spreadsheet::Range from = source.cell(row, column);
            // In R1C1 form a reference to the cell on the left is RC[-1] wherever it stands, so
            // the text can be carried over unchanged.
            if (from.hasFormula())
                target.cell(row, column).setFormulaR1C1(from.formulaR1C1());
        }
}

}  // namespace migration
