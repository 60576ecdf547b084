#pragma once
// The cells of one sheet of the embedded spreadsheet as a table model for the viewer's grid. Nothing is
// copied: every question is answered from the in-memory sheet when the view asks it, so a sheet of a
// hundred thousand rows costs no more to show than a screenful. Texts come from the engine's own display
// text, formats from its cell formats (resolved once per style).

#include <QAbstractTableModel>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/viewer/cell_look.h"
#include "platform/spreadsheet/embedded/viewer/conditional_looks.h"
#include "platform/spreadsheet/embedded/viewer/sheet_links.h"
#include "platform/spreadsheet/embedded/viewer/sheet_view_settings.h"

namespace embedded {
class EmbeddedWorksheet;
}

namespace embedded::viewer {

class SheetEditor;

class SheetTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The link a cell carries: its place in the workbook or its outside address.
    static constexpr int LinkRole = Qt::UserRole + 1;

    explicit SheetTableModel(EmbeddedWorksheet& sheet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Typing into a cell hands the text to the editor; without one the cells are read-only.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void setEditor(SheetEditor* editor) { editor_ = editor; }
    // The sheet's cells changed under the model (an edit, a recalculation): every cell is shown afresh, and
    // rows are added to keep spare ones below the last used.
    void cellsChanged();

    EmbeddedWorksheet& worksheet() const { return *sheet_; }
    const SheetViewSettings& viewSettings() const { return settings_; }
    const std::vector<spreadsheet::RangeAddress>& mergedAreas() const { return merged_; }
    // The last problem met, also one met while the model was made (before anyone could be told).
    const QString& lastProblem() const { return lastProblem_; }

    // Rows and columns are the sheet's, 1-based.
    QString text(int row, int column) const;
    const CellLook& look(int row, int column) const;
    Qt::Alignment alignment(int row, int column) const;
    // The lines to draw around a cell, or around the merged area whose top-left cell it is; an edge the
    // neighbour to the left or above draws already is left out.
    std::array<BorderLine, 4> borders(int row, int column) const;
    std::optional<SheetLink> link(int row, int column) const;
    bool inMergedArea(int row, int column) const;
    // Whether the cell holds a number (dates included), which never shows cut short.
    bool holdsNumber(int row, int column) const;
    // Whether the cell's text runs on over empty cells to its right when it is wider than the cell: a
    // left-aligned text, not wrapped, not merged.
    bool spillsRight(int row, int column) const;
    // Where Ctrl+Down (step 1) or Ctrl+Up (step -1) stops from this cell, as in a spreadsheet: the end of
    // the run of filled cells it is in, else the next filled cell, else the edge of the data. 1-based.
    int dataEdgeRow(int row, int column, int step) const;
    // Where Ctrl+End goes: the last row and column in use, 1-based.
    spreadsheet::CellAddress lastUsedCell() const;

  signals:
    // A cell could not be read (its workbook was closed, a formula failed): the text for the status bar.
    void problemFound(const QString& message);

  private:
    void readExtent();
    std::uint32_t styleAt(int row, int column) const;
    void report(const QString& message) const;

    EmbeddedWorksheet* sheet_;
    SheetEditor* editor_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
    SheetViewSettings settings_;
    std::vector<spreadsheet::RangeAddress> merged_;
    std::map<std::pair<int, int>, spreadsheet::RangeAddress> mergedByTopLeft_;
    std::vector<SheetLink> links_;
    std::vector<std::uint32_t> columnStyles_;  // [column - 1]
    mutable CellLookCache looks_;
    ConditionalLooks conditional_;
    // A style's look under the rule that holds for the cell, made once per pair.
    mutable std::map<std::pair<std::uint32_t, const spreadsheet::ConditionalRule*>, CellLook>
        conditionalLooks_;
    mutable const void* stylesSeen_ = nullptr;  // the style sheet the looks were resolved from
    mutable QString lastProblem_;
};

}  // namespace embedded::viewer
