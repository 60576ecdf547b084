#pragma once
// One worksheet of the in-memory workbook: its cells by row, its formulas, row and column settings, and
// the parts of its XML that the model does not hold, kept so that they are written back unchanged.

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/embedded/model/cell.h"
#include "platform/spreadsheet/embedded/model/cell_store.h"
#include "platform/spreadsheet/embedded/model/row_patterns.h"
#include "platform/spreadsheet/embedded/model/stored_part.h"
#include "platform/spreadsheet/embedded/model/xml_fragments.h"

namespace embedded::model {

enum class Visibility : std::uint8_t { Visible, Hidden, VeryHidden };

// Rows and columns are 1-based, as the spreadsheet counts them.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct RowSettings {
    double height = 0;  // points; 0 = default height
    bool customHeight = false;
    bool hidden = false;
    std::uint8_t outlineLevel = 0;
    bool collapsed = false;
    std::uint32_t style = 0;
    bool hasStyle = false;
    bool isDefault() const {
        return height == 0 && !customHeight && !hidden && outlineLevel == 0 && !collapsed && !hasStyle;
    }
    friend bool operator==(const RowSettings&, const RowSettings&) = default;
};

struct ColumnSettings {
    int first = 1;  // the range of columns these settings cover
    int last = 1;
    double width = 0;  // in characters of the default font; 0 = default width
    bool customWidth = false;
    bool hidden = false;
    std::uint8_t outlineLevel = 0;
    bool collapsed = false;
    std::uint32_t style = 0;
    friend bool operator==(const ColumnSettings&, const ColumnSettings&) = default;
};

struct Formula {
    std::string text;  // A1 notation, without the leading "="
    // Array formulas keep their range ("B2:B5"); empty for a plain formula.
    std::string arrayRange;
    // A what-if data table's formula: the attributes of its <f> element as read (t="dataTable" ref=…
    // r1=…), written back unchanged; its cells' values are never calculated here. Empty otherwise.
    std::string dataTable = {};
    friend bool operator==(const Formula&, const Formula&) = default;
};

// What the sheet's package part needs besides cells: its id in the workbook, the namespace declarations its
// preserved elements rely on, and its own relationships (drawings, comments, hyperlinks, tables).
struct SheetPackageInfo {
    std::uint32_t sheetId = 0;  // 0 = none yet; the writer gives one
    std::vector<XmlAttribute> rootAttributes;
    std::vector<PartRelationship> relationships;
};

struct UsedRange {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;  // all 0 when the sheet is empty
    bool isEmpty() const { return lastRow == 0; }
};

