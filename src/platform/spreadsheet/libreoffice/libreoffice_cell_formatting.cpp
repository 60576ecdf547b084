/*
 * Reads and changes the look of cells in a Calc sheet, along with its merged areas. Callers pass
 * one-based row and column addresses; cells() checks them and turns them into an office range
 * counted from zero, and rangeAddressOf() converts back. Changes first ask the sheet for
 * permission, and where that returns a lift, it is held in a local until the write is over.
 * Merging, clearing and pasting formats all pass through unmerge(), which rests on the search in
 * mergedAreas(). Pasting formats between office sheets uses formatGroups() to read each format
 * once instead of cell by cell.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_cell_formatting.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/util/XMergeable.hpp>

#include "platform/spreadsheet/libreoffice/cell_format_properties.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/named_cell_styles.h"
#include "platform/spreadsheet/libreoffice/number_format_table.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::CellAddress;
using spreadsheet::RangeAddress;

// True when the two ranges share at least one cell. Both ends are inclusive: rows 1 to 3 and 3 to
// 5 meet in row 3, while rows 1 to 2 and 3 to 4 only touch and do not overlap. Rows and columns
// must both meet.
bool overlaps(const RangeAddress& a, const RangeAddress& b) {
    return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
           b.firstColumn <= a.lastColumn;
}

// The office counts from zero, the program from one: rows 0 to 4 and columns 1 to 2 become rows 1
// to 5 and columns 2 to 3.
RangeAddress rangeAddressOf(const css::table::CellRangeAddress& a) {
    return {a.StartRow + 1, a.StartColumn + 1, a.EndRow + 1, a.EndColumn + 1};
}

}  // namespace

// The range check runs before the office is asked. The sheet is looked up by name on each call, so
// no office reference is kept between calls.
Reference<css::table::XCellRange> LibreOfficeCellFormatting::cells(const RangeAddress& address) const {
    spreadsheet::checkOnSheet(address);
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    return officeCall(QStringLiteral("访问工作表“%1”").arg(sheet_.name()), [&] {
        // The office takes the column before the row, the reverse of RangeAddress. B3:D5, that is
        // rows 3 to 5 and columns 2 to 4, is passed as 1, 2, 3, 4.
        return sheet->getCellRangeByPosition(address.firstColumn - 1, address.firstRow - 1,
                                             address.lastColumn - 1, address.lastRow - 1);
    });
}

// Reads through a range of one cell, so the properties are those of this cell alone and cannot be
// a mixture of several formats.
spreadsheet::CellFormat LibreOfficeCellFormatting::format(CellAddress cell) {
    const Reference<css::table::XCellRange> range = cells({cell.row, cell.column, cell.row, cell.column});
    return officeCall(QStringLiteral("读取工作表“%1”的格式").arg(sheet_.name()), [&] {
        return readCellFormat(Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW),
                              sheet_.officeWorkbook().numberFormats());
    });
}

// The lift must stay a named local: a temporary would be destroyed before the properties are
// written.
void LibreOfficeCellFormatting::applyFormat(const RangeAddress& address,
                                            const spreadsheet::FormatChange& change) {
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Formats, address);
    const Reference<css::table::XCellRange> range = cells(address);
    officeCall(QStringLiteral("设置工作表“%1”的格式").arg(sheet_.name()), [&] {
        writeFormatChange(Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW), change,
                          sheet_.officeWorkbook().numberFormats());
    });
}

void LibreOfficeCellFormatting::applyNamedStyle(const RangeAddress& address, const QString& name) {
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Formats, address);
    applyNamedCellStyle(sheet_.officeWorkbook(), cells(address), name);
}

// Order matters here: old merged areas are split, the top-left content is saved, the range is
// emptied, the content is put back and only then are the cells joined. A range of one cell has
// nothing to join, so the call just splits the area that cell lies in.
void LibreOfficeCellFormatting::merge(const RangeAddress& address) {
    if (address.cellCount() > 1)  // merged cells never open on a protected sheet: this only refuses
        static_cast<void>(sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, address));
    unmerge(address);
    if (address.cellCount() == 1)
        return;
    // The merged cell keeps the top-left value; the others are emptied, as the spreadsheet does.
    const spreadsheet::Range whole = sheet_.range(address);
    // Both are read before the range is emptied. A formula takes precedence when writing back,
    // since storing the value alone would turn the formula into its last result.
    const spreadsheet::CellValue kept = whole.cell(1, 1).value();
    const std::optional<QString> keptFormula =
        whole.cell(1, 1).hasFormula() ? std::optional(whole.cell(1, 1).formula()) : std::nullopt;
    // This empties the top-left cell too, which is why its content is written again below.
    whole.clearContents();
    if (keptFormula)
        whole.cell(1, 1).setFormula(*keptFormula);
    else
        whole.cell(1, 1).setValue(kept);
    const Reference<css::table::XCellRange> range = cells(address);
    officeCall(QStringLiteral("合并工作表“%1”的单元格").arg(sheet_.name()),
               [&] { Reference<css::util::XMergeable>(range, UNO_QUERY_THROW)->merge(true); });
}

// An area that the range merely touches is split as a whole: with A1:C3 merged, unmerging A1 alone
// frees all nine cells. The loop runs over a finished list, so splitting areas does not disturb
// it.
void LibreOfficeCellFormatting::unmerge(const RangeAddress& address) {
    for (const RangeAddress& area : mergedAreas()) {
        if (!overlaps(area, address))
            continue;
        // Asked only once a merged area is found, so a range without one needs no permission.
        // merge() and clear() can therefore call this on plain cells at no risk of a refusal here.
        static_cast<void>(sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, address));
        const Reference<css::table::XCellRange> range = cells(area);
        officeCall(QStringLiteral("取消合并工作表“%1”的单元格").arg(sheet_.name()),
                   [&] { Reference<css::util::XMergeable>(range, UNO_QUERY_THROW)->merge(false); });
    }
}

// Answers for every cell of an area, not just its top-left one. Each call searches the whole used
// part of the sheet again, so code that asks about many cells does better to fetch mergedAreas()
// once.
std::optional<RangeAddress> LibreOfficeCellFormatting::mergeArea(CellAddress cell) {
    for (const RangeAddress& area : mergedAreas())
        if (area.contains(cell.row, cell.column))
            return area;
    return std::nullopt;
}

// The office has no query for merged areas: cells that share a format come in groups, a merged area's
// cells among them, and each group's first cell tells whether a merged area starts there.
std::vector<RangeAddress> LibreOfficeCellFormatting::mergedAreas() {
    const Reference<css::sheet::XSpreadsheet> sheet = sheet_.officeWorkbook().officeSheet(sheet_.name());
    const RangeAddress used = sheet_.usedRange().address();
    return officeCall(QStringLiteral("读取工作表“%1”的合并单元格").arg(sheet_.name()), [&] {
        std::vector<RangeAddress> areas;
        // The search starts at A1 whatever the first used cell is: with C3:D5 in use it covers
        // A1:D5.
        const Reference<css::sheet::XUniqueCellFormatRangesSupplier> supplier(
            sheet->getCellRangeByPosition(0, 0, used.lastColumn - 1, used.lastRow - 1), UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> groups = supplier->getUniqueCellFormatRanges();
        for (sal_Int32 i = 0; i < groups->getCount(); ++i) {
            const Reference<css::sheet::XSheetCellRanges> group(groups->getByIndex(i), UNO_QUERY_THROW);
            for (const css::table::CellRangeAddress& each : group->getRangeAddresses()) {
                // A group may consist of several rectangles, so the first cell of each rectangle
                // is tested, not just one cell per group.
                const Reference<css::table::XCellRange> first = sheet->getCellRangeByPosition(
                    each.StartColumn, each.StartRow, each.StartColumn, each.StartRow);
                if (!Reference<css::util::XMergeable>(first, UNO_QUERY_THROW)->getIsMerged())
                    continue;
                const Reference<css::sheet::XSheetCellCursor> cursor = sheet->createCursorByRange(
                    Reference<css::sheet::XSheetCellRange>(first, UNO_QUERY_THROW));
                // The cursor starts on the single cell and grows to the merged area around it.
                // From B2 in a merged B2:D4 it ends as rows 2 to 4 and columns 2 to 4.
                cursor->collapseToMergedArea();
                const RangeAddress area = rangeAddressOf(
                    Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress());
                // Keeps each area in the list once, even if more than one rectangle leads to it.
                if (std::find(areas.begin(), areas.end(), area) == areas.end())
                    areas.push_back(area);
            }
        }
        return areas;
    });
}

std::vector<std::vector<RangeAddress>> LibreOfficeCellFormatting::formatGroups(
    const RangeAddress& address) const {
    const Reference<css::table::XCellRange> range = cells(address);
    return officeCall(QStringLiteral("读取工作表“%1”的格式").arg(sheet_.name()), [&] {
        std::vector<std::vector<RangeAddress>> groups;
        // Counted in 64 bits, because large ranges exceed 32: 1048576 rows by 4096 columns are
        // already 4294967296 cells.
        qint64 covered = 0;
        const Reference<css::container::XIndexAccess> found =
            Reference<css::sheet::XUniqueCellFormatRangesSupplier>(range, UNO_QUERY_THROW)
                ->getUniqueCellFormatRanges();
        for (sal_Int32 i = 0; i < found->getCount(); ++i) {
            const Reference<css::sheet::XSheetCellRanges> ranges(found->getByIndex(i), UNO_QUERY_THROW);
            std::vector<RangeAddress>& group = groups.emplace_back();
            for (const css::table::CellRangeAddress& each : ranges->getRangeAddresses()) {
                group.push_back(rangeAddressOf(each));
                covered += qint64{each.EndRow - each.StartRow + 1} * (each.EndColumn - each.StartColumn + 1);
            }
            // A group without ranges is dropped, so callers may take the front of any group, as
            // pasteSpecial() does.
            if (group.empty())
                groups.pop_back();
        }
        // Every cell belongs to one group; should the office ever leave some out, each cell is its own.
        if (covered != address.cellCount()) {
            // The partial result is thrown away whole, not completed. If a range of 2 by 2 cells
            // had only 3 covered, four groups of one cell each would be returned.
            groups.clear();
            for (int row = address.firstRow; row <= address.lastRow; ++row)
                for (int column = address.firstColumn; column <= address.lastColumn; ++column)
                    groups.push_back({RangeAddress{row, column, row, column}});
        }
        return groups;
    });
}

// The destination names only the top-left cell; the size comes from the source. Two rows by three
// columns pasted at C5 fill rows 5 to 6 and columns 3 to 5. The whole target is checked before
// anything is written.
void LibreOfficeCellFormatting::pasteSpecial(const spreadsheet::Range& source, CellAddress destination,
                                             spreadsheet::PasteKind kind) {
    const RangeAddress target{destination.row, destination.column, destination.row + source.rowCount() - 1,
                              destination.column + source.columnCount() - 1};
    spreadsheet::checkOnSheet(target);
    const ProtectionLift lift =
        sheet_.permitEdit(kind == spreadsheet::PasteKind::Values ? spreadsheet::ProtectedEdit::Contents
                                                                 : spreadsheet::ProtectedEdit::Formats,
                          target);
    if (kind == spreadsheet::PasteKind::Values) {
        // Values end here: none of the format or merge steps below run for them. Every other kind
        // is handled as a paste of formats.
        sheet_.range(target).setValues(source.values());
        return;
    }
    // Formats go through their descriptions, so that they also cross to another document. From a sheet of
    // the office, each format the source holds is read once and laid on all its cells at once; from
    // elsewhere, cell by cell.
    spreadsheet::Worksheet& from = source.worksheet();
    // Added to a source address, the shifts give the matching target address: from row 2 to row 10
    // the shift is 8, and source row 3 lands on row 11. They are negative when pasting upwards or
    // to the left.
    const int rowShift = target.firstRow - source.row();
    const int columnShift = target.firstColumn - source.column();
    // Null when the source sheet's formatting is of another class, which selects the cell-by-cell
    // way below.
    auto* officeSource = dynamic_cast<LibreOfficeCellFormatting*>(&from.formatting());
    if (officeSource) {
        for (const std::vector<RangeAddress>& group : officeSource->formatGroups(source.address())) {
            // The first cell can stand for its group because all cells of a group have one format.
            const spreadsheet::FormatChange change =
                asChange(officeSource->format({group.front().firstRow, group.front().firstColumn}));
            for (const RangeAddress& part : group)
                applyFormat({part.firstRow + rowShift, part.firstColumn + columnShift,
                             part.lastRow + rowShift, part.lastColumn + columnShift},
                            change);
        }
    } else {
        for (int r = 0; r < source.rowCount(); ++r)
            for (int c = 0; c < source.columnCount(); ++c) {
                const spreadsheet::CellFormat format =
                    from.formatting().format({source.row() + r, source.column() + c});
                applyFormat({target.firstRow + r, target.firstColumn + c, target.firstRow + r,
                             target.firstColumn + c},
                            asChange(format));
            }
    }
    // The target's own merged areas are split before those of the source are laid over it, so that
    // old and new areas do not collide.
    unmerge(target);
    for (const RangeAddress& area : from.formatting().mergedAreas()) {
        if (!overlaps(area, source.address()))
            continue;
        const Reference<css::table::XCellRange> range =
            cells({area.firstRow + rowShift, area.firstColumn + columnShift, area.lastRow + rowShift,
                   area.lastColumn + columnShift});
        // The office's merge is called directly, because merge() of this class would empty the
        // covered cells, and a paste of formats has to leave contents alone.
        officeCall(QStringLiteral("合并工作表“%1”的单元格").arg(sheet_.name()),
                   [&] { Reference<css::util::XMergeable>(range, UNO_QUERY_THROW)->merge(true); });
    }
}

// Merged areas are split first, so afterwards the range consists of single cells even where an
// area reached beyond it.
void LibreOfficeCellFormatting::clear(const RangeAddress& address) {
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Contents, address);
    unmerge(address);
    const Reference<css::table::XCellRange> range = cells(address);
    officeCall(QStringLiteral("清除工作表“%1”的单元格").arg(sheet_.name()), [&] {
        using namespace css::sheet::CellFlags;
        // The flags take in contents of all four kinds as well as direct formatting and styles.
        // Cell notes and drawing objects have flags of their own, which are not given, so they
        // stay.
        Reference<css::sheet::XSheetOperation>(range, UNO_QUERY_THROW)
            ->clearContents(VALUE | DATETIME | STRING | FORMULA | HARDATTR | STYLES | EDITATTR | FORMATTED);
    });
}

}  // namespace libreoffice
