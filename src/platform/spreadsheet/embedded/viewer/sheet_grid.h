#pragma once
// One sheet in the viewer: its grid with the sheet's column widths, row heights, hidden rows and columns,
// merged areas and frozen panes, the outline bars that fold its groups, and its links.

#include <QWidget>
#include <memory>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/viewer/outline.h"
#include "platform/spreadsheet/embedded/viewer/sheet_links.h"

class QItemSelection;

namespace embedded {
class EmbeddedWorksheet;
}

namespace embedded::viewer {

class OutlineBar;
class SheetTableModel;
class SheetTableView;

class SheetGrid final : public QWidget {
    Q_OBJECT

  public:
    explicit SheetGrid(EmbeddedWorksheet& sheet, QWidget* parent = nullptr);
    ~SheetGrid() override;

    EmbeddedWorksheet& worksheet() const;
    SheetTableModel& model() const { return *model_; }
    SheetTableView& view() const { return *view_; }

    // Selects the range as the program selected it and brings it into view (unless told not to scroll).
    // Selecting from here does not report back as the user's selection.
    void showSelection(const spreadsheet::RangeAddress& range, bool scroll = true);
    // The selection the sheet keeps, shown when the grid is made: a cursor the workbook parked beside its
    // table (as a report leaves it) keeps the sheet shown from its first column, as a spreadsheet opens it,
    // instead of scrolling the table's first columns out of sight.
    void showKeptSelection(const spreadsheet::RangeAddress& range);
    // The selected rectangle, 1-based; std::nullopt when nothing is selected.
    std::optional<spreadsheet::RangeAddress> selectedRange() const;

    const Outline& rowOutline() const { return rows_; }
    const Outline& columnOutline() const { return columns_; }
    void setRowGroupCollapsed(std::size_t group, bool collapsed);
    void showRowLevel(int level);
    void setColumnGroupCollapsed(std::size_t group, bool collapsed);
    void showColumnLevel(int level);

    // Follows the link of the cell, when it has one (as a click on it does).
    void activateLink(int row, int column);

  protected:
    void showEvent(QShowEvent* event) override;

  signals:
    // The user selected cells.
    void selectionChosen(const spreadsheet::RangeAddress& range);
    void linkClicked(const SheetLink& link);

  private:
    void applySizes();
    void applySpans();
    void applyRowsHidden(int first, int last);
    void applyColumnsHidden(int first, int last);
    void readOutlines();
    void reportSelection();

    std::unique_ptr<SheetTableModel> model_;
    SheetTableView* view_;
    Outline rows_;
    Outline columns_;
    OutlineBar* rowBar_ = nullptr;
    OutlineBar* columnBar_ = nullptr;
    bool selectingForProgram_ = false;
    bool scrollWhenShown_ = false;
};

}  // namespace embedded::viewer
