#pragma once
// The grid of one sheet: a table view that keeps the sheet's frozen rows and columns in place. Each frozen
// part is a pane, a view of the same model and selection laid over the grid's edge, as the spreadsheet's
// window splits itself.

#include <QList>
#include <QTableView>
#include <optional>

#include "platform/spreadsheet/address.h"

namespace embedded::viewer {

class SheetTableView final : public QTableView {
    Q_OBJECT

  public:
    explicit SheetTableView(QWidget* parent = nullptr);

    // Keeps the first `rows` rows and `columns` columns in place (0 for none). Call once the model and the
    // selection model are set.
    void freeze(int rows, int columns);
    int frozenRows() const { return frozenRows_; }
    int frozenColumns() const { return frozenColumns_; }
    // This view and its frozen panes: everything that sizes, hides or spans cells applies to all of them.
    QList<QTableView*> views() const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Lets the user type into the cells: a key, a double click or F2 starts editing; Enter moves down and
    // Tab to the right, as in the spreadsheet.
    void allowEditing();
    // A cell being typed into takes the text now, as it does when the user leaves it (before a save).
    void commitEditing();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void moveCurrent(int rows, int columns);
    void goTo(int row, int column);  // 0-based, clamped to the grid
    // Ctrl+Down, Ctrl+Up and Ctrl+End; false for any other key.
    bool jumpToDataEdge(const QKeyEvent& event);
    void tabRight();
    // Enter: down one row, or after a run of Tabs to the run's first column on the next row.
    void nextLine();
    QTableView* makePane(bool rowHeader, bool columnHeader);
    bool isPaneViewport(const QObject* watched) const;
    void placePanes();
    int frozenHeight() const;
    int frozenWidth() const;

    std::optional<spreadsheet::CellAddress> tabRunStart_;  // 0-based
    int frozenRows_ = 0;
    int frozenColumns_ = 0;
    QTableView* rowsPane_ = nullptr;     // the frozen rows, across the whole width
    QTableView* columnsPane_ = nullptr;  // the frozen columns, down the whole height
    QTableView* cornerPane_ = nullptr;   // where both meet
};

// What every view of a sheet shares: no grid of its own (the cells draw theirs), pixel scrolling, and
// headers that do not squeeze small rows.
void setUpSheetView(QTableView& view);

}  // namespace embedded::viewer
