#include "platform/ui/window_layer.h"

#include <QPainterPath>
#include <QRegion>

namespace ui {

bool isTopmost(const QWidget* window) {
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void SetFormTopmost(QWidget* window, std::int16_t onTop) {
    if (!window)
        return;
    const bool wanted = onTop == -1;
    if (isTopmost(window) == wanted)
        return;
    // Changing a window flag re-creates the native window and hides it; put it back where it was.
    const QRect geometry = window->geometry();
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
    window->setGeometry(geometry);
    if (wasVisible)
        window->show();
}

TopmostSuspended::TopmostSuspended(QWidget* window) : window_(window), wasTopmost_(isTopmost(window)) {
    if (wasTopmost_)
        SetFormTopmost(window, 0);
}

TopmostSuspended::~TopmostSuspended() {
    if (wasTopmost_ && window_)
        SetFormTopmost(window_, -1);
}

void applyEllipticShape(QWidget* window) {
    if (!window)
        return;
    window->setMask(QRegion(window->rect(), QRegion::Ellipse));
}

void applyRoundedShape(QWidget* window, int cornerWidth, int cornerHeight) {
    if (!window)
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(window->rect()), cornerWidth / 2.0, cornerHeight / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace ui
