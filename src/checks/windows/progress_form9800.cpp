/*
 * Centres a one-label dialog on the primary screen at construction; after that each showStep call
 * replaces the text and forces a paint.
 */
#include "checks/windows/progress_form9800.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/ui/units.h"

namespace checks {

Form9800::Form9800(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form9800"));
    setWindowTitle(QStringLiteral("  数据检查进度提示："));
    setFixedSize(ui::twipsSize(7305, 1080));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(600, 460, 5895, 255));
    // Half the window's own size is subtracted, so setFixedSize has to come first. Without a
    // screen the window system chooses the place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form9800::showStep(const QString& text) {
    Label1->setText(text);
    if (!isVisible())
        show();
    repaint();
}

}  // namespace checks
