/*
 * Shows a sheet's table with its first rows and columns held still, and moves through the cells by
 * keyboard the way a spreadsheet does. freeze() lays panes over the grid's edges; signal
 * connections and placePanes() then keep their scrolling, section sizes and geometry in step with
 * the grid. Movement by Enter, Tab and the Ctrl jumps, from a key press or a closing editor, ends
 * in goTo(), which selects and scrolls. tabRunStart_ carries the column where a run of Tabs began
 * from tabRight() to nextLine().
 */
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"

#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace embedded::viewer {

void setUpSheetView(QTableView& view) {
    view.setShowGrid(false);
    view.setWordWrap(false);
    view.setCornerButtonEnabled(false);
    // Editing stays off until allowEditing() turns it on for the grid. The panes pass through here
    // too and keep this setting, so a key or double click on them opens no editor.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::ContiguousSelection);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.verticalHeader()->setMinimumSectionSize(2);
    view.horizontalHeader()->setMinimumSectionSize(2);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view.verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

SheetTableView::SheetTableView(QWidget* parent) : QTableView(parent) {
    setUpSheetView(*this);
}

void SheetTableView::allowEditing() {
    // Triggers other than NoEditTriggers also switch on the Enter and Tab handling in
    // keyPressEvent().
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
}

void SheetTableView::commitEditing() {
    if (state() != EditingState)
        return;
    // The focus may sit in a child widget inside the editor, so the search climbs until it reaches
    // the widget placed directly on the viewport. If the focus is elsewhere, the parents run out
    // and nothing is committed.
    for (QWidget* editor = QApplication::focusWidget(); editor; editor = editor->parentWidget())
        if (editor->parentWidget() == viewport()) {
            commitData(editor);
            // The base version ends the editing without the override's setFocus() or a move to
            // another cell.
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            return;
        }
}

// The arguments are steps of -1, 0 or 1. Each loop body runs once even for a step of 0, which
// changes nothing. With rows 4 and 5 hidden, a step down from row 3 goes through 4 and 5 to 6. A
// step over the edge leaves -1 or the count, which goTo() clamps.
void SheetTableView::moveCurrent(int rows, int columns) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = current.column();
    // Past a merged area, and past hidden rows and columns.
    do
        row += rows;
    while (rows != 0 && row >= 0 && row < model()->rowCount() && isRowHidden(row));
    do
        column += columns;
    while (columns != 0 && column >= 0 && column < model()->columnCount() && isColumnHidden(column));
    // In a merged area that starts at row 3 and spans 3 rows, the plain step gives 4; the larger
    // of 4 and 3 + 3 is 6, the first row below the area.
    if (rows > 0)
        row = std::max(row, current.row() + rowSpan(current.row(), current.column()));
    if (columns > 0)
        column = std::max(column, current.column() + columnSpan(current.row(), current.column()));
    goTo(row, column);
}

// In a grid of 10 rows, a wanted row of 12 becomes 9 and -1 becomes 0. The model needs at least
// one row and one column, since std::clamp requires a low bound that is not above the high one.
void SheetTableView::goTo(int row, int column) {
    const QModelIndex next = model()->index(std::clamp(row, 0, model()->rowCount() - 1),
                                            std::clamp(column, 0, model()->columnCount() - 1));
    // The panes share this selection model, so they show the new current cell without being told.
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    scrollTo(next);
}

bool SheetTableView::jumpToDataEdge(const QKeyEvent& event) {
    const auto* sheet = qobject_cast<const SheetTableModel*>(model());
    const QModelIndex current = currentIndex();
    if (!sheet || !current.isValid() || !(event.modifiers() & Qt::ControlModifier))
        return false;
    switch (event.key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            // The sheet model counts from 1 and the view from 0. From view row 4 the search starts
            // at row 5, and an edge found at row 20 becomes view row 19. The last used cell below
            // is converted in the same way.
            goTo(sheet->dataEdgeRow(current.row() + 1, current.column() + 1,
                                    event.key() == Qt::Key_Down ? 1 : -1) -
                     1,
                 current.column());
            return true;
        case Qt::Key_End: {
            const spreadsheet::CellAddress last = sheet->lastUsedCell();
            goTo(last.row - 1, last.column - 1);
            return true;
        }
        default:
            return false;
    }
}

