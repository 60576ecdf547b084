/*
 * Serves voucher lines to a grid cell by cell, without storing any cell text. The shared block of
 * lines is never copied: shown_ maps a grid row to an index into it, shades_ holds one shade for
 * each entry of shown_, and fullList_ decides how rows are numbered. A filter works on the lines
 * handed over by the latest showAll, so that call has to come first. Both ways of filling the list
 * swap this state inside a model reset, and locating a voucher afterwards changes shades alone.
 */
#include "browsers/voucher_browser/windows/voucher_list_model.h"

#include "browsers/voucher_browser/voucher_list_search.h"
#include "browsers/voucher_browser/voucher_list_texts.h"
#include "platform/ui/units.h"

namespace browsers {
namespace {

const char16_t* const kHeaders[VoucherListColumns] = {u"",         u"日期",     u"凭证号",  u"摘    要",
                                                      u"科目代码", u"科目名称", u"借   方", u"贷   方"};
// rowCount adds these rows after the lines in both kinds of list; in a filtered one they stay
// blank.
constexpr int kClosingRows = 2;

Qt::Alignment alignmentOf(int column) {
    if (column <= 2)
        return Qt::AlignCenter;
    if (column >= 6)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QColor voucherBandColour() {
    return ui::vbColor(15130800);
}
QColor locatedLineColour() {
    return ui::vbColor(8438015);
}
QColor filterBandColour() {
    return ui::vbColor(14737632);
}

VoucherListModel::VoucherListModel(QObject* parent)
    : QAbstractTableModel(parent), lines_(std::make_shared<const std::vector<VoucherListLine>>()) {}

// The pointer must not be null, as it is dereferenced here and on later row counts. Taking a share
// of the block keeps the lines alive while the grid shows them.
void VoucherListModel::showAll(std::shared_ptr<const std::vector<VoucherListLine>> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    // Row and line index are equal here, which rowOfLine and markLocated rely on.
    shown_.resize(lines_->size());
    for (std::size_t line = 0; line < shown_.size(); ++line)
        shown_[line] = line;
    const std::vector<bool> bands = voucherBands(*lines_, shown_);
    // Assigning afresh also removes the located marks of the list shown before.
    shades_.assign(shown_.size(), Shade::None);
    for (std::size_t row = 0; row < bands.size(); ++row)
        if (bands[row])
            shades_[row] = Shade::Band;
    fullList_ = true;
    bandColour_ = voucherBandColour();
    endResetModel();
}

// Each index must lie within the current lines, because cellText uses it without a further check.
// The order given is the order shown.
void VoucherListModel::showOnly(const std::vector<std::size_t>& shown, bool banded,
                                const QColor& bandColour) {
    beginResetModel();
    shown_ = shown;
    shades_.assign(shown_.size(), Shade::None);
    if (banded) {
        const std::vector<bool> bands = voucherBands(*lines_, shown_);
        for (std::size_t row = 0; row < bands.size(); ++row)
            if (bands[row])
                shades_[row] = Shade::Band;
    }
    fullList_ = false;
    bandColour_ = bandColour;
    endResetModel();
}

// Does nothing in a filtered list, where a line's index is not its row. The lines should come in
// ascending order: the repaint signal spans from the first to the last of them, and a line outside
// that span would keep its old colour on screen. Earlier marks stay until the list is filled
// again.
void VoucherListModel::markLocated(const std::vector<std::size_t>& lines) {
    if (!fullList_ || lines.empty())
        return;
    for (std::size_t line : lines)
        shades_[line] = Shade::Located;
    emit dataChanged(index(rowOfLine(lines.front()), 1),
                     index(rowOfLine(lines.back()), VoucherListColumns - 1), {Qt::BackgroundRole});
}

std::optional<std::size_t> VoucherListModel::lineAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size())
        return std::nullopt;
    return shown_[static_cast<std::size_t>(row)];
}

// A filtered list keeps the height of the full one: with 10 lines of which 3 are shown there are
// still 12 rows, 9 of them blank. A valid parent gives 0 because table cells have no children.
int VoucherListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_->size()) + kClosingRows;
}

int VoucherListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : VoucherListColumns;
}

QString VoucherListModel::cellText(int row, int column) const {
    const std::optional<std::size_t> line = lineAt(row);
    if (!line) {
        // The closing rows of the full list carry only their numbers.
        return fullList_ && column == 0 ? QString::number(row + 1) : QString();
    }
    const VoucherListLine& shown = (*lines_)[*line];
    switch (column) {
        case 0:
            // The full list numbers a line by its place in the sheet, so sheet row 3 shows as 1
            // and sheet row 12 as 10; a filtered list counts its rows from 1.
            return QString::number(fullList_ ? shown.sheetRow - 2 : row + 1);
        case 1:
            return listDateText(shown.date);
        case 2:
            return shown.voucherNumber;
        case 3:
            return listCellText(shown.summary);
        case 4:
            return listCellText(shown.accountCode);
        case 5:
            return listCellText(shown.accountName);
        case 6:
            return standardAmountText(shown.debit);
        case 7:
            return standardAmountText(shown.credit);
        default:
            return {};
    }
}

QVariant VoucherListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return cellText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(index.column()));
        case Qt::BackgroundRole: {
            const auto row = static_cast<std::size_t>(index.row());
            // The number column is never coloured, and rows beyond shades_ are the blank or
            // closing ones.
            if (index.column() == 0 || row >= shades_.size() || shades_[row] == Shade::None)
                return {};
            return shades_[row] == Shade::Located ? locatedLineColour() : bandColour_;
        }
        default:
            return {};
    }
}

QVariant VoucherListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= VoucherListColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromUtf16(kHeaders[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

}  // namespace browsers
