/*
 * Holds a sheet's rows, each either plain, with one stored cell per column from its first to its
 * last, or patterned, with only its cells with content stored and a 64-bit mask saying which
 * columns they fill. Reads go through one lookup that serves both forms; writes pass through
 * cellForWrite, which fills a gap in the pattern or turns the row plain. Formulas sit in a
 * separate table keyed by row and column, and the flag in the cell must agree with it.
 */
#include "platform/spreadsheet/embedded/model/sheet.h"

#include <algorithm>
#include <cassert>

namespace embedded::model {

Sheet::Sheet(std::string name) : name_(std::move(name)), store_(std::make_unique<CellStore>()) {}

Sheet::~Sheet() = default;
Sheet::Sheet(Sheet&&) noexcept = default;
Sheet& Sheet::operator=(Sheet&&) noexcept = default;

Sheet::Sheet(const Sheet& other)
    : name_(other.name_),
      visibility_(other.visibility_),
      store_(std::make_unique<CellStore>()),
      rows_(other.rows_),
      patterns_(other.patterns_),
      formulas_(other.formulas_),
      columns_(other.columns_),
      preserved_(other.preserved_),
      packageInfo_(other.packageInfo_) {
    // The copied rows still point into the other sheet's store. Each is reset before assign, which
    // would otherwise reuse or release a block that this store does not own.
    for (Row& row : rows_) {
        const CellRow source = row.cells;
        row.cells = CellRow{};
        store_->assign(row.cells, std::span<const Cell>(source.data, source.size));
    }
}

Sheet& Sheet::operator=(const Sheet& other) {
    if (this != &other) {
        // The copy is complete before this sheet changes, so a failed allocation leaves it as it
        // was.
        Sheet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CellStore& Sheet::store() {
    // A moved-from sheet has no store; it gets a new one when it is next written to.
    if (!store_)
        store_ = std::make_unique<CellStore>();
    return *store_;
}

// Null means the column lies outside the row's stored span; a column inside it yields a cell even
// when that cell is blank.
const Cell* Sheet::cell(int row, int column) const {
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return nullptr;
    const Row& r = rows_[row - 1];
    const int offset = column - r.firstColumn;
    if (offset < 0 || offset >= static_cast<int>(width(r)))
        return nullptr;
    return &cellAt(r, static_cast<std::uint32_t>(offset));
}

void Sheet::expand(Row& r) {
    if (r.pattern == RowPatterns::kNone)
        return;
    const std::uint32_t size = width(r);
    // Gathered in a local array first, because assign may release or overwrite the block the cells
    // are read from. The array is big enough since storeWithPattern refuses wider rows.
    Cell cells[RowPatterns::kMaxWidth];
    for (std::uint32_t i = 0; i < size; ++i)
        cells[i] = cellAt(r, i);
    r.pattern = RowPatterns::kNone;
    r.stored = 0;
    store().assign(r.cells, std::span<const Cell>(cells, size));
}

// Leaves the row untouched when it returns false, so the caller can store the cells plainly. For
// blank, value, blank, value it stores two cells and the mask 1010 in binary.
bool Sheet::storeWithPattern(Row& r, std::span<const Cell> cells) {
    if (cells.size() > RowPatterns::kMaxWidth || cells.size() < 2)
        return false;
    Cell own[RowPatterns::kMaxWidth];
    std::uint32_t count = 0;
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].isBlank())
            continue;
        own[count++] = cells[i];
        stored |= std::uint64_t{1} << i;
    }
    // With content in every cell a pattern would save nothing.
    if (count == cells.size())
        return false;
    const std::uint32_t pattern = patterns_.intern(cells);
    if (pattern == RowPatterns::kNone)
        return false;
    r.pattern = pattern;
    r.stored = stored;
    store().assign(r.cells, std::span<const Cell>(own, count));
    return true;
}

// Growing rows_ may move the Row objects, so a Row reference held from before must not be used
// afterwards.
Sheet::Row& Sheet::rowForWrite(int row) {
    assert(row >= 1 && row <= kMaxRows);
    changing();
    if (row > static_cast<int>(rows_.size()))
        rows_.resize(row);
    return rows_[row - 1];
}

// The reference holds only until the row's next change, which may move its cells to another block.
Cell& Sheet::cellForWrite(int row, int column) {
    assert(column >= 1 && column <= kMaxColumns);
    Row& r = rowForWrite(row);
    if (r.pattern != RowPatterns::kNone) {
        const int offset = column - r.firstColumn;
        if (offset >= 0 && offset < static_cast<int>(width(r))) {
            const auto at = static_cast<std::uint32_t>(offset);
            const std::uint32_t index = storedIndex(r, at);
            if (!holdsOwnCell(r, at)) {
                // The new cell starts as a copy of the pattern's, so it keeps the style shown
                // there. Stored cells lie in column order: with columns 1 and 3 of the mask set, a
                // cell at offset 2 goes in at index 1.
                store().insertAt(r.cells, index, patterns_.cells(r.pattern)[at]);
                r.stored |= std::uint64_t{1} << at;
            }
            return r.cells[index];
        }
        // A pattern is shared and has a fixed width, so a column outside it needs a plain row.
        expand(r);
    }
    if (r.cells.empty()) {
        r.firstColumn = column;
        store().resize(r.cells, 1);
        return r.cells[0];
    }
    // Columns between the old span and the new cell become empty cells: with the first column at
    // 5, writing column 3 adds two in front; with it at 3, writing column 7 makes the size 5.
    if (column < r.firstColumn) {
        store().insertFront(r.cells, static_cast<std::uint32_t>(r.firstColumn - column));
        r.firstColumn = column;
    } else if (column - r.firstColumn >= static_cast<int>(r.cells.size)) {
        store().resize(r.cells, static_cast<std::uint32_t>(column - r.firstColumn + 1));
    }
    return r.cells[column - r.firstColumn];
}

