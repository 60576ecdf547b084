#pragma once
// The rows of a grid ledger as the browser's grid shows them: nine columns under the header texts of the
// grid's format text, the total rows shaded, texts made only for the rows on screen, so a ledger of a
// hundred thousand lines fills the grid at once.

#include "browsers/account_browser/grid_ledger.h"

#include <QAbstractTableModel>

namespace browsers {

class GridLedgerModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The grid shows the ledger's rows and the filler rows below them; before the first ledger, one
    // empty row.
    void setLedger(GridLedger ledger);
    void clearLedger();
    const GridLedger* ledger() const { return ledger_ ? &*ledger_ : nullptr; }
    // Shading of the total rows on or off (the styling pass turns it on).
    void setTotalRowsShaded(bool shaded);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    std::optional<GridLedger> ledger_;
    bool totalRowsShaded_ = false;
};

// The grid's format text: each column's alignment mark and header text, separated by "|".
inline constexpr QStringView LedgerGridFormat =
    u"^ |^年 月|^日|^凭证号|<摘    要|>借   方|>贷   方|^方向|>余   额";

}  // namespace browsers
