/*
 * Draws the panel's labels and lines from stored VB colour values and turns mouse events into
 * signals. Each colour or opacity setter of a label stores its value and then has applyColours
 * rebuild the palette, so the stored values and the display change together.
 */
#include "app/panel/panel_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/panel/panel_colours.h"
#include "platform/ui/units.h"

namespace lanhe {

PanelLabel::PanelLabel(const QString& name, QWidget* parent)
    : QLabel(parent), backColor_(panel_colours::ButtonFace), foreColor_(panel_colours::WindowText) {
    setObjectName(name);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoved would not
    // fire on plain hovering.
    setMouseTracking(true);
    applyColours();
}

void PanelLabel::setBackColor(std::int64_t vbColour) {
    backColor_ = vbColour;
    applyColours();
}

void PanelLabel::setOpaque(bool opaque) {
    opaque_ = opaque;
    applyColours();
}

void PanelLabel::setForeColor(std::int64_t vbColour) {
    foreColor_ = vbColour;
    applyColours();
}

void PanelLabel::setBold(bool bold) {
    QFont bolded = font();
    bolded.setBold(bold);
    setFont(bolded);
}

void PanelLabel::applyColours() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ui::vbColor(backColor_));
    colours.setColor(QPalette::WindowText, ui::vbColor(foreColor_));
    setPalette(colours);
    setAutoFillBackground(opaque_);
}

void PanelLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    event->accept();
}

void PanelLabel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes this label receive the matching release, from which clicked is
    // emitted.
    event->accept();
}

void PanelLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A click counts only if the left button is released inside the label, so dragging off it
    // before letting go cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

PanelLine::PanelLine(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelLine::setLine(int x1, int y1, int x2, int y2) {
    // The smaller coordinates come first, so the end points may be given in either order.
    const QPoint from = ui::twips(std::min(x1, x2), std::min(y1, y2));
    const QPoint to = ui::twips(std::max(x1, x2), std::max(y1, y2));
    // The added pixel keeps a line visible: with y1 equal to y2 the height is 0 + 1 = 1.
    setGeometry(from.x(), from.y(), to.x() - from.x() + 1, to.y() - from.y() + 1);
}

void PanelLine::setColor(std::int64_t vbColour) {
    colour_ = vbColour;
    update();
}

void PanelLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ui::vbColor(colour_));
}

}  // namespace lanhe
