/*
 * Serves a ledger to a Qt table view as a read-only model. The ledger is swapped whole inside a
 * model reset, and cell texts are produced in data() when the view asks for them. Alignments and
 * headers come from one parsed copy of the format text, shared by data() and headerData(). Shading
 * is a separate flag that each swap clears, so it has to be turned on after the ledger is set.
 */
#include "browsers/account_browser/windows/grid_ledger_model.h"

#include "platform/ui/units.h"

#include <QBrush>
#include <vector>

namespace browsers {
namespace {

// RGB 176, 224, 230 (VB colour &HE6E0B0).
constexpr std::int64_t TotalRowColour = 15130800;
constexpr int FormatMarkLength = 1;

struct ColumnFormat {
    Qt::Alignment alignment;
    QString header;
};

// The columns as the format text declares them, read once.
const ColumnFormat& columnFormat(int column) {
    // Parsed on the first call and kept for the program's life. The entry "<摘    要" becomes left
    // alignment, vertically centred, with the header "摘    要"; a "^" mark falls through to the
    // centred default.
    static const std::vector<ColumnFormat> columns = [] {
        std::vector<ColumnFormat> formats;
        for (const QString& entry : LedgerGridFormat.toString().split(u'|')) {
            Qt::Alignment alignment = Qt::AlignHCenter;
            if (entry.startsWith(u'<'))
                alignment = Qt::AlignLeft;
            else if (entry.startsWith(u'>'))
                alignment = Qt::AlignRight;
            formats.push_back({alignment | Qt::AlignVCenter, entry.mid(FormatMarkLength)});
        }
        return formats;
    }();
    // at() throws std::out_of_range for a column the format text does not declare.
    return columns.at(static_cast<std::size_t>(column));
}

}  // namespace

void GridLedgerModel::setLedger(GridLedger ledger) {
    beginResetModel();
    ledger_ = std::move(ledger);
    totalRowsShaded_ = false;
    endResetModel();
}

void GridLedgerModel::clearLedger() {
    beginResetModel();
    ledger_.reset();
    totalRowsShaded_ = false;
    endResetModel();
}

void GridLedgerModel::setTotalRowsShaded(bool shaded) {
    totalRowsShaded_ = shaded;
    // Without rows there is no valid index to report. Only the background role is named, since
    // texts and alignments stay as they were.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, GridLedgerColumns - 1), {Qt::BackgroundRole});
}

int GridLedgerModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    if (parent.isValid())
        return 0;
    return ledger_ ? gridRowCount(*ledger_) : 1;
}

int GridLedgerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridLedgerColumns;
}

QVariant GridLedgerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return ledger_ ? gridCellText(*ledger_, index.row(), index.column()) : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columnFormat(index.column()).alignment);
        case Qt::BackgroundRole:
            // Column 0 stays unshaded even in a total row.
            if (totalRowsShaded_ && ledger_ && index.column() >= 1 && isTotalRow(*ledger_, index.row()))
                return QBrush(ui::vbColor(TotalRowColour));
            return {};
        default:
            return {};
    }
}

QVariant GridLedgerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= GridLedgerColumns)
        return {};
    if (role == Qt::DisplayRole)
        return columnFormat(section).header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

}  // namespace browsers
