/*
 * Reads and changes the formats and merged areas of one sheet, where a cell holds only a number
 * into the workbook's shared table of cell formats. A change never edits a table entry in place: a
 * restyle function maps each old style number to a new one, and restyleCells stores the results
 * through the range's cells, rows and columns. Cells that are not stored show their row's or
 * column's style, and much of the code keeps that fallback correct while storing as few cells as
 * it can. The public edits ask the sheet's edit guard before they write, except
 * applyHyperlinkStyle, whose caller has done so.
 */
#include "platform/spreadsheet/embedded/embedded_cell_formatting.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/cell_format_xml.h"
#include "platform/spreadsheet/embedded/column_settings.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/named_cell_styles.h"
#include "platform/spreadsheet/embedded/number_format_styles.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/merged_cells.h"
#include "platform/spreadsheet/embedded/style_import.h"
#include "platform/spreadsheet/embedded/style_item_list.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::CellAddress;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;

// One full direction is enough: columns A to C count because they run from row 1 to kMaxRows. Such
// ranges are too large to store cell by cell, so restyleCells treats them separately.
bool spansWholeRowsOrColumns(const RangeAddress& address) {
    return (address.firstRow == 1 && address.lastRow == spreadsheet::kMaxRows) ||
           (address.firstColumn == 1 && address.lastColumn == spreadsheet::kMaxColumns);
}

// Derives the cell formats a change gives, each existing style once.
class FormatDeriver {
  public:
    FormatDeriver(model::Styles& styles, NumberFormatStyles& numberFormats, const FormatChange& change)
        : styles_(styles),
          numberFormats_(numberFormats),
          change_(change),
          fonts_(styles, "fonts", "font"),
          fills_(styles, "fills", "fill"),
          borders_(styles, "borders", "border") {}

    // Maps an old style number to the one with the change applied, adding a table entry only when
    // no equal one exists. Results are remembered by the old number, so 500 cells sharing style 3
    // cost one derivation. The deriver holds the change by reference and must not outlive it.
    std::uint32_t derive(std::uint32_t style) {
        if (auto it = derived_.find(style); it != derived_.end())
            return it->second;
        std::uint32_t result = style;
        if (change_.numberFormat)
            result = numberFormats_.withNumberFormat(styles_, result, *change_.numberFormat);
        auto& formats = styles_.cellFormats();
        // Taken after the number format step, which may have led to another entry. It is a copy:
        // the old entry stays as it was for cells outside the range, and growing the table below
        // cannot invalidate it. A number beyond the table starts from a default format.
        model::CellFormat format = result < formats.size() ? formats[result] : model::CellFormat{};
        if (changesFont(change_)) {
            format.fontId = fonts_.findOrAdd(changedFontXml(fonts_.item(format.fontId), change_));
            setApplyFlag(format, "applyFont");
        }
        if (changesFill(change_)) {
            format.fillId = fills_.findOrAdd(changedFillXml(fills_.item(format.fillId), change_));
            setApplyFlag(format, "applyFill");
        }
        if (changesBorder(change_)) {
            format.borderId = borders_.findOrAdd(changedBorderXml(borders_.item(format.borderId), change_));
            setApplyFlag(format, "applyBorder");
        }
        changeAlignmentAndProtection(format, change_);
        // Reusing an equal entry keeps the table from growing with each edit. With 12 entries, 0
        // to 11, and no match, the new one is appended and its number is 12; existing numbers
        // never shift, so cells that hold them stay valid.
        auto found = std::find(formats.begin(), formats.end(), format);
        if (found == formats.end())
            found = formats.insert(formats.end(), std::move(format));
        result = static_cast<std::uint32_t>(found - formats.begin());
        derived_[style] = result;
        return result;
    }

  private:
    model::Styles& styles_;
    NumberFormatStyles& numberFormats_;
    const FormatChange& change_;
    StyleItemList fonts_, fills_, borders_;
    std::map<std::uint32_t, std::uint32_t> derived_;
};

}  // namespace

