/*
 * Emits clicked when the left button is released inside the label, after QLabel's own handling.
 */
#include "accountset/windows/link_label.h"

#include <QMouseEvent>

namespace accountset {

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label before release gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace accountset
