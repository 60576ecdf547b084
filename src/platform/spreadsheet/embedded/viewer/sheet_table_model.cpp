/*
 * Answers a Qt view's questions about one worksheet from its in-memory model, turning Qt's 0-based
 * indexes into the sheet's 1-based rows and columns. readExtent() runs once, at construction, and
 * sets the grid size, merged areas, links, conditional rules and column styles. After that data()
 * turns to text(), look(), alignment() or link() by role, and look() fills caches that last until
 * the workbook's style sheet is replaced. The sheet can go away while the grid is open, so
 * modelSheet() is asked for afresh and a null gives an empty or default answer. Errors in reading
 * texts and looks end in report().
 */
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/merged_cells.h"
#include "platform/spreadsheet/embedded/viewer/sheet_editor.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded::viewer {
namespace {

using spreadsheet::BorderEdge;
using spreadsheet::HorizontalAlignment;
using spreadsheet::RangeAddress;
using spreadsheet::VerticalAlignment;

// Empty rows and columns shown past the last one in use, as the spreadsheet's window shows them.
constexpr int kSpareRows = 50;
constexpr int kSpareColumns = 10;
// A small or empty sheet still shows at least this much grid, columns A to Z.
constexpr int kLeastRows = 100;
constexpr int kLeastColumns = 26;

std::size_t edge(BorderEdge which) {
    return static_cast<std::size_t>(which);
}

}  // namespace

// The default theme is only a placeholder: stylesSeen_ starts null, so the first look() on an open
// workbook loads the real theme.
SheetTableModel::SheetTableModel(EmbeddedWorksheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), sheet_(&sheet), looks_(ThemeColors()) {
    readExtent();
}

void SheetTableModel::report(const QString& message) const {
    // A view asks for the same cell again at each repaint, so a message equal to the last one is
    // not signalled twice in a row.
    if (message == lastProblem_)
        return;
    lastProblem_ = message;
    // data() and the other readers are const while a signal is not, hence the cast; the model's
    // cells are not touched.
    emit const_cast<SheetTableModel*>(this)->problemFound(message);
}

void SheetTableModel::readExtent() {
    const model::Sheet* sheet = sheet_->modelSheet();
    // Without a sheet rows_ and columns_ stay 0, and the view gets an empty grid.
    if (!sheet)
        return;
    settings_ = readSheetViewSettings(*sheet);
    // A damaged merge or link list leaves the grid without it; the user is told why.
    try {
        merged_ = readMergedAreas(*sheet);
    } catch (const spreadsheet::SpreadsheetError& error) {
        report(error.message());
    }
    try {
        links_ = readSheetLinks(*sheet_);
    } catch (const spreadsheet::SpreadsheetError& error) {
        report(error.message());
    }
    // Each list has its own try, so one that fails does not cost the others. Without rules
    // conditional_ stays empty and look() returns the cells' own looks.
    try {
        conditional_ = ConditionalLooks(sheet_->conditionalFormats().rules());
    } catch (const spreadsheet::SpreadsheetError& error) {
        report(error.message());
    }
    const model::UsedRange used = sheet->usedRange();
    // A selection of whole columns or rows needs only its first cell on the grid.
    const RangeAddress& selection = sheet_->selectionAddress();
    // Frozen rows and columns count as well, so the grid always reaches beyond the frozen part.
    int lastRow = std::max({sheet->rowCount(), used.lastRow, selection.firstRow, settings_.frozenRows});
    int lastColumn = std::max({used.lastColumn, selection.firstColumn, settings_.frozenColumns});
    for (const RangeAddress& area : merged_) {
        lastRow = std::max(lastRow, area.lastRow);
        lastColumn = std::max(lastColumn, area.lastColumn);
        // Keyed by the top-left cell, which is how borders() finds the area a cell stands for.
        mergedByTopLeft_[{area.firstRow, area.firstColumn}] = area;
    }
    for (const SheetLink& link : links_) {
        lastRow = std::max(lastRow, link.cells.lastRow);
        lastColumn = std::max(lastColumn, link.cells.lastColumn);
    }
    // Settings that run to the sheet's edge (columns hidden from some point on) count from where they start.
    for (const model::ColumnSettings& columns : sheet->columns())
        lastColumn = std::max(lastColumn, columns.first);
    // A last row of 3 gives max(53, 100) = 100 rows, a last row of 120 gives 170, and the sheet's
    // own limit caps both results.
    rows_ = std::min(std::max(lastRow + kSpareRows, kLeastRows), model::kMaxRows);
    columns_ = std::min(std::max(lastColumn + kSpareColumns, kLeastColumns), model::kMaxColumns);

    // Column ranges are spread out to one style per grid column, so styleAt() can index them
    // directly. A range from 3 to 1000 on a grid of 26 columns fills entries 2 to 25; columns
    // without settings keep style 0.
    columnStyles_.assign(static_cast<std::size_t>(columns_), 0);
    for (const model::ColumnSettings& columns : sheet->columns())
        for (int column = columns.first; column <= std::min(columns.last, columns_); ++column)
            columnStyles_[static_cast<std::size_t>(column - 1)] = columns.style;
}

