/*
 * Creates Qt widgets from coordinates in twips, colours them through their palettes and reports
 * pointer movement to callbacks. Each make function constructs its widget with the given parent,
 * which then owns and deletes it, and sends it through place for its name and position.
 * PointerEffects works apart from these: it filters the events of one window and of the widgets
 * added with watch.
 */
#include "accountset/windows/form_controls.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accountset/windows/link_label.h"
#include "platform/ui/units.h"

namespace accountset {
namespace {

// Returning the concrete type lets callers go on with setWordWrap or setFrameShape without a cast.
// The position is relative to the control's parent, so a control inside a frame counts from the
// frame's corner.
template <typename Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(ui::twipsRect(left, top, width, height));
    return control;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                  int height) {
    auto* label = place(new QLabel(caption, parent), name, left, top, width, height);
    label->setWordWrap(true);
    return label;
}

LinkLabel* makeLinkLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                         int width, int height) {
    auto* label = place(new LinkLabel(caption, parent), name, left, top, width, height);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height) {
    return place(new QPushButton(caption, parent), name, left, top, width, height);
}

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int left, int top,
                         int width, int height) {
    return place(new QRadioButton(caption, parent), name, left, top, width, height);
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height) {
    return place(new QCheckBox(caption, parent), name, left, top, width, height);
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height) {
    return place(new QGroupBox(caption, parent), name, left, top, width, height);
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return place(new QLineEdit(parent), name, left, top, width, height);
}

QFrame* makeLine(QWidget* parent, const char* name, int left, int top, int width, std::int64_t colour) {
    // The height is fixed at 15 twips: with 1440 twips to the inch, that is one pixel at 96 dots
    // per inch.
    auto* line = place(new QFrame(parent), name, left, top, width, 15);
    line->setFrameShape(QFrame::HLine);
    // A plain frame is drawn in the palette's WindowText colour, which is why the colour is set
    // through that role below.
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, ui::vbColor(colour));
    line->setPalette(palette);
    return line;
}

// Labels draw their text with WindowText and push buttons with ButtonText; setting both lets one
// function serve either kind.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// The same pairing for backgrounds: Button for push buttons, Window for general widgets. Working
// on a copy of the palette leaves the other roles as they were.
void setBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// The window is also the QObject parent, so this filter lives as long as the window and needs no
// other owner.
PointerEffects::PointerEffects(QWidget* window, std::function<void()> onBackground)
    : QObject(window), window_(window), onBackground_(std::move(onBackground)) {
    // Without tracking, Qt sends MouseMove only while a button is held down, and onBackground
    // would not run on plain hovering.
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
}

// Watching a widget twice adds two entries, and both callbacks run on each entry of the pointer.
void PointerEffects::watch(QWidget* widget, std::function<void()> onEnter) {
    widget->installEventFilter(this);
    watched_.append({widget, std::move(onEnter)});
}

bool PointerEffects::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::MouseMove) {
        if (onBackground_)
            onBackground_();
    } else if (event->type() == QEvent::Enter) {
        for (const auto& [widget, onEnter] : watched_) {
            if (widget == watched && onEnter)
                onEnter();
        }
    }
    // The base version returns false, so the event still reaches its widget; this filter only
    // observes.
    return QObject::eventFilter(watched, event);
}

}  // namespace accountset
