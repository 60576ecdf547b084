/*
 * Shows one worksheet as a table widget: it copies the sheet's sizes, merged areas and hidden rows
 * and columns into the panes of the view, and sets outline bars beside them when there are groups
 * to fold. Folding runs from a bar's callback through the Outline, which returns the range it
 * affected, to applyRowsHidden or applyColumnsHidden, which bring the panes in line with it.
 * Selections made by the program and by the user pass through the same selection model, and
 * selectingForProgram_ tells them apart. Sheet rows and columns count from 1 and Qt's indexes from
 * 0, hence the shifts by one.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <map>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_outline_properties.h"
#include "platform/spreadsheet/embedded/viewer/cell_delegate.h"
#include "platform/spreadsheet/embedded/viewer/outline_bar.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"

namespace embedded::viewer {
namespace {

using spreadsheet::RangeAddress;

// The width of "0" in this font is the unit column widths are counted in. It is held between 5 and
// 16 pixels, so a font that reports a width of 0 still gives 5 and columns keep a usable size.
int digitWidthOf(const QFont& font) {
    return std::clamp(QFontMetrics(font).horizontalAdvance(QLatin1Char('0')), 5, 16);
}

}  // namespace

SheetGrid::SheetGrid(EmbeddedWorksheet& sheet, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<SheetTableModel>(sheet)), view_(new SheetTableView(this)) {
    setObjectName(QStringLiteral("sheetGrid"));
    view_->setObjectName(QStringLiteral("sheetTable"));
    view_->setModel(model_.get());
    view_->setItemDelegate(new CellDelegate(view_));
    view_->setMouseTracking(true);

    // The outlines are read before the hiding below, which takes each row's and column's state
    // from them, and before the bars, which are made only when an outline has levels.
    readOutlines();
    const SheetViewSettings& settings = model_->viewSettings();
    view_->freeze(settings.frozenRows, settings.frozenColumns);
    applySizes();
    applySpans();
    applyRowsHidden(1, rows_.size());
    applyColumnsHidden(1, columns_.size());

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1, 1);
    // A sheet without row groups gets no bar and rowBar_ stays null, so code that uses the bar
    // tests for it first. The first callback flips the group's state as it is at the time of the
    // click.
    if (rows_.deepestLevel() > 0) {
        rowBar_ = new OutlineBar(
            Qt::Vertical, rows_, *view_,
            {[this](std::size_t group) { setRowGroupCollapsed(group, !rows_.isCollapsed(group)); },
             [this](int level) { showRowLevel(level); }},
            this);
        layout->addWidget(rowBar_, 1, 0);
    }
    if (columns_.deepestLevel() > 0) {
        columnBar_ = new OutlineBar(
            Qt::Horizontal, columns_, *view_,
            {[this](std::size_t group) { setColumnGroupCollapsed(group, !columns_.isCollapsed(group)); },
             [this](int level) { showColumnLevel(level); }},
            this);
        layout->addWidget(columnBar_, 0, 1);
    }
    // The bars draw beside rows and columns that move under them, so they repaint on scrolling and
    // on header resizing in either direction.
    for (OutlineBar* bar : {rowBar_, columnBar_}) {
        if (!bar)
            continue;
        connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, bar, qOverload<>(&QWidget::update));
        connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, bar, qOverload<>(&QWidget::update));
        connect(view_->verticalHeader(), &QHeaderView::sectionResized, bar, qOverload<>(&QWidget::update));
        connect(view_->horizontalHeader(), &QHeaderView::sectionResized, bar, qOverload<>(&QWidget::update));
    }

    // Connected only after setModel, which gives the view its selection model; a connection made
    // to an earlier one would be lost.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SheetGrid::reportSelection);
    for (QTableView* each : view_->views()) {
        connect(each, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& index) { activateLink(index.row() + 1, index.column() + 1); });
        // Qt emits `entered` without a pressed button only when mouse tracking is on, and the hand
        // cursor over links depends on that signal. The pane itself is the connection's context,
        // so the connection ends with the pane.
        each->setMouseTracking(true);
        connect(each, &QAbstractItemView::entered, each, [this, each](const QModelIndex& index) {
            const bool linked = model_->link(index.row() + 1, index.column() + 1).has_value();
            each->viewport()->setCursor(linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
        });
    }
}

// The view and bars are children of this widget, and QWidget would delete its children only after
// the members model_, rows_ and columns_ are gone. Deleting them here keeps them from outliving
// what they show. The bars go first because they were given the view, and deleting a bar that was
// never made does nothing.
SheetGrid::~SheetGrid() {
    // The bars and views go before the model and outlines they show.
    delete rowBar_;
    delete columnBar_;
    delete view_;
}

EmbeddedWorksheet& SheetGrid::worksheet() const {
    return model_->worksheet();
}

// Gathers level and hidden state per row and column into arrays as long as the model, slot 0
// standing for row or column 1. Rows the model shows beyond those the sheet stores keep level 0
// and stay visible.
void SheetGrid::readOutlines() {
    const model::Sheet* sheet = worksheet().modelSheet();
    if (!sheet)
        return;
    const int rowCount = model_->rowCount();
    std::vector<std::uint8_t> rowLevels(static_cast<std::size_t>(rowCount), 0);
    std::vector<bool> rowsHidden(static_cast<std::size_t>(rowCount), false);
    for (int row = 1; row <= std::min(rowCount, sheet->rowCount()); ++row) {
        const model::RowSettings& settings = sheet->rowSettings(row);
        rowLevels[static_cast<std::size_t>(row - 1)] = settings.outlineLevel;
        rowsHidden[static_cast<std::size_t>(row - 1)] = settings.hidden;
    }
    rows_ = Outline(rowLevels, std::move(rowsHidden), summaryRowsAbove(*sheet));

    const int columnCount = model_->columnCount();
    std::vector<std::uint8_t> columnLevels(static_cast<std::size_t>(columnCount), 0);
    std::vector<bool> columnsHidden(static_cast<std::size_t>(columnCount), false);
    // One settings entry covers a run of columns, which may reach past those shown: with 20
    // columns, an entry for 3 to 16384 fills only 3 to 20.
    for (const model::ColumnSettings& settings : sheet->columns())
        for (int column = settings.first; column <= std::min(settings.last, columnCount); ++column) {
            columnLevels[static_cast<std::size_t>(column - 1)] = settings.outlineLevel;
            columnsHidden[static_cast<std::size_t>(column - 1)] = settings.hidden;
        }
    columns_ = Outline(columnLevels, std::move(columnsHidden), false);
}

// Sets row heights and column widths in each pane. Heights are first tallied over the stored rows
// to find the commonest one, which becomes the default; after that only rows that differ from it
// are set singly.
void SheetGrid::applySizes() {
    const model::Sheet* sheet = worksheet().modelSheet();
    // Styles are read from the open workbook below; without it or the sheet's model the panes keep
    // Qt's own sizes.
    if (!sheet || !worksheet().embeddedWorkbook().isOpen())
        return;
    const SheetViewSettings& settings = model_->viewSettings();
    const int digitWidth = digitWidthOf(defaultFont(worksheet().embeddedWorkbook().model().styles()));
    const int standardWidth = defaultColumnPixels(settings, digitWidth);
    const int standardHeight = pointsToPixels(settings.defaultRowHeight);

    // Rows of one height are the header's default, so that a long sheet of even rows sets no row at all.
    const int lastStored = std::min(model_->rowCount(), sheet->rowCount());
    // A row whose height the file does not fix grows to its largest font, as the spreadsheet sizes it
    // (fonts are a matter of the style: measured once per style).
    std::map<std::uint32_t, int> textHeights;
    // A height fixed by the file is returned as it is. Otherwise the stored or standard height is
    // a minimum that filled cells can raise: with 20 pixels stored and a font 22 high, the row
    // becomes 26.
    const auto heightOf = [&](int row) {
        const model::RowSettings& settings = sheet->rowSettings(row);
        const int stored = settings.height > 0 ? pointsToPixels(settings.height) : standardHeight;
        if (settings.customHeight)
            return stored;
        int fitting = stored;
        sheet->forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (cell.isBlank() || column > model_->columnCount())
                return;
            auto known = textHeights.find(cell.style);
            if (known == textHeights.end()) {
                // A wrapped cell counts as 0, so it does not raise the row. The first cell met
                // with a style settles the height for that style in the whole sheet.
                const CellLook& look = model_->look(row, column);
                known =
                    textHeights.emplace(cell.style, look.wrapText ? 0 : QFontMetrics(look.font).height() + 4)
                        .first;
            }
            fitting = std::max(fitting, known->second);
        });
        return fitting;
    };
    std::map<int, int> heights;
    for (int row = 1; row <= lastStored; ++row)
        ++heights[heightOf(row)];
    int commonHeight = standardHeight;
    int mostRows = 0;
    // The map runs from low to high and only a larger count replaces the choice, so on a tie the
    // smaller height wins. With no stored rows the standard height stays.
    for (const auto& [height, rows] : heights)
        if (rows > mostRows) {
            commonHeight = height;
            mostRows = rows;
        }

    for (QTableView* view : view_->views()) {
        view->verticalHeader()->setDefaultSectionSize(commonHeight);
        view->horizontalHeader()->setDefaultSectionSize(standardWidth);
        for (int row = 1; row <= model_->rowCount(); ++row) {
            const int height = row <= lastStored ? heightOf(row) : standardHeight;
            if (height != commonHeight)
                view->setRowHeight(row - 1, height);
        }
        for (const model::ColumnSettings& columns : sheet->columns()) {
            // Columns with no width of their own keep the default set above.
            if (columns.width <= 0)
                continue;
            const int width = columnPixels(columns.width, digitWidth);
            for (int column = columns.first; column <= std::min(columns.last, model_->columnCount());
                 ++column)
                view->setColumnWidth(column - 1, width);
        }
    }
}

// Areas of one cell need no span, and an area reaching past the model's last row or column is not
// joined. B2:C4 becomes setSpan(1, 1, 3, 2).
void SheetGrid::applySpans() {
    for (QTableView* view : view_->views())
        for (const RangeAddress& area : model_->mergedAreas())
            if (area.cellCount() > 1 && area.lastRow <= model_->rowCount() &&
                area.lastColumn <= model_->columnCount())
                view->setSpan(area.firstRow - 1, area.firstColumn - 1, area.rows(), area.columns());
}

// Brings rows first to last of the panes in line with the outline, limiting the range to rows the
// outline knows. Only rows whose state differs are touched, since each change makes the header lay
// out again. It also runs before the bar exists.
void SheetGrid::applyRowsHidden(int first, int last) {
    for (QTableView* view : view_->views())
        for (int row = std::max(first, 1); row <= std::min(last, rows_.size()); ++row)
            if (view->isRowHidden(row - 1) != rows_.isHidden(row))
                view->setRowHidden(row - 1, rows_.isHidden(row));
    if (rowBar_)
        rowBar_->update();
}

void SheetGrid::applyColumnsHidden(int first, int last) {
    for (QTableView* view : view_->views())
        for (int column = std::max(first, 1); column <= std::min(last, columns_.size()); ++column)
            if (view->isColumnHidden(column - 1) != columns_.isHidden(column))
                view->setColumnHidden(column - 1, columns_.isHidden(column));
    if (columnBar_)
        columnBar_->update();
}

// The outline decides which rows are now hidden and returns the range to look at again; the rows
// in it are then asked one by one.
void SheetGrid::setRowGroupCollapsed(std::size_t group, bool collapsed) {
    const auto [first, last] = rows_.setCollapsed(group, collapsed);
    applyRowsHidden(first, last);
}

void SheetGrid::showRowLevel(int level) {
    const auto [first, last] = rows_.showLevel(level);
    applyRowsHidden(first, last);
}

void SheetGrid::setColumnGroupCollapsed(std::size_t group, bool collapsed) {
    const auto [first, last] = columns_.setCollapsed(group, collapsed);
    applyColumnsHidden(first, last);
}

void SheetGrid::showColumnLevel(int level) {
    const auto [first, last] = columns_.showLevel(level);
    applyColumnsHidden(first, last);
}

// Scrolls only when the range starts within the used rows and columns. With cells used up to
// column H, a cursor kept in J1 is selected but not scrolled to.
void SheetGrid::showKeptSelection(const RangeAddress& range) {
    const model::Sheet* sheet = worksheet().modelSheet();
    const model::UsedRange used = sheet ? sheet->usedRange() : model::UsedRange{};
    showSelection(range, range.firstRow <= used.lastRow && range.firstColumn <= used.lastColumn);
}

void SheetGrid::showSelection(const RangeAddress& range, bool scroll) {
    // Silences reportSelection, which the selection model calls while the lines below run. The old
    // value comes back on each way out, the early return included.
    const QScopedValueRollback<bool> quiet(selectingForProgram_, true);
    // A range longer than the grid is cut to it, so a whole column selects just the rows shown.
    // One that starts outside the grid changes nothing, and the earlier selection stays.
    const int lastRow = std::min(range.lastRow, model_->rowCount());
    const int lastColumn = std::min(range.lastColumn, model_->columnCount());
    if (range.firstRow < 1 || range.firstColumn < 1 || range.firstRow > lastRow ||
        range.firstColumn > lastColumn)
        return;
    const QModelIndex topLeft = model_->index(range.firstRow - 1, range.firstColumn - 1);
    QItemSelectionModel& selection = *view_->selectionModel();
    // The view scrolls to a new current cell by itself, at once or when it is next shown.
    const bool autoScroll = view_->hasAutoScroll();
    view_->setAutoScroll(scroll && autoScroll);
    // Moves the current cell without selecting, then replaces the selection in one step, so the
    // current cell is the range's top left.
    selection.setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selection.select(QItemSelection(topLeft, model_->index(lastRow - 1, lastColumn - 1)),
                     QItemSelectionModel::ClearAndSelect);
    view_->setAutoScroll(autoScroll);
    if (!scroll)
        return;
    // A grid not yet on screen has no size to scroll in: it scrolls when it is shown.
    if (view_->isVisible())
        view_->scrollTo(topLeft);
    else
        scrollWhenShown_ = true;
}

void SheetGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (scrollWhenShown_) {
        // Cleared at once, so that hiding and showing the grid later keeps the place the user
        // scrolled to.
        scrollWhenShown_ = false;
        view_->scrollTo(view_->currentIndex());
    }
}

std::optional<RangeAddress> SheetGrid::selectedRange() const {
    const QItemSelection selection = view_->selectionModel()->selection();
    if (selection.isEmpty())
        return std::nullopt;
    // Starts inside out, so the first part sets all four sides. Separate parts give the rectangle
    // around them: B2 and D5 give B2:D5, with cells between that are not selected.
    RangeAddress bounds{model_->rowCount(), model_->columnCount(), 1, 1};
    for (const QItemSelectionRange& part : selection) {
        bounds.firstRow = std::min(bounds.firstRow, part.top() + 1);
        bounds.firstColumn = std::min(bounds.firstColumn, part.left() + 1);
        bounds.lastRow = std::max(bounds.lastRow, part.bottom() + 1);
        bounds.lastColumn = std::max(bounds.lastColumn, part.right() + 1);
    }
    return bounds;
}

// Runs on each change of the selection and passes on only the user's; an emptied selection is not
// reported.
void SheetGrid::reportSelection() {
    if (selectingForProgram_)
        return;
    if (const std::optional<RangeAddress> range = selectedRange())
        emit selectionChosen(*range);
}

void SheetGrid::activateLink(int row, int column) {
    if (const std::optional<SheetLink> link = model_->link(row, column))
        emit linkClicked(*link);
}

}  // namespace embedded::viewer