// With rows 1 to 5 and 9 filled and 9 the last in use, step 1 goes from 2 to 5, the end of the
// run, from 5 to 9, the next filled cell, and from 9 to the grid's last row.
int SheetTableModel::dataEdgeRow(int row, int column, int step) const {
    const model::Sheet* sheet = sheet_->modelSheet();
    if (!sheet)
        return row;
    const int lastUsed = std::min(sheet->usedRange().lastRow, rows_);
    // Filled means that text is shown, so a formula with an empty result counts as a gap. The
    // bounds also end the loops below.
    const auto filled = [&](int at) { return at >= 1 && at <= lastUsed && !text(at, column).isEmpty(); };
    int at = row;
    if (filled(at) && filled(at + step)) {
        while (filled(at + step))
            at += step;
        return at;
    }
    for (at = row + step; at >= 1 && at <= lastUsed; at += step)
        if (filled(at))
            return at;
    // Nothing further: the top, or below the data the last row the grid shows.
    return step < 0 ? 1 : (row < lastUsed ? lastUsed : rows_);
}

spreadsheet::CellAddress SheetTableModel::lastUsedCell() const {
    const model::Sheet* sheet = sheet_->modelSheet();
    if (!sheet)
        return {1, 1};
    const model::UsedRange used = sheet->usedRange();
    // An empty sheet gives cell A1. The inner max keeps the upper bound at 1 or more when the grid
    // has no rows, because std::clamp is undefined with its bounds reversed.
    return {std::clamp(used.lastRow, 1, std::max(rows_, 1)),
            std::clamp(used.lastColumn, 1, std::max(columns_, 1))};
}

int SheetTableModel::rowCount(const QModelIndex& parent) const {
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int SheetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return editor_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the text is handed over here, and the editor's answer is returned. The view learns of
    // new cell contents through cellsChanged().
    if (!index.isValid() || role != Qt::EditRole || !editor_ || !sheet_->modelSheet())
        return false;
    return editor_->enter(*sheet_, index.row() + 1, index.column() + 1, value.toString());
}

void SheetTableModel::cellsChanged() {
    // Typing near the last row shown keeps spare rows below it, as the spreadsheet's window does.
    if (const model::Sheet* sheet = sheet_->modelSheet()) {
        const int wanted = std::min(sheet->usedRange().lastRow + kSpareRows, model::kMaxRows);
        if (wanted > rows_) {
            // Qt wants the first and last new row, 0-based, before the count changes. With 100
            // rows shown and row 60 now in use, wanted is 110 and rows 100 to 109 are announced.
            // The grid only grows here and never shrinks.
            beginInsertRows({}, rows_, wanted - 1);
            rows_ = wanted;
            endInsertRows();
        }
    }
    // One edit can change formulas anywhere, so the whole grid is announced; an empty grid has no
    // corner indexes to name.
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Sections count from 0, so section 0 is column A or row 1.
    return orientation == Qt::Horizontal ? spreadsheet::columnLetters(section + 1)
                                         : QString::number(section + 1);
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
        case Qt::DisplayRole:
            return text(row, column);
        case Qt::EditRole:
            if (!sheet_->modelSheet())
                return {};
            // The view calls this from Qt's event handling, which exceptions must not pass
            // through.
            try {
                return editText(*sheet_, row, column);
            } catch (const spreadsheet::SpreadsheetError& error) {
                report(error.message());
                return {};
            }
        case Qt::FontRole:
            return look(row, column).font;
        case Qt::ForegroundRole:
            return look(row, column).textColour;
        case Qt::BackgroundRole: {
            const QBrush& fill = look(row, column).fill;
            // An invalid QVariant tells the view that the cell has no background of its own.
            return fill.style() == Qt::NoBrush ? QVariant() : QVariant(fill);
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(row, column));
        case LinkRole:
        case Qt::ToolTipRole: {
            const std::optional<SheetLink> found = link(row, column);
            if (!found)
                return {};
            // A place in the workbook wins over an outside address when a link has both. LinkRole
            // returns the bare target, the tooltip wraps it in a sentence.
            const QString target = found->location.isEmpty() ? found->address : found->location;
            return role == LinkRole ? target : QStringLiteral("单击跳转到：%1").arg(target);
        }
        default:
            return {};
    }
}

