/*
 * Finds, replaces and fills cells of one sheet through the office's UNO interfaces. Find and
 * replace share one snapshot of the cells that hold something, taken row by row, and test each
 * cell's text against a pattern. Replace collects its changes and asks leave for each cell before
 * the first write. Autofill takes the part of the destination outside the source and covers it
 * with office copies that grow as the filled block grows. Rows and columns count from 1 here and
 * from 0 in the office, so each address loses one on the way out.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_editing.h"

#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>

#include "platform/spreadsheet/common/cell_replacement.h"
#include "platform/spreadsheet/common/fill_direction.h"
#include "platform/spreadsheet/common/find_pattern.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::CellAddress;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// Strict order by rows: row 2, column 1 comes after row 1, column 5, and a cell does not come
// after itself. find relies on that to leave its start cell for last.
bool comesAfter(CellAddress cell, CellAddress start) {
    return cell.row > start.row || (cell.row == start.row && cell.column > start.column);
}

// A number as typed back into a cell: up to 15 significant digits.
QString enteredNumberText(double number) {
    return CellValue::number(number).asText();
}

// The office's struct names columns before rows: rows 2 to 3 of columns 1 to 4 become (sheet, 0,
// 1, 3, 2).
css::table::CellRangeAddress officeAddress(sal_Int16 sheet, const RangeAddress& address) {
    return css::table::CellRangeAddress(sheet, address.firstColumn - 1, address.firstRow - 1,
                                        address.lastColumn - 1, address.lastRow - 1);
}

}  // namespace

std::vector<LibreOfficeSheetEditing::SearchedCell> LibreOfficeSheetEditing::cellsByRows(
    const RangeAddress& within) const {
    using namespace css::sheet::CellFlags;
    // Only the part of within that holds anything is read: a whole column is mostly empty.
    const RangeAddress used = sheet_.usedRange().address();
    // The overlap of both areas. If they are apart, a first bound passes its last one (within rows
    // 1 to 5, used rows 8 to 9 gives 8 to 5), and the check below returns before such a range
    // reaches the office.
    const RangeAddress searched{
        std::max(within.firstRow, used.firstRow), std::max(within.firstColumn, used.firstColumn),
        std::min(within.lastRow, used.lastRow), std::min(within.lastColumn, used.lastColumn)};
    std::vector<SearchedCell> cells;
    if (searched.firstRow > searched.lastRow || searched.firstColumn > searched.lastColumn)
        return cells;
    const spreadsheet::Range range = sheet_.range(searched);
    const spreadsheet::CellBlock values = range.values();
    const Reference<css::sheet::XSpreadsheet> office = sheet_.officeWorkbook().officeSheet(sheet_.name());
    // Asked once for the whole area rather than per cell; the answer is a list of zero-based
    // rectangles that isFormula scans.
    const auto formulaRanges = officeCall(QStringLiteral("查找工作表“%1”").arg(sheet_.name()), [&] {
        const Reference<css::sheet::XCellRangesQuery> query(
            office->getCellRangeByPosition(searched.firstColumn - 1, searched.firstRow - 1,
                                           searched.lastColumn - 1, searched.lastRow - 1),
            UNO_QUERY_THROW);
        return query->queryContentCells(FORMULA)->getRangeAddresses();
    });
    const auto isFormula = [&](int row, int column) {
        for (const css::table::CellRangeAddress& each : formulaRanges)
            if (row - 1 >= each.StartRow && row - 1 <= each.EndRow && column - 1 >= each.StartColumn &&
                column - 1 <= each.EndColumn)
                return true;
        return false;
    };
    for (int r = 1; r <= values.rows(); ++r)
        for (int c = 1; c <= values.columns(); ++c) {
            // The value block counts from 1 within the searched area: with a first row of 5, r = 1
            // is sheet row 5.
            const CellAddress address{searched.firstRow + r - 1, searched.firstColumn + c - 1};
            const bool formula = isFormula(address.row, address.column);
            // A formula whose result is empty is kept too, since its formula text can still match.
            if (!values.at(r, c).isEmpty() || formula)
                cells.push_back({address, values.at(r, c), formula});
        }
    return cells;
}

// By values, typed text is matched as stored, while numbers and formula results are matched as the
// cell's text. Otherwise a formula cell gives its formula and a number the digits one would type,
// so its number format plays no part.
QString LibreOfficeSheetEditing::searchedText(const SearchedCell& cell, spreadsheet::FindIn lookIn) const {
    const spreadsheet::Range range = sheet_.cell(cell.address.row, cell.address.column);
    if (lookIn == spreadsheet::FindIn::Values)
        return cell.value.isText() && !cell.hasFormula ? cell.value.toText() : range.text();
    if (cell.hasFormula)
        return range.formula();
    if (cell.value.isNumber())
        return enteredNumberText(cell.value.toNumber());
    return cell.value.asText();
}

std::optional<CellAddress> LibreOfficeSheetEditing::find(const RangeAddress& within,
                                                         const spreadsheet::FindOptions& options) {
    const spreadsheet::FindPattern pattern(options.pattern, options.lookAt, options.matchCase);
    // Without a cell to start after, the top left cell is the start, and it is returned only if no
    // later cell matches.
    const CellAddress start = options.after.value_or(CellAddress{within.firstRow, within.firstColumn});
    std::optional<CellAddress> wrapped;
    // One pass serves both halves of the search. With start B2 and matches in A1 and C2, A1 is
    // remembered and C2 returned; without C2 the search wraps round to A1.
    for (const SearchedCell& cell : cellsByRows(within)) {
        // The first match up to and including start is the one to wrap to, so later cells before
        // start need no text read.
        if (!comesAfter(cell.address, start) && wrapped)
            continue;
        if (!pattern.matches(searchedText(cell, options.lookIn)))
            continue;
        if (comesAfter(cell.address, start))
            return cell.address;
        wrapped = cell.address;
    }
    return wrapped;
}

int LibreOfficeSheetEditing::replace(const RangeAddress& within, const spreadsheet::FindOptions& options,
                                     const QString& replacement) {
    const spreadsheet::FindPattern pattern(options.pattern, options.lookAt, options.matchCase);
    // Filled completely before anything is written, so no replacement can change what a later cell
    // is matched on.
    std::vector<spreadsheet::CellReplacement> replacements;
    for (const SearchedCell& cell : cellsByRows(within)) {
        const std::optional<QString> formula =
            cell.hasFormula ? std::optional(sheet_.cell(cell.address.row, cell.address.column).formula())
                            : std::nullopt;
        if (auto replaced = spreadsheet::replacementFor(cell.address, formula, cell.value, pattern,
                                                        replacement, options.lookIn))
            replacements.push_back(std::move(*replaced));
    }
    // Leave is asked for each cell before the first write, so a refusal thrown here leaves the
    // sheet as it was. The returned lifts are dropped at once; the call serves as a check.
    for (const spreadsheet::CellReplacement& each : replacements) {
        const CellAddress at = each.cell;
        static_cast<void>(
            sheet_.permitEdit(spreadsheet::ProtectedEdit::Contents, {at.row, at.column, at.row, at.column}));
    }
    return spreadsheet::applyReplacements(sheet_, replacements);
}

void LibreOfficeSheetEditing::copyCells(const RangeAddress& from, CellAddress to) {
    const Reference<css::sheet::XSpreadsheet> office = sheet_.officeWorkbook().officeSheet(sheet_.name());
    officeCall(QStringLiteral("填充工作表“%1”").arg(sheet_.name()), [&] {
        const Reference<css::sheet::XCellRangeAddressable> addressable(office, UNO_QUERY_THROW);
        // The copy needs the sheet's index, which the sheet's own range address carries; source
        // and target are on the same sheet.
        const sal_Int16 position = addressable->getRangeAddress().Sheet;
        Reference<css::sheet::XCellRangeMovement>(office, UNO_QUERY_THROW)
            ->copyRange(css::table::CellAddress(position, to.column - 1, to.row - 1),
                        officeAddress(position, from));
    });
}

void LibreOfficeSheetEditing::autofill(const RangeAddress& source, const RangeAddress& destination) {
    spreadsheet::checkOnSheet(source);
    spreadsheet::checkOnSheet(destination);
    using spreadsheet::FillDirection;
    const FillDirection direction = spreadsheet::fillDirection(source, destination);
    const std::optional<RangeAddress> fillArea = spreadsheet::filledPart(source, destination);
    // Nothing lies outside the source, so no leave to edit is asked for.
    if (!fillArea)
        return;
    // The filled cells take the source's values and formats: locked ones refuse both.
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Contents, *fillArea);
    const bool vertical = direction == FillDirection::Down || direction == FillDirection::Up;
    const int period = vertical ? source.rows() : source.columns();
    const int total = vertical ? destination.rows() : destination.columns();
    const bool forward = direction == FillDirection::Down || direction == FillDirection::Right;
    // The filled part doubles with each copy, so a fill of n lines takes about log2(n) office calls. The
    // block repeats with the source's period, so any slice that starts in step with it can be copied on.
    int filled = period;
    // Two source rows filled down to nine: copies of 2, 4 and 1 rows bring filled from 2 to 4, 8
    // and 9. Until the last copy, filled is a multiple of period.
    while (filled < total) {
        // No more than is already filled, so a copy never overlaps its target, and no more than is
        // still missing, so the last one stops at the destination's edge.
        const int chunk = std::min(filled, total - filled);
        // Filling up or left, the slice must end in step with the block. Source rows 10 to 12
        // filled up to row 3: with 6 rows filled, 4 are missing, so phase is (3 - 1) % 3 = 2, and
        // rows 9 to 12 go to rows 3 to 6.
        const int phase = forward ? 0 : (period - chunk % period) % period;
        RangeAddress from = source;
        CellAddress to{};
        if (vertical) {
            // The first row of the block filled so far: it stays put when filling down and moves
            // up with each copy when filling up.
            const int top = forward ? source.firstRow : source.lastRow - filled + 1;
            from.firstRow = top + phase;
            from.lastRow = from.firstRow + chunk - 1;
            to = {forward ? top + filled : top - chunk, source.firstColumn};
        } else {
            const int leftmost = forward ? source.firstColumn : source.lastColumn - filled + 1;
            from.firstColumn = leftmost + phase;
            from.lastColumn = from.firstColumn + chunk - 1;
            to = {source.firstRow, forward ? leftmost + filled : leftmost - chunk};
        }
        copyCells(from, to);
        filled += chunk;
    }
}

}  // namespace libreoffice