// Ctrl jumps are tried first, then Enter and Tab if editing is allowed; whatever is left goes to
// the base class. While an editor is open both of these steps are skipped, and its Enter and Tab
// arrive through closeEditor() instead.
void SheetTableView::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState && jumpToDataEdge(*event)) {
        tabRunStart_.reset();
        return;
    }
    if (editTriggers() != NoEditTriggers && state() != EditingState) {
        // Only Enter looks at this: Qt reports Shift+Tab as a key of its own, Key_Backtab. Neither
        // way back clears the run of Tabs, so Enter after Tab, Tab, Shift+Tab still returns to the
        // run's first column.
        const bool back = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (back)
                    moveCurrent(-1, 0);
                else
                    nextLine();
                return;
            case Qt::Key_Tab:
                tabRight();
                return;
            case Qt::Key_Backtab:
                moveCurrent(0, -1);
                return;
            default:
                break;
        }
    }
    // Moving off by arrow or page keys ends a run of Tabs; a key that starts typing does not.
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            tabRunStart_.reset();
            break;
        default:
            break;
    }
    QTableView::keyPressEvent(event);
}

// A start stored for another row belongs to an older run and is replaced. On the same row it is
// kept: Tabs from column 2 to 3 and 4 leave it at 2. It has to be stored before the move, which
// changes the current cell.
void SheetTableView::tabRight() {
    const QModelIndex current = currentIndex();
    // A run of Tabs along a row remembers where it began, so Enter starts the next line there.
    if (current.isValid() && (!tabRunStart_ || tabRunStart_->row != current.row()))
        tabRunStart_ = spreadsheet::CellAddress{current.row(), current.column()};
    moveCurrent(0, 1);
}

void SheetTableView::nextLine() {
    const QModelIndex current = currentIndex();
    if (tabRunStart_ && current.isValid() && tabRunStart_->row == current.row()) {
        // Copied out first, because the reset destroys the stored address.
        const int column = tabRunStart_->column;
        tabRunStart_.reset();
        // The span counts from the cell where the run ended: from row 4, in a cell merged over 2
        // rows, the next line is row 6.
        goTo(current.row() + rowSpan(current.row(), current.column()), column);
        return;
    }
    tabRunStart_.reset();
    moveCurrent(1, 0);
}

void SheetTableView::mousePressEvent(QMouseEvent* event) {
    // Without this, a click on another cell of the same row followed by Enter would jump to the
    // column of the old run.
    tabRunStart_.reset();
    QTableView::mousePressEvent(event);
}

// The base class gets NoHint, as it would otherwise act on the hint itself and open an editor on
// the neighbouring cell. The hint is then carried out by the same methods that serve the keys.
void SheetTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    switch (hint) {
        case QAbstractItemDelegate::SubmitModelCache:  // Enter
            nextLine();
            break;
        case QAbstractItemDelegate::EditNextItem:  // Tab
            tabRight();
            break;
        case QAbstractItemDelegate::EditPreviousItem:
            moveCurrent(0, -1);
            break;
        default:
            break;
    }
    // The next key press must reach the grid again, not the editor that has just closed.
    setFocus();
}

// The grid comes first, and panes that freeze() did not make are left out. The cast is needed
// because callers get views they can change from a const method.
QList<QTableView*> SheetTableView::views() const {
    QList<QTableView*> all{const_cast<SheetTableView*>(this)};
    for (QTableView* pane : {rowsPane_, columnsPane_, cornerPane_})
        if (pane)
            all.append(pane);
    return all;
}

QTableView* SheetTableView::makePane(bool rowHeader, bool columnHeader) {
    auto* pane = new QTableView(this);
    setUpSheetView(*pane);
    // The order matters: setModel() gives a view a selection model of its own, which the grid's
    // then replaces.
    pane->setModel(model());
    pane->setSelectionModel(selectionModel());
    pane->setItemDelegate(itemDelegate());
    pane->setFrameShape(QFrame::NoFrame);
    // A click in a pane does not take the keyboard focus, so the grid's key handling stays in
    // charge.
    pane->setFocusPolicy(Qt::NoFocus);
    // The pane follows the grid; it must never scroll itself to a cell.
    pane->setAutoScroll(false);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->verticalHeader()->setVisible(rowHeader);
    pane->horizontalHeader()->setVisible(columnHeader);
    pane->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    pane->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    pane->viewport()->installEventFilter(this);
    pane->show();
    return pane;
}

