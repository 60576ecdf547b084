#include "platform/spreadsheet/embedded/embedded_sheet_editing.h"

#include <algorithm>

#include "platform/spreadsheet/common/cell_replacement.h"
#include "platform/spreadsheet/common/fill_direction.h"
#include "platform/spreadsheet/common/find_pattern.h"
#include "platform/spreadsheet/common/formula_notation.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::CellAddress;
using spreadsheet::RangeAddress;

// The stored cells of within that hold something to search, in the spreadsheet's by-rows order.
std::vector<CellAddress> cellsByRows(const model::Sheet& sheet, const RangeAddress& within) {
    std::vector<CellAddress> cells;
    const int lastRow = std::min(within.lastRow, sheet.rowCount());
    for (int row = within.firstRow; row <= lastRow; ++row)
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (!cell.isBlank() && column >= within.firstColumn && column <= within.lastColumn)
                cells.push_back({row, column});
        });
    return cells;
}

bool comesAfter(CellAddress cell, CellAddress start) {
    return cell.row > start.row || (cell.row == start.row && cell.column > start.column);
}

// A number as typed back into a cell: up to 15 significant digits, without exponent where it fits.
QString enteredNumberText(double number) {
    return spreadsheet::CellValue::number(number).asText();
}

}  // namespace

model::Sheet& EmbeddedSheetEditing::live() const {
    model::Sheet* sheet = worksheet_.modelSheet();
    if (!sheet || !worksheet_.embeddedWorkbook().isOpen())
        throw spreadsheet::SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return *sheet;
}

QString EmbeddedSheetEditing::searchedText(CellAddress cell, const model::Cell& stored,
                                           spreadsheet::FindIn lookIn) {
    spreadsheet::Range range = worksheet_.cell(cell.row, cell.column);
    if (lookIn == spreadsheet::FindIn::Values)
        return range.text();
    if (stored.hasFormula)
        return range.formula();
    if (stored.kind == model::CellKind::Number)
        return enteredNumberText(stored.number);
    return range.value().asText();
}

std::optional<CellAddress> EmbeddedSheetEditing::find(const RangeAddress& within,
                                                      const spreadsheet::FindOptions& options) {
    const spreadsheet::FindPattern pattern(options.pattern, options.lookAt, options.matchCase);
    const model::Sheet& sheet = live();
    const CellAddress start = options.after.value_or(CellAddress{within.firstRow, within.firstColumn});
    std::optional<CellAddress> wrapped;
    for (const CellAddress cell : cellsByRows(sheet, within)) {
        if (!comesAfter(cell, start) && wrapped)
            continue;
        const model::Cell* stored = sheet.cell(cell.row, cell.column);
        if (!pattern.matches(searchedText(cell, *stored, options.lookIn)))
            continue;
        if (comesAfter(cell, start))
            return cell;
        wrapped = cell;
    }
    return wrapped;
}

int EmbeddedSheetEditing::replace(const RangeAddress& within, const spreadsheet::FindOptions& options,
                                  const QString& replacement) {
    const spreadsheet::FindPattern pattern(options.pattern, options.lookAt, options.matchCase);
    std::vector<spreadsheet::CellReplacement> replacements;
    for (const CellAddress cell : cellsByRows(live(), within)) {
        const spreadsheet::Range range = worksheet_.cell(cell.row, cell.column);
        const bool hasFormula = live().cell(cell.row, cell.column)->hasFormula;
        if (auto replaced = spreadsheet::replacementFor(
                cell, hasFormula ? std::optional(range.formula()) : std::nullopt,
                hasFormula ? spreadsheet::CellValue() : range.value(), pattern, replacement, options.lookIn))
            replacements.push_back(std::move(*replaced));
    }
    for (const spreadsheet::CellReplacement& each : replacements)
        worksheet_.editGuard().check(GuardedEdit::Contents,
                                     {each.cell.row, each.cell.column, each.cell.row, each.cell.column});
    const int changed = spreadsheet::applyReplacements(worksheet_, replacements);
    if (changed > 0)
        worksheet_.embeddedWorkbook().markChanged();
    return changed;
}

void EmbeddedSheetEditing::autofill(const RangeAddress& source, const RangeAddress& destination) {
    spreadsheet::fillDirection(source, destination);  // refuses a destination that does not extend the source
    live();
    // The filled cells take the source's values and formats: locked ones refuse both.
    if (const auto filled = spreadsheet::filledPart(source, destination))
        worksheet_.editGuard().check(GuardedEdit::Contents, *filled);
    for (int row = destination.firstRow; row <= destination.lastRow; ++row) {
        for (int column = destination.firstColumn; column <= destination.lastColumn; ++column) {
            if (source.contains(row, column))
                continue;
            // The source repeats outwards from its own place, so its pattern lines up in either direction.
            const int rowOffset = ((row - source.firstRow) % source.rows() + source.rows()) % source.rows();
            const int columnOffset =
                ((column - source.firstColumn) % source.columns() + source.columns()) % source.columns();
            copyCell({source.firstRow + rowOffset, source.firstColumn + columnOffset}, {row, column});
        }
    }
    worksheet_.embeddedWorkbook().markChanged();
}

void EmbeddedSheetEditing::copyCell(CellAddress from, CellAddress to) {
    model::Sheet& sheet = live();
    const model::Cell* stored = sheet.cell(from.row, from.column);
    if (!stored) {
        sheet.eraseCell(to.row, to.column);
        return;
    }
    const model::Cell copied = *stored;
    std::optional<model::Formula> formula;
    if (copied.hasFormula) {
        const model::Formula* original = sheet.formula(from.row, from.column);
        Q_ASSERT(original);
        const QString text = QLatin1Char('=') + QString::fromStdString(original->text);
        const QString moved = spreadsheet::formulaToA1(spreadsheet::formulaToR1C1(text, from), to);
        formula = model::Formula{moved.mid(1).toStdString(), {}};
    }
    model::Cell& target = sheet.cellForWrite(to.row, to.column);
    if (target.hasFormula)
        sheet.removeFormula(to.row, to.column);
    target = copied;
    target.hasFormula = false;
    if (formula) {
        // The moved formula's value comes with the next calculation.
        target.kind = model::CellKind::Empty;
        target.number = 0;
        sheet.setFormula(to.row, to.column, std::move(*formula));
    }
}

}  // namespace embedded