// The other methods reach the model through here, so an operation on a deleted sheet ends in this
// error instead of a null access.
model::Sheet& EmbeddedCellFormatting::sheet() const {
    model::Sheet* sheet = owner_.modelSheet();
    if (!sheet)
        throw spreadsheet::SpreadsheetError(QStringLiteral("提示：工作表已被删除，无法设置格式。"));
    return *sheet;
}

// The order is the rule the restyling code depends on: a stored cell's style wins even when it is
// 0, then the row's own style, then the column's, then 0. If row 5 has style 7 and column B style
// 4, an unstored B5 shows 7.
std::uint32_t EmbeddedCellFormatting::styleAt(int row, int column) const {
    const model::Sheet& model = sheet();
    if (const model::Cell* cell = model.cell(row, column))
        return cell->style;
    const model::RowSettings& settings = model.rowSettings(row);
    if (settings.hasStyle)
        return settings.style;
    for (const model::ColumnSettings& columns : model.columns())
        if (column >= columns.first && column <= columns.last)
            return columns.style;
    return 0;
}

void EmbeddedCellFormatting::setStyle(int row, int column, std::uint32_t style) {
    model::Sheet& model = sheet();
    // An unstored cell that already shows the wanted style stays unstored, which keeps the sheet
    // sparse. A stored cell is written regardless, since its own number is what counts.
    if (!model.cell(row, column) && style == styleAt(row, column))
        return;
    model.cellForWrite(row, column).style = style;
}

spreadsheet::CellFormat EmbeddedCellFormatting::format(CellAddress cell) {
    model::Styles& styles = owner_.embeddedWorkbook().model().styles();
    const std::uint32_t style = styleAt(cell.row, cell.column);
    const model::CellFormat stored =
        style < styles.cellFormats().size() ? styles.cellFormats()[style] : model::CellFormat{};
    spreadsheet::CellFormat result;
    result.namedStyle = namedStyleOf(styles, style);
    result.numberFormat = owner_.embeddedWorkbook().numberFormats().formatCode(styles, style);
    readFontXml(StyleItemList(styles, "fonts", "font").item(stored.fontId), result);
    readFillXml(StyleItemList(styles, "fills", "fill").item(stored.fillId), result);
    readBorderXml(StyleItemList(styles, "borders", "border").item(stored.borderId), result);
    readAlignmentAndProtection(stored, result);
    return result;
}

// Small ranges are walked cell by cell. For whole rows or columns only the stored cells are
// visited, and restyleLines changes the row and column styles that the rest show. The stored cells
// must come first: restyleLines stores new cells with their final style, and this loop would
// otherwise restyle those a second time.
template <typename Restyle>
void EmbeddedCellFormatting::restyleCells(const RangeAddress& address, Restyle&& restyle) {
    model::Sheet& model = sheet();
    if (spansWholeRowsOrColumns(address)) {
        // The cells already stored take the change, and so do the rows' or columns' own styles, which the
        // cells not stored show.
        const int lastRow = std::min(address.lastRow, model.rowCount());
        for (int row = address.firstRow; row <= lastRow; ++row) {
            // The columns are collected first and written afterwards, so the row is not changed
            // while it is being walked.
            std::vector<int> columns;
            model.forEachCellInRow(row, [&](int column, const model::Cell&) {
                if (column >= address.firstColumn && column <= address.lastColumn)
                    columns.push_back(column);
            });
            for (const int column : columns)
                setStyle(row, column, restyle(styleAt(row, column)));
        }
        restyleLines(address, restyle);
    } else {
        for (int row = address.firstRow; row <= address.lastRow; ++row)
            for (int column = address.firstColumn; column <= address.lastColumn; ++column)
                setStyle(row, column, restyle(styleAt(row, column)));
    }
    owner_.embeddedWorkbook().markChanged();
}