QString SheetTableModel::text(int row, int column) const {
    const model::Sheet* sheet = sheet_->modelSheet();
    if (!sheet)
        return {};
    const model::Cell* cell = sheet->cell(row, column);
    // Cells that are missing or blank are answered here, without asking the engine for a display
    // text.
    if (!cell || cell->isBlank())
        return {};
    try {
        return sheet_->cell(row, column).text();
    } catch (const spreadsheet::SpreadsheetError& error) {
        report(error.message());
        return {};
    }
}

// The cell's own style comes first, then the row's, then the column's, then 0. A stored cell
// decides even when it is blank. The caller must have checked that modelSheet() is not null, as
// look() does.
std::uint32_t SheetTableModel::styleAt(int row, int column) const {
    const model::Sheet& sheet = *sheet_->modelSheet();
    if (const model::Cell* cell = sheet.cell(row, column))
        return cell->style;
    if (const model::RowSettings& settings = sheet.rowSettings(row); settings.hasStyle)
        return settings.style;
    return column <= static_cast<int>(columnStyles_.size())
               ? columnStyles_[static_cast<std::size_t>(column - 1)]
               : 0;
}

// Returns a reference to a cached look or to the shared plain one. A reloaded workbook empties the
// caches on the next call, so callers should not keep the reference.
const CellLook& SheetTableModel::look(int row, int column) const {
    static const CellLook plain;
    if (!sheet_->modelSheet() || !sheet_->embeddedWorkbook().isOpen())
        return plain;
    model::Workbook& workbook = sheet_->embeddedWorkbook().model();
    // The workbook was reloaded since the looks were resolved: its styles are numbered afresh.
    if (stylesSeen_ != &workbook.styles()) {
        // Both caches go together, since both are keyed by style numbers that no longer mean the
        // same formats.
        looks_.clear(ThemeColors::of(workbook));
        conditionalLooks_.clear();
        stylesSeen_ = &workbook.styles();
    }
    const std::uint32_t style = styleAt(row, column);
    // A style number beyond the workbook's formats gets the plain look.
    if (style >= workbook.styles().cellFormats().size())
        return plain;
    try {
        // The format is read through whichever cell first needs the style, and its look then
        // serves the other cells with that style.
        const CellLook& own = looks_.look(style, [&] { return sheet_->formatting().format({row, column}); });
        if (conditional_.empty())
            return own;
        // The rule may need the texts of cells, which it gets through text(); that never calls
        // look(), so there is no recursion.
        const spreadsheet::ConditionalRule* rule =
            conditional_.ruleAt(row, column, [this](int r, int c) { return text(r, c); });
        if (!rule)
            return own;
        // Cells with the same style under the same rule share one entry, however many there are.
        // The rule's address serves as the key, so the rules in conditional_ must stay where they
        // are while entries exist.
        const auto key = std::make_pair(style, rule);
        auto found = conditionalLooks_.find(key);
        if (found == conditionalLooks_.end()) {
            CellLook shown = own;
            if (rule->fillColor) {
                shown.fill = QBrush(looks_.theme().resolve(*rule->fillColor));
                // The rule's solid fill replaces the whole fill, so the second colour of the
                // cell's own pattern is dropped too. Font, borders and alignment stay the cell's
                // own.
                shown.patternBackground = QColor();
            }
            if (rule->fontColor)
                shown.textColour = looks_.theme().resolve(*rule->fontColor);
            found = conditionalLooks_.emplace(key, shown).first;
        }
        return found->second;
    } catch (const spreadsheet::SpreadsheetError& error) {
        report(error.message());
        return plain;
    }
}

Qt::Alignment SheetTableModel::alignment(int row, int column) const {
    const CellLook& cellLook = look(row, column);
    Qt::Alignment horizontal = Qt::AlignLeft;
    switch (cellLook.horizontal) {
        case HorizontalAlignment::General: {
            // Numbers stand right, truth values and errors in the middle, texts left.
            const model::Sheet* sheet = sheet_->modelSheet();
            const model::Cell* cell = sheet ? sheet->cell(row, column) : nullptr;
            const model::CellKind kind = cell ? cell->kind : model::CellKind::Empty;
            horizontal = kind == model::CellKind::Number ? Qt::AlignRight
                         : kind == model::CellKind::Boolean || kind == model::CellKind::Error
                             ? Qt::AlignHCenter
                             : Qt::AlignLeft;
            break;
        }
        case HorizontalAlignment::Center:
        // The text is centred in its own cell only; the selection it should span is not worked out
        // here.
        case HorizontalAlignment::CenterAcrossSelection:
            horizontal = Qt::AlignHCenter;
            break;
        case HorizontalAlignment::Right:
            horizontal = Qt::AlignRight;
            break;
        case HorizontalAlignment::Justify:
        case HorizontalAlignment::Distributed:
            horizontal = Qt::AlignJustify;
            break;
        case HorizontalAlignment::Left:
        // Both keep the left alignment set at the start.
        case HorizontalAlignment::Fill:
            break;
    }
    Qt::Alignment vertical = Qt::AlignBottom;
    switch (cellLook.vertical) {
        case VerticalAlignment::Top:
            vertical = Qt::AlignTop;
            break;
        case VerticalAlignment::Center:
        // Justified and distributed texts are shown centred vertically.
        case VerticalAlignment::Justify:
        case VerticalAlignment::Distributed:
            vertical = Qt::AlignVCenter;
            break;
        case VerticalAlignment::Bottom:
            break;
    }
    return horizontal | vertical;
}

