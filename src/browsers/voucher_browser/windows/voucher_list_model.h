#pragma once
// The rows of the voucher list's grid as a table model over the lines read in one block, so that a list of
// 100,000 lines shows at once: the full list (every line at its place, then two closing rows that carry
// only the next numbers) or a filtered one (the chosen lines from the top, the rows below left blank). The
// texts are made when the grid asks for them.

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <memory>
#include <vector>

#include "browsers/voucher_browser/voucher_list_lines.h"

namespace browsers {

inline constexpr int VoucherListColumns = 8;

class VoucherListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit VoucherListModel(QObject* parent = nullptr);

    // The full list of these lines, in voucher bands.
    void showAll(std::shared_ptr<const std::vector<VoucherListLine>> lines);
    // Only the lines given (indices into the lines), numbered from 1; banded when asked.
    void showOnly(const std::vector<std::size_t>& shown, bool banded, const QColor& bandColour);
    // Colours the given lines of the full list as located.
    void markLocated(const std::vector<std::size_t>& lines);

    bool isFullList() const { return fullList_; }
    const std::vector<VoucherListLine>& lines() const { return *lines_; }
    // The line a row shows; nothing for a blank or closing row.
    std::optional<std::size_t> lineAt(int row) const;
    // The row of a line in the full list.
    int rowOfLine(std::size_t line) const { return static_cast<int>(line); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    enum class Shade : std::uint8_t { None, Band, Located };

    QString cellText(int row, int column) const;

    std::shared_ptr<const std::vector<VoucherListLine>> lines_;
    std::vector<std::size_t> shown_;
    std::vector<Shade> shades_;
    bool fullList_ = true;
    QColor bandColour_;
};

// The colours of the list, as VB colour values turned into colours.
QColor voucherBandColour();  // 15130800: pale blue, every second voucher of the full list
QColor locatedLineColour();  // 8438015: light orange, the lines of a located voucher
QColor filterBandColour();   // 14737632: light grey, every second voucher of "筛选2"

}  // namespace browsers
