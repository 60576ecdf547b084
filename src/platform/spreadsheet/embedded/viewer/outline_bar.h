#pragma once
// The strip beside a sheet's row headers (or above its column headers) that draws the outline: a bracket
// along each open group, a button at its summary row to fold or unfold it, and the level buttons 1, 2, ...
// in its corner.

#include <QWidget>
#include <functional>

class QHeaderView;
class QTableView;

namespace embedded::viewer {

class Outline;

class OutlineBar final : public QWidget {
    Q_OBJECT

  public:
    struct Actions {
        std::function<void(std::size_t group)> toggleGroup;
        std::function<void(int level)> showLevel;
    };

    // Qt::Vertical for the rows' bar, Qt::Horizontal for the columns'. The table's header gives where each
    // row or column stands; the outline must outlive the bar.
    OutlineBar(Qt::Orientation orientation, const Outline& outline, QTableView& table, Actions actions,
               QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the button of a group or level is drawn, in the bar's coordinates (for clicking and for tests);
    // an empty rectangle when it is out of view.
    QRect groupButton(std::size_t group) const;
    QRect levelButton(int level) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QHeaderView& header() const;
    // Pixels from the bar's edge to where the table's cells begin, along the bar.
    int cellsOffset() const;
    // The pixel span of a row or column in the bar's coordinates; empty when it is hidden.
    std::pair<int, int> span(int position) const;
    int depth() const;
    QRect across(int level, int from, int to) const;

    Qt::Orientation orientation_;
    const Outline& outline_;
    QTableView& table_;
    Actions actions_;
};

}  // namespace embedded::viewer