void SheetTableView::freeze(int rows, int columns) {
    frozenRows_ = std::max(0, rows);
    frozenColumns_ = std::max(0, columns);
    if (frozenRows_ > 0) {
        rowsPane_ = makePane(true, false);
        // The link runs one way, from grid to pane. The rows pane follows only sideways and the
        // columns pane only up and down, so their frozen direction stays at the start.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, rowsPane_->horizontalScrollBar(),
                &QScrollBar::setValue);
    }
    if (frozenColumns_ > 0) {
        columnsPane_ = makePane(false, true);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, columnsPane_->verticalScrollBar(),
                &QScrollBar::setValue);
    }
    // Made last, so Qt stacks it above the other two panes, which overlap in this corner.
    if (frozenRows_ > 0 && frozenColumns_ > 0)
        cornerPane_ = makePane(true, true);
    // A column widened or a row raised on the grid is widened or raised on the panes as well.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        for (QTableView* pane : views())
            if (pane != this)
                pane->setColumnWidth(column, size);
        // The resized section may be a frozen one, which changes the size that the panes must
        // cover.
        placePanes();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView* pane : views())
            if (pane != this)
                pane->setRowHeight(row, size);
        placePanes();
    });
    placePanes();
}

int SheetTableView::frozenHeight() const {
    if (frozenRows_ == 0 || !model())
        return 0;
    const int last = std::min(frozenRows_, model()->rowCount()) - 1;
    // Two frozen rows of 20 and 30 pixels give a last row of 1 at position 20, so 20 + 30 = 50.
    // The position does not depend on how far the grid is scrolled.
    return verticalHeader()->sectionPosition(last) + rowHeight(last);
}

int SheetTableView::frozenWidth() const {
    if (frozenColumns_ == 0 || !model())
        return 0;
    const int last = std::min(frozenColumns_, model()->columnCount()) - 1;
    return horizontalHeader()->sectionPosition(last) + columnWidth(last);
}

// Panes are children of the view itself, not of its viewport, so frame and headers are added in.
// With a frame of 1, headers 40 wide and 20 high and 50 pixels of frozen rows, the rows pane
// starts at (1, 21) and is 50 high, while the corner pane starts at (1, 1) and is 70 high.
void SheetTableView::placePanes() {
    const int frame = frameWidth();
    const int rowHeaderWidth = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    const int columnHeaderHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    const int height = frozenHeight();
    const int width = frozenWidth();
    if (rowsPane_) {
        rowsPane_->verticalHeader()->setFixedWidth(rowHeaderWidth);
        rowsPane_->setGeometry(frame, frame + columnHeaderHeight, rowHeaderWidth + viewport()->width(),
                               height);
        // Set again although the bars are connected: a scroll bar limits its value to its range,
        // and the pane's range can change with its size.
        rowsPane_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    if (columnsPane_) {
        columnsPane_->horizontalHeader()->setFixedHeight(columnHeaderHeight);
        columnsPane_->setGeometry(frame + rowHeaderWidth, frame, width,
                                  columnHeaderHeight + viewport()->height());
        columnsPane_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
    if (cornerPane_) {
        cornerPane_->verticalHeader()->setFixedWidth(rowHeaderWidth);
        cornerPane_->horizontalHeader()->setFixedHeight(columnHeaderHeight);
        cornerPane_->setGeometry(frame, frame, rowHeaderWidth + width, columnHeaderHeight + height);
    }
}

void SheetTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placePanes();
}

void SheetTableView::updateGeometries() {
    QTableView::updateGeometries();
    // Header sizes can change here without the view being resized; the base class goes first so
    // that the panes are placed by the new ones.
    placePanes();
}

bool SheetTableView::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over a pane scrolls the grid, which the panes follow. Only a pane's own wheel goes over:
    // the grid hands its wheel on to its scroll bars, which this filter sees as well.
    if (event->type() == QEvent::Wheel && isPaneViewport(watched)) {
        QCoreApplication::sendEvent(viewport(), event);
        // Stops the pane from handling the same wheel turn by scrolling itself.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

bool SheetTableView::isPaneViewport(const QObject* watched) const {
    for (const QTableView* pane : {rowsPane_, columnsPane_, cornerPane_})
        if (pane && watched == pane->viewport())
            return true;
    return false;
}

void SheetTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    // Kept because the base class knows nothing of the panes and may scroll the grid to reach a
    // cell that a pane already shows.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // A frozen cell is in view along its frozen direction wherever the grid stands.
    if (index.row() < frozenRows_)
        verticalScrollBar()->setValue(vertical);
    if (index.column() < frozenColumns_)
        horizontalScrollBar()->setValue(horizontal);
    // A scrolling cell must not end up under the panes.
    const QRect rect = visualRect(index);
    // With 50 pixels of frozen rows and a cell whose top is at 30, the bar goes back by 20 and the
    // cell comes to 50, just below the pane. This relies on the bars counting in pixels, as
    // setUpSheetView() sets them.
    if (index.row() >= frozenRows_ && rect.top() < frozenHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (frozenHeight() - rect.top()));
    if (index.column() >= frozenColumns_ && rect.left() < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - rect.left()));
}

}  // namespace embedded::viewer