// Changes the styles of the rows or columns themselves, and stores a cell wherever the changed
// line would otherwise show the wrong style at a crossing with a line of the other direction. When
// the range is the whole sheet, both directions change and no crossing cells are needed.
template <typename Restyle>
void EmbeddedCellFormatting::restyleLines(const RangeAddress& address, Restyle&& restyle) {
    model::Sheet& model = sheet();
    const bool wholeRows = address.firstColumn == 1 && address.lastColumn == spreadsheet::kMaxColumns;
    const bool wholeColumns = address.firstRow == 1 && address.lastRow == spreadsheet::kMaxRows;
    const auto styledColumns = [&] {
        std::vector<model::ColumnSettings> styled;
        // Columns with style 0 are left out because a row without its own style also starts from
        // 0, so its new style already suits their cells.
        for (const model::ColumnSettings& entry : model.columns())
            if (entry.style != 0 && entry.last >= address.firstColumn && entry.first <= address.lastColumn)
                styled.push_back(entry);
        return styled;
    };
    if (wholeColumns && !wholeRows) {
        // A row's own style hides the column's, so the cells where the two meet are stored.
        for (int row = 1; row <= model.rowCount(); ++row) {
            if (!model.rowSettings(row).hasStyle)
                continue;
            for (int column = address.firstColumn; column <= address.lastColumn; ++column)
                if (!model.cell(row, column))
                    model.cellForWrite(row, column).style = restyle(styleAt(row, column));
        }
    }
    if (wholeColumns)
        changeColumns(model.columns(), address.firstColumn, address.lastColumn,
                      [&](model::ColumnSettings& entry) { entry.style = restyle(entry.style); });
    if (wholeRows) {
        // For the whole sheet the column styles already reach every row without a style of its
        // own, so only rows that have one are changed, and the loop can end at the model's row
        // count. For plain whole rows each row of the range gets a style.
        const int last = wholeColumns ? model.rowCount() : address.lastRow;
        const std::vector<model::ColumnSettings> styled =
            wholeColumns ? std::vector<model::ColumnSettings>{} : styledColumns();
        for (int row = address.firstRow; row <= last; ++row) {
            if (wholeColumns && !model.rowSettings(row).hasStyle)
                continue;
            // A styled column shows through a row without a style of its own: those cells are stored first.
            if (!model.rowSettings(row).hasStyle)
                for (const model::ColumnSettings& entry : styled)
                    for (int column = entry.first; column <= entry.last; ++column)
                        if (!model.cell(row, column))
                            model.cellForWrite(row, column).style = restyle(entry.style);
            // Set only after the crossing cells are stored, because from here on the row's style
            // hides the columns'. For row 3 and column B with style 5, B3 is stored with
            // restyle(5) while the row itself takes restyle(0).
            model::RowSettings& settings = model.rowSettingsForWrite(row);
            settings.style = restyle(settings.hasStyle ? settings.style : 0);
            settings.hasStyle = true;
        }
    }
}

void EmbeddedCellFormatting::applyFormat(const RangeAddress& address, const FormatChange& change) {
    owner_.editGuard().check(GuardedEdit::Formats, address);
    EmbeddedWorkbook& workbook = owner_.embeddedWorkbook();
    FormatDeriver deriver(workbook.model().styles(), workbook.numberFormats(), change);
    restyleCells(address, [&](std::uint32_t style) { return deriver.derive(style); });
}

// Like applyFormat, but the new number comes from the named style. The map gives each distinct old
// style one lookup; the 0 put in by try_emplace is a placeholder, overwritten before it is
// returned.
void EmbeddedCellFormatting::applyNamedStyle(const RangeAddress& address, const QString& name) {
    owner_.editGuard().check(GuardedEdit::Formats, address);
    model::Styles& styles = owner_.embeddedWorkbook().model().styles();
    std::map<std::uint32_t, std::uint32_t> styled;
    restyleCells(address, [&](std::uint32_t style) {
        const auto [it, added] = styled.try_emplace(style, 0);
        if (added)
            it->second = cellFormatWithNamedStyle(styles, style, name);
        return it->second;
    });
}