void Sheet::setRowCells(int row, int firstColumn, std::span<const Cell> cells) {
    assert(firstColumn >= 1 && firstColumn + static_cast<int>(cells.size()) - 1 <= kMaxColumns);
    Row& r = rowForWrite(row);
    // Only a row without cells can take a pattern or a block of exact size; otherwise the cells
    // are merged one by one.
    if (r.hasNoCells()) {
        r.firstColumn = firstColumn;
        if (!storeWithPattern(r, cells))
            store().assign(r.cells, cells);
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Blank cells of default style are skipped, so they do not erase what the row already has
        // there.
        if (cells[i].isBlank() && cells[i].style == 0)
            continue;
        cellForWrite(row, firstColumn + static_cast<int>(i)) = cells[i];
    }
}

void Sheet::storeCell(int row, int column, const Cell& cell) {
    // Writing an equal value is skipped, which spares a patterned row a stored cell of its own.
    if (const Cell* stored = this->cell(row, column); stored && sameCell(*stored, cell))
        return;
    cellForWrite(row, column) = cell;
}

// Removes content, formula and style, then trims blank default cells from both ends. With cells
// only in columns 2 and 5, erasing 5 leaves a size of 1, while erasing 2 moves the first column to
// 5.
void Sheet::eraseCell(int row, int column) {
    if (!cell(row, column))
        return;
    changing();
    removeFormula(row, column);
    Row& r = rows_[row - 1];
    // A pattern cannot leave out the style of a single column, so the row must become plain first.
    expand(r);
    r.cells[column - r.firstColumn] = Cell{};
    std::uint32_t size = r.cells.size;
    while (size > 0 && r.cells[size - 1].isBlank() && r.cells[size - 1].style == 0)
        --size;
    store().resize(r.cells, size);
    std::uint32_t leading = 0;
    while (leading < r.cells.size && r.cells[leading].isBlank() && r.cells[leading].style == 0)
        ++leading;
    if (leading > 0) {
        store().eraseFront(r.cells, leading);
        r.firstColumn += static_cast<int>(leading);
    }
    // The first column left behind does not matter: the next write to an empty row sets it anew.
    if (r.cells.empty())
        store().clear(r.cells);
}

// Unlike eraseCell this keeps the style and does not trim the row.
void Sheet::clearContents(int row, int column) {
    if (const Cell* stored = cell(row, column); !stored || stored->isBlank())
        return;
    removeFormula(row, column);
    Cell& c = cellForWrite(row, column);
    const auto style = c.style;
    c = Cell{};
    c.style = style;
}

const Formula* Sheet::formula(int row, int column) const {
    auto it = formulas_.find(key(row, column));
    return it == formulas_.end() ? nullptr : &it->second;
}

void Sheet::setFormula(int row, int column, Formula formula) {
    changing();
    cellForWrite(row, column).hasFormula = true;
    formulas_[key(row, column)] = std::move(formula);
}

// Drops the table entry and the flag together; the cell keeps its last computed value.
void Sheet::removeFormula(int row, int column) {
    changing();
    formulas_.erase(key(row, column));
    if (row >= 1 && row <= static_cast<int>(rows_.size())) {
        Row& r = rows_[row - 1];
        const int offset = column - r.firstColumn;
        if (offset < 0 || offset >= static_cast<int>(width(r)))
            return;
        const auto at = static_cast<std::uint32_t>(offset);
        if (holdsOwnCell(r, at))  // a pattern's cells hold no formulas
            r.cells[storedIndex(r, at)].hasFormula = false;
    }
}

const RowSettings& Sheet::rowSettings(int row) const {
    // Rows past the end share one default object, so reading settings never enlarges the sheet.
    static const RowSettings defaults;
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return defaults;
    return rows_[row - 1].settings;
}

RowSettings& Sheet::rowSettingsForWrite(int row) {
    return rowForWrite(row).settings;
}

// Styled empty cells count as used. Rows and columns start at 1, so 0 can stand for nothing found
// yet.
UsedRange Sheet::usedRange() const {
    UsedRange range;
    for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
        const Row& r = rows_[row - 1];
        int first = 0, last = 0;
        const std::uint32_t size = width(r);
        for (std::uint32_t i = 0; i < size; ++i) {
            const Cell& c = cellAt(r, i);
            if (c.isBlank() && c.style == 0)
                continue;
            const int column = r.firstColumn + static_cast<int>(i);
            if (first == 0)
                first = column;
            last = column;
        }
        if (first == 0)
            continue;
        if (range.firstRow == 0)
            range.firstRow = row;
        range.lastRow = row;
        range.firstColumn = range.firstColumn == 0 ? first : std::min(range.firstColumn, first);
        range.lastColumn = std::max(range.lastColumn, last);
    }
    return range;
}

// Scans upward from the last row and, unlike usedRange, ignores cells that have only a style.
int Sheet::lastRowWithContent() const {
    for (int row = static_cast<int>(rows_.size()); row >= 1; --row) {
        for (const Cell& c : rows_[row - 1].cells)  // a pattern's own cells are all empty
            if (!c.isBlank())
                return row;
    }
    return 0;
}

}  // namespace embedded::model