std::array<BorderLine, 4> SheetTableModel::borders(int row, int column) const {
    RangeAddress area{row, column, row, column};
    if (const auto merged = mergedByTopLeft_.find({row, column}); merged != mergedByTopLeft_.end())
        area = merged->second;
    // A merged area is framed by the outer edges of its corner cells.
    const std::array<BorderLine, 4>& topLeft = look(area.firstRow, area.firstColumn).borders;
    std::array<BorderLine, 4> lines = topLeft;
    // For a merged B2:D4 the left and top lines come from B2, the right one from D2 and the bottom
    // one from B4. For a single cell all of these are the cell itself.
    lines[edge(BorderEdge::Right)] = look(area.firstRow, area.lastColumn).borders[edge(BorderEdge::Right)];
    lines[edge(BorderEdge::Bottom)] = look(area.lastRow, area.firstColumn).borders[edge(BorderEdge::Bottom)];
    // An edge shared with the neighbour to the left or above is drawn by that neighbour when it has a line.
    if (lines[edge(BorderEdge::Left)].width > 0 && area.firstColumn > 1 &&
        look(area.firstRow, area.firstColumn - 1).borders[edge(BorderEdge::Right)].width > 0)
        lines[edge(BorderEdge::Left)].width = 0;
    // A width of 0 means no line. The check for row 1, like the one for column 1 above, keeps
    // look() from being asked about a cell off the sheet.
    if (lines[edge(BorderEdge::Top)].width > 0 && area.firstRow > 1 &&
        look(area.firstRow - 1, area.firstColumn).borders[edge(BorderEdge::Bottom)].width > 0)
        lines[edge(BorderEdge::Top)].width = 0;
    return lines;
}

bool SheetTableModel::inMergedArea(int row, int column) const {
    // True for every cell of an area, its top-left one included.
    return std::any_of(merged_.begin(), merged_.end(),
                       [&](const RangeAddress& area) { return area.contains(row, column); });
}

bool SheetTableModel::holdsNumber(int row, int column) const {
    const model::Sheet* sheet = sheet_->modelSheet();
    const model::Cell* cell = sheet ? sheet->cell(row, column) : nullptr;
    return cell && cell->kind == model::CellKind::Number;
}

bool SheetTableModel::spillsRight(int row, int column) const {
    const CellLook& cellLook = look(row, column);
    if (cellLook.wrapText || inMergedArea(row, column))
        return false;
    // Set left alignment is enough whatever the cell holds; under General only a string qualifies,
    // as alignment() puts numbers right and truth values in the middle. Whether the cells to the
    // right are empty is left to the caller.
    if (cellLook.horizontal == HorizontalAlignment::Left)
        return true;
    const model::Sheet* sheet = sheet_->modelSheet();
    const model::Cell* cell = sheet ? sheet->cell(row, column) : nullptr;
    return cellLook.horizontal == HorizontalAlignment::General && cell &&
           cell->kind == model::CellKind::String;
}

std::optional<SheetLink> SheetTableModel::link(int row, int column) const {
    // The sheet's link list comes before a link formula in the cell, and the first range that
    // contains the cell wins.
    for (const SheetLink& candidate : links_)
        if (candidate.cells.contains(row, column))
            return candidate;
    const model::Sheet* sheet = sheet_->modelSheet();
    const model::Cell* cell = sheet ? sheet->cell(row, column) : nullptr;
    if (!cell || !cell->hasFormula)
        return std::nullopt;
    const model::Formula* formula = sheet->formula(row, column);
    // The link is read from the formula's text, not from the value the cell shows; other formulas
    // give no link.
    return formula ? hyperlinkFormulaLink(formula->text, {row, column}) : std::nullopt;
}

}  // namespace embedded::viewer