void EmbeddedCellFormatting::applyHyperlinkStyle(const RangeAddress& address) {
    model::Styles& styles = owner_.embeddedWorkbook().model().styles();
    restyleCells(address, [&](std::uint32_t style) { return cellFormatWithHyperlinkStyle(styles, style); });
}

// A single cell is left alone, before the guard is even asked. Existing areas that touch the new
// one are dropped whole, even if they reach beyond it, so it never overlaps another area in the
// list.
void EmbeddedCellFormatting::merge(const RangeAddress& address) {
    if (address.cellCount() < 2)
        return;
    owner_.editGuard().check(GuardedEdit::Structure, address);
    std::vector<RangeAddress> areas = readMergedAreas(sheet());
    std::erase_if(areas, [&](const RangeAddress& area) { return overlaps(area, address); });
    // The cells to clear form an L around the top-left one, hence two ranges. Merging B2:D4 clears
    // C2:D2, the rest of the first row, and then B3:D4, the rows below it.
    areas.push_back(address);
    // The merged area shows only its top-left cell's value; the others are cleared, as the spreadsheet does.
    if (address.columns() > 1)
        spreadsheet::Range(owner_,
                           {address.firstRow, address.firstColumn + 1, address.firstRow, address.lastColumn})
            .clearContents();
    if (address.rows() > 1)
        spreadsheet::Range(owner_,
                           {address.firstRow + 1, address.firstColumn, address.lastRow, address.lastColumn})
            .clearContents();
    writeMergedAreas(sheet(), areas);
    owner_.embeddedWorkbook().markChanged();
}

// An area is removed whole when the range merely touches it: unmerging B2 dissolves B2:D4. The
// guard is asked only once something would be removed, so a range without merged areas passes
// quietly on a protected sheet.
void EmbeddedCellFormatting::unmerge(const RangeAddress& address) {
    std::vector<RangeAddress> areas = readMergedAreas(sheet());
    const auto removed =
        std::erase_if(areas, [&](const RangeAddress& area) { return overlaps(area, address); });
    if (removed == 0)
        return;
    owner_.editGuard().check(GuardedEdit::Structure, address);
    writeMergedAreas(sheet(), areas);
    owner_.embeddedWorkbook().markChanged();
}

std::optional<RangeAddress> EmbeddedCellFormatting::mergeArea(CellAddress cell) {
    for (const RangeAddress& area : readMergedAreas(sheet()))
        if (area.contains(cell.row, cell.column))
            return area;
    return std::nullopt;
}

std::vector<RangeAddress> EmbeddedCellFormatting::mergedAreas() {
    return readMergedAreas(sheet());
}

// The target takes the source's size from the destination cell on: B2:D3 pasted at F10 fills
// F10:H11. Values are checked as an edit of contents; any other kind is treated as a paste of
// formats.
void EmbeddedCellFormatting::pasteSpecial(const spreadsheet::Range& source, CellAddress destination,
                                          spreadsheet::PasteKind kind) {
    const RangeAddress& from = source.address();
    const RangeAddress target{destination.row, destination.column, destination.row + from.rows() - 1,
                              destination.column + from.columns() - 1};
    spreadsheet::checkOnSheet(target);
    owner_.editGuard().check(
        kind == spreadsheet::PasteKind::Values ? GuardedEdit::Contents : GuardedEdit::Formats, target);
    if (kind == spreadsheet::PasteKind::Values) {
        spreadsheet::CellBlock block = source.values();
        // A date pastes as its serial number: the date format is a format, which stays behind.
        for (int row = 1; row <= block.rows(); ++row)
            for (int column = 1; column <= block.columns(); ++column)
                if (block.at(row, column).isDate())
                    block.at(row, column) = spreadsheet::CellValue::number(block.at(row, column).toNumber());
        spreadsheet::Range(owner_, target).setValues(block);
        return;
    }
    // A range may belong to a worksheet of another implementation, whose style numbers cannot be
    // read here.
    auto* fromSheet = dynamic_cast<EmbeddedWorksheet*>(&source.worksheet());
    if (!fromSheet)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：只能在同一种表格程序的工作簿之间粘贴格式。"));
    pasteFormats(*fromSheet, from, target);
}