class Sheet {
  public:
    explicit Sheet(std::string name);
    ~Sheet();
    // A copy holds its own cells: it outlives the sheet it was copied from.
    Sheet(const Sheet& other);
    Sheet& operator=(const Sheet& other);
    Sheet(Sheet&&) noexcept;
    Sheet& operator=(Sheet&&) noexcept;

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        changing();
        name_ = std::move(name);
    }
    Visibility visibility() const { return visibility_; }
    void setVisibility(Visibility v) {
        changing();
        visibility_ = v;
    }

    // nullptr when the cell was never stored. Valid until the row is written.
    const Cell* cell(int row, int column) const;
    // The stored cell, created empty when missing.
    Cell& cellForWrite(int row, int column);
    // Stores cell unless the stored one holds the same already, so that writing what a cell holds leaves
    // the sheet unchanged.
    void storeCell(int row, int column, const Cell& cell);
    // Removes value, formula and style.
    void eraseCell(int row, int column);
    // Removes value and formula, keeps the style.
    void clearContents(int row, int column);

    // Formulas keyed by position; the cell's hasFormula flag says whether to look here.
    const Formula* formula(int row, int column) const;
    void setFormula(int row, int column, Formula formula);
    void removeFormula(int row, int column);
    template <typename F>
    void forEachFormula(F&& visit) const {
        for (const auto& [key, formula] : formulas_)
            visit(rowOf(key), columnOf(key), formula);
    }
    std::size_t formulaCount() const { return formulas_.size(); }

    // Cells of one row, in column order; visit(column, cell).
    template <typename F>
    void forEachCellInRow(int row, F&& visit) const {
        if (row < 1 || row > static_cast<int>(rows_.size()))
            return;
        const Row& r = rows_[row - 1];
        if (r.pattern == RowPatterns::kNone) {
            for (std::size_t i = 0; i < r.cells.size; ++i)
                visit(r.firstColumn + static_cast<int>(i), r.cells[i]);
            return;
        }
        const std::span<const Cell> pattern = patterns_.cells(r.pattern);
        std::uint32_t stored = 0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const bool own = (r.stored >> i) & 1;
            visit(r.firstColumn + static_cast<int>(i), own ? r.cells[stored++] : pattern[i]);
        }
    }
    // The highest row that has a stored cell or row settings (0 when none).
    int rowCount() const { return static_cast<int>(rows_.size()); }

    const RowSettings& rowSettings(int row) const;
    RowSettings& rowSettingsForWrite(int row);

    std::vector<ColumnSettings>& columns() {
        changing();
        return columns_;
    }
    const std::vector<ColumnSettings>& columns() const { return columns_; }

    // Cells that hold a value or formula, or a style other than the default.
    UsedRange usedRange() const;
    // The last row with a value or formula (0 when none).
    int lastRowWithContent() const;

    std::vector<PreservedElement>& preserved() {
        changing();
        return preserved_;
    }
    const std::vector<PreservedElement>& preserved() const { return preserved_; }

    void reserveRows(int rows) { rows_.reserve(static_cast<std::size_t>(rows)); }
    // Stores a whole row's cells at once (the fast path of loading); cells[i] is at firstColumn + i. A row
    // that already holds cells gets the new ones merged in. A new row of styled empty cells in a common
    // arrangement keeps only its cells with content (see RowPatterns).
    void setRowCells(int row, int firstColumn, std::span<const Cell> cells);

    SheetPackageInfo& packageInfo() {
        changing();
        return packageInfo_;
    }
    const SheetPackageInfo& packageInfo() const { return packageInfo_; }

    // The sheet's part as read from the file, while nothing that may change it has happened since; empty
    // once anything could have (every access that may change the sheet lets it go). A copy starts without.
    const std::shared_ptr<const StoredPart>& partAsRead() const { return partAsRead_; }
    void keepPartAsRead(std::shared_ptr<const StoredPart> part) { partAsRead_ = std::move(part); }

    // Structure changes move cells, their formulas (keyed by place, texts unchanged) and row or column
    // settings; deleted ones are dropped. Rows move as whole blocks, without copying their cells.
    void insertRows(int at, int count);
    void removeRows(int first, int count);
    void insertColumns(int at, int count);
    void removeColumns(int first, int count);

  private:
    void changing() { partAsRead_.reset(); }
    // Without a pattern, cells holds every cell from firstColumn on. With one, the row is as wide as its
    // pattern and cells holds, in column order, only the cells whose bits are set in stored; the others are
    // the pattern's empty styled cells.
    struct Row {
        CellRow cells;
        int firstColumn = 1;
        std::uint32_t pattern = RowPatterns::kNone;
        std::uint64_t stored = 0;
        RowSettings settings;
        bool hasNoCells() const { return cells.empty() && pattern == RowPatterns::kNone; }
    };
    std::uint32_t width(const Row& r) const {
        return r.pattern == RowPatterns::kNone ? r.cells.size : patterns_.width(r.pattern);
    }
    // Where the row's own cell for offset is (or would go) in cells.
    static std::uint32_t storedIndex(const Row& r, std::uint32_t offset) {
        if (r.pattern == RowPatterns::kNone)
            return offset;
        return static_cast<std::uint32_t>(std::popcount(r.stored & ((std::uint64_t{1} << offset) - 1)));
    }
    static bool holdsOwnCell(const Row& r, std::uint32_t offset) {
        return r.pattern == RowPatterns::kNone || ((r.stored >> offset) & 1);
    }
    const Cell& cellAt(const Row& r, std::uint32_t offset) const {
        return holdsOwnCell(r, offset) ? r.cells[storedIndex(r, offset)] : patterns_.cells(r.pattern)[offset];
    }
    // Gives a row with a pattern all its cells again, before a change the pattern cannot follow.
    void expand(Row& r);
    // Stores a new row's cells against a pattern; false when a pattern would not help.
    bool storeWithPattern(Row& r, std::span<const Cell> cells);
    static std::uint64_t key(int row, int column) {
        return (static_cast<std::uint64_t>(row) << 16) | static_cast<std::uint64_t>(column);
    }
    static int rowOf(std::uint64_t key) { return static_cast<int>(key >> 16); }
    static int columnOf(std::uint64_t key) { return static_cast<int>(key & 0xFFFF); }
    Row& rowForWrite(int row);
    CellStore& store();

    std::string name_;
    Visibility visibility_ = Visibility::Visible;
    std::unique_ptr<CellStore> store_;
    std::vector<Row, LargePageAllocator<Row>> rows_;  // rows_[r - 1]; their cells live in store_
    RowPatterns patterns_;
    std::map<std::uint64_t, Formula> formulas_;
    std::vector<ColumnSettings> columns_;
    std::vector<PreservedElement> preserved_;
    SheetPackageInfo packageInfo_;
    std::shared_ptr<const StoredPart> partAsRead_;
};

}  // namespace embedded::model
