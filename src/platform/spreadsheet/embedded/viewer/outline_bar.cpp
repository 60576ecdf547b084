/*
 * Draws a sheet's outline next to its table and turns clicks into fold requests. Places along the
 * bar come from the table's header through span(), places across it from the outline level through
 * across(). The button rectangles made from the two serve both painting and clicking, so the two
 * agree on where a button is. The bar does not change the outline itself: a click calls one of the
 * actions it was given, and the next paint reads the state the outline then has.
 */
#include "platform/spreadsheet/embedded/viewer/outline_bar.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include "platform/spreadsheet/embedded/viewer/outline.h"

namespace embedded::viewer {
namespace {

constexpr int kStep = 16;    // pixels per outline level across the bar
constexpr int kButton = 11;  // side of a fold button
const QColor kLine(0x60, 0x60, 0x60);

}  // namespace

OutlineBar::OutlineBar(Qt::Orientation orientation, const Outline& outline, QTableView& table,
                       Actions actions, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      outline_(outline),
      table_(table),
      actions_(std::move(actions)) {
    setObjectName(orientation == Qt::Vertical ? QStringLiteral("rowOutlineBar")
                                              : QStringLiteral("columnOutlineBar"));
}

QHeaderView& OutlineBar::header() const {
    return orientation_ == Qt::Vertical ? *table_.verticalHeader() : *table_.horizontalHeader();
}

// There is one strip more than there are levels, for the last level button, which opens
// everything. Two levels give (2 + 1) * 16 + 4 = 52 pixels.
int OutlineBar::depth() const {
    return (outline_.deepestLevel() + 1) * kStep + 4;
}

QSize OutlineBar::sizeHint() const {
    return orientation_ == Qt::Vertical ? QSize(depth(), 0) : QSize(0, depth());
}

// The bar and the table are separate widgets, so both origins are mapped to window coordinates
// before they are subtracted. This needs the two to stand in the same window.
int OutlineBar::cellsOffset() const {
    const QPoint origin =
        table_.viewport()->mapTo(table_.window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return orientation_ == Qt::Vertical ? origin.y() : origin.x();
}

// Positions count from 1 and header sections from 0. A position off the sheet, such as summary 0
// of a group that starts at row 1, gives the same {0, -1} as a hidden one; callers recognise it by
// the end lying before the start.
std::pair<int, int> OutlineBar::span(int position) const {
    const int logical = position - 1;
    if (logical < 0 || logical >= header().count() || header().isSectionHidden(logical))
        return {0, -1};
    // The viewport position follows scrolling, so a row scrolled off the top starts before
    // cellsOffset().
    const int start = cellsOffset() + header().sectionViewportPosition(logical);
    return {start, start + header().sectionSize(logical) - 1};
}

// A rectangle at an outline level's place across the bar, running from `from` to `to` along it.
QRect OutlineBar::across(int level, int from, int to) const {
    // Level 2 starts at (2 - 1) * 16 + 2 = 18 pixels across the bar.
    const int at = (level - 1) * kStep + 2;
    return orientation_ == Qt::Vertical ? QRect(at, from, kStep, to - from + 1)
                                        : QRect(from, at, to - from + 1, kStep);
}

QRect OutlineBar::levelButton(int level) const {
    if (level < 1 || level > outline_.deepestLevel() + 1)
        return {};
    // The level buttons stand in the corner, before the first row or column.
    const int corner = cellsOffset();
    const QRect place = across(level, corner - kStep, corner - 2);
    return QRect(place.center() - QPoint(kButton / 2, kButton / 2), QSize(kButton, kButton));
}

QRect OutlineBar::groupButton(std::size_t group) const {
    const OutlineGroup& found = outline_.groups()[group];
    const auto [from, to] = span(found.summary);
    // The second test drops a summary row that has scrolled wholly behind the header, where its
    // button would land among the level buttons.
    if (to < from || to < cellsOffset())
        return {};
    const QRect place = across(found.level, from, to);
    return QRect(place.center() - QPoint(kButton / 2, kButton / 2), QSize(kButton, kButton));
}

void OutlineBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(kLine);
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    for (int level = 1; level <= outline_.deepestLevel() + 1; ++level) {
        const QRect button = levelButton(level);
        painter.drawRect(button);
        painter.drawText(button, Qt::AlignCenter, QString::number(level));
    }
    const int limit = orientation_ == Qt::Vertical ? height() : width();
    // The clip keeps brackets and buttons of half-scrolled groups out of the corner. The level
    // buttons stand in that corner, so they have to be painted before it is set.
    painter.setClipRect(orientation_ == Qt::Vertical ? QRect(0, cellsOffset(), width(), limit)
                                                     : QRect(cellsOffset(), 0, limit, height()));
    for (std::size_t group = 0; group < outline_.groups().size(); ++group) {
        const OutlineGroup& found = outline_.groups()[group];
        const QRect button = groupButton(group);
        if (!outline_.isCollapsed(group)) {
            // The bracket runs along the group's visible cells towards its button.
            int from = limit, to = -1;
            for (const int end : {found.first, found.last}) {
                const auto [start, stop] = span(end);
                if (stop >= start) {
                    from = std::min(from, start);
                    to = std::max(to, stop);
                }
            }
            if (to >= from && to >= cellsOffset() && from <= limit) {
                const QRect line = across(found.level, from + 2, to - 2);
                if (orientation_ == Qt::Vertical)
                    painter.drawLine(line.center().x(), line.top(), line.center().x(), line.bottom());
                else
                    painter.drawLine(line.left(), line.center().y(), line.right(), line.center().y());
            }
        }
        if (button.isEmpty())
            continue;
        // The white fill covers whatever part of a bracket runs under the button, so the sign
        // stays readable.
        painter.fillRect(button, Qt::white);
        painter.drawRect(button);
        const QPoint middle = button.center();
        painter.drawLine(middle.x() - 3, middle.y(), middle.x() + 3, middle.y());
        // The second stroke turns the minus into a plus, the sign of a folded group.
        if (outline_.isCollapsed(group))
            painter.drawLine(middle.x(), middle.y() - 3, middle.x(), middle.y() + 3);
    }
}

void OutlineBar::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The margin of 2 pixels on each side makes an 11-pixel button a 15-pixel target. The method
    // returns right after the action, which may have changed the outline being walked.
    for (int level = 1; level <= outline_.deepestLevel() + 1; ++level)
        if (levelButton(level).adjusted(-2, -2, 2, 2).contains(at)) {
            actions_.showLevel(level);
            return;
        }
    for (std::size_t group = 0; group < outline_.groups().size(); ++group)
        if (groupButton(group).adjusted(-2, -2, 2, 2).contains(at)) {
            actions_.toggleGroup(group);
            return;
        }
    QWidget::mousePressEvent(event);
}

}  // namespace embedded::viewer