// Copies the shown styles and the merged areas. The target must have the source's size, as
// pasteSpecial makes it, because the styles are read into a flat list row by row and handed out in
// the same order.
void EmbeddedCellFormatting::pasteFormats(EmbeddedWorksheet& fromSheet, const RangeAddress& source,
                                          const RangeAddress& target) {
    EmbeddedCellFormatting reader(fromSheet);
    // Read everything first: source and target may overlap on one sheet.
    std::vector<std::uint32_t> styles;
    styles.reserve(static_cast<std::size_t>(source.cellCount()));
    for (int row = source.firstRow; row <= source.lastRow; ++row)
        for (int column = source.firstColumn; column <= source.lastColumn; ++column)
            styles.push_back(reader.styleAt(row, column));
    std::vector<RangeAddress> sourceAreas = readMergedAreas(reader.sheet());
    // Only areas with both corners inside the source travel along; one that sticks out of it is
    // not copied.
    std::erase_if(sourceAreas, [&](const RangeAddress& area) {
        return !(source.contains(area.firstRow, area.firstColumn) &&
                 source.contains(area.lastRow, area.lastColumn));
    });

    EmbeddedWorkbook& workbook = owner_.embeddedWorkbook();
    std::optional<StyleImporter> importer;
    // Style numbers index the table of their own workbook. Within one workbook they can be copied
    // as they are; between two, each is first translated into the target's table.
    if (&fromSheet.embeddedWorkbook().model() != &workbook.model())
        importer.emplace(fromSheet.embeddedWorkbook().model().styles(), workbook.model().styles());
    std::size_t next = 0;
    for (int row = target.firstRow; row <= target.lastRow; ++row)
        for (int column = target.firstColumn; column <= target.lastColumn; ++column) {
            const std::uint32_t style = styles[next++];
            setStyle(row, column, importer ? importer->import(style) : style);
        }

    std::vector<RangeAddress> areas = readMergedAreas(sheet());
    std::erase_if(areas, [&](const RangeAddress& area) { return overlaps(area, target); });
    // Moves the areas by the distance between the two top-left cells. From B2 to F10 that is 8
    // rows and 4 columns, so B2:C3 becomes F10:G11.
    const int rowShift = target.firstRow - source.firstRow;
    const int columnShift = target.firstColumn - source.firstColumn;
    for (const RangeAddress& area : sourceAreas)
        areas.push_back({area.firstRow + rowShift, area.firstColumn + columnShift, area.lastRow + rowShift,
                         area.lastColumn + columnShift});
    writeMergedAreas(sheet(), areas);
    workbook.markChanged();
}

// Empties the cells, then erases the stored ones so that their own styles go too; styleAt
// afterwards falls back to the row's or column's style. Rows past the model's count hold nothing
// to erase, which keeps clearing a whole column short.
void EmbeddedCellFormatting::clear(const RangeAddress& address) {
    owner_.editGuard().check(GuardedEdit::Contents, address);
    spreadsheet::Range(owner_, address).clearContents();
    model::Sheet& model = sheet();
    const int lastRow = std::min(address.lastRow, model.rowCount());
    for (int row = address.firstRow; row <= lastRow; ++row) {
        // Collected before erasing, since removing cells during the walk would change the row
        // under it.
        std::vector<int> columns;
        model.forEachCellInRow(row, [&](int column, const model::Cell&) {
            if (column >= address.firstColumn && column <= address.lastColumn)
                columns.push_back(column);
        });
        for (const int column : columns)
            model.eraseCell(row, column);
    }
    unmerge(address);
    owner_.embeddedWorkbook().markChanged();
}

}  // namespace embedded
