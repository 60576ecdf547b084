#pragma once
// Paints one cell (or merged area) of the viewer's grid as the spreadsheet draws it: fill, grid line,
// text in its font, colour and alignment, border lines on the shared edges, and the selection over it all.

#include <QStyledItemDelegate>

namespace embedded::viewer {

class CellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Printed pages leave the grid lines out, as the spreadsheet prints by default.
    void setGridLines(bool on) { gridLines_ = on; }

  private:
    bool gridLines_ = true;
};

// The text to draw in `width` pixels: a number too wide for its cell shows as "#" marks across it, as the
// spreadsheet shows it, rather than with digits cut off; any other text stands as it is.
QString textThatFits(const QString& text, bool isNumber, const QFont& font, int width);

}  // namespace embedded::viewer
