/*
 * Implements the shared base page, its link labels and two colour helpers. Opening a page runs its
 * Form_Load first and then shows, raises and activates it. Pointer moves reach either a link label
 * or the page behind it, and pages use the two signals to switch bold on and off. Positions and
 * sizes are given in twips and converted before they reach Qt.
 */
#include "guides/windows/guide_widgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "platform/ui/units.h"

namespace guides {

LinkLabel::LinkLabel(const QString& name, const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(name);
    // Without tracking, Qt reports moves just while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LinkLabel::setForeColor(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

QColor LinkLabel::foreColor() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setBold(bool bold) {
    QFont font = this->font();
    font.setBold(bold);
    setFont(font);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    // Accepting the event keeps it from the parent page, whose backgroundMouseMoved would
    // otherwise undo the bold at once.
    event->accept();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the label. Press, drag outside and
    // release gives no click, though Qt still delivers that release here.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, after pressed_ is reset, because a slot may open other windows or close the
    // page.
    if (click)
        emit clicked();
}

// Qt::Window keeps the page a window of its own even when it has a parent.
GuidePage::GuidePage(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    setMouseTracking(true);
}

void GuidePage::open() {
    // Comes before show(), so state, size and position are settled when the page appears.
    Form_Load();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void GuidePage::mouseMoveEvent(QMouseEvent* event) {
    emit backgroundMouseMoved();
    QWidget::mouseMoveEvent(event);
}

void GuidePage::setClientTwips(int width, int height) {
    setFixedSize(ui::twipsSize(width, height));
}

void GuidePage::setBackground(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

// Uses the page's current size, so setClientTwips must come first. In a free area of 1920 by 1040
// at 0,0, a page of 520 by 216 goes to x = 700, y = 412. Without a screen it stays where it is.
void GuidePage::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

QLabel* GuidePage::addLabel(const QString& name, const QString& text, int left, int top, int width,
                            int height) {
    // The page is the Qt parent and deletes the label; callers keep plain pointers and must not
    // delete them. addLink and addButton work the same way.
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(ui::twipsRect(left, top, width, height));
    return label;
}

LinkLabel* GuidePage::addLink(const QString& name, const QString& text, int left, int top, int width,
                              int height) {
    auto* label = new LinkLabel(name, text, this);
    label->setGeometry(ui::twipsRect(left, top, width, height));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QPushButton* GuidePage::addButton(const QString& name, const QString& text, int left, int top, int width,
                                  int height) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(ui::twipsRect(left, top, width, height));
    return button;
}

void setTextColour(QWidget& widget, std::int64_t vbColour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ui::vbColor(vbColour));
    widget.setPalette(palette);
}

void setButtonFace(QPushButton& button, std::int64_t vbColour) {
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, ui::vbColor(vbColour));
    button.setPalette(palette);
    button.setAutoFillBackground(true);
}

}  // namespace guides
