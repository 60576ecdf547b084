#include "platform/ui/wheel_paging.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

namespace ui {
namespace {

constexpr int kOneNotch = 120;
const char* const kHookName = "WheelToPageKeysProc";

// Sits on the grid's viewport, where the wheel events arrive, and queues the page key to the grid.
class WheelToPageKeysProc final : public QObject {
  public:
    WheelToPageKeysProc(QAbstractScrollArea& grid) : QObject(&grid), grid_(&grid) {
        setObjectName(QLatin1String(kHookName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || grid_ == nullptr)
            return QObject::eventFilter(watched, event);
        const WheelPage page = wheelPageOf(*static_cast<QWheelEvent*>(event));
        if (page == WheelPage::None)
            return false;
        const int key = page == WheelPage::Up ? Qt::Key_PageUp : Qt::Key_PageDown;
        QCoreApplication::postEvent(grid_, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(grid_, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        // The notch is a page now; letting the grid scroll by it as well would move it further.
        return true;
    }

  private:
    QPointer<QAbstractScrollArea> grid_;
};

WheelToPageKeysProc* hookOf(const QAbstractScrollArea& grid) {
    return grid.findChild<WheelToPageKeysProc*>(QLatin1String(kHookName), Qt::FindDirectChildrenOnly);
}

// Watches the grid's focus.
class FocusWatcher final : public QObject {
  public:
    explicit FocusWatcher(QAbstractScrollArea& grid) : QObject(&grid), grid_(grid) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            InstallWheelHook(grid_);
        else if (event->type() == QEvent::FocusOut)
            RemoveWheelHook(grid_);
        return QObject::eventFilter(watched, event);
    }

  private:
    QAbstractScrollArea& grid_;
};

}  // namespace

WheelPage wheelPageOf(const QWheelEvent& event) {
    if (event.modifiers() != Qt::NoModifier || event.buttons() != Qt::NoButton || event.angleDelta().x() != 0)
        return WheelPage::None;
    if (event.angleDelta().y() == kOneNotch)
        return WheelPage::Up;
    if (event.angleDelta().y() == -kOneNotch)
        return WheelPage::Down;
    return WheelPage::None;
}

void InstallWheelHook(QAbstractScrollArea& grid) {
    if (hookOf(grid) != nullptr)
        return;
    auto* hook = new WheelToPageKeysProc(grid);
    grid.viewport()->installEventFilter(hook);
}

void RemoveWheelHook(QAbstractScrollArea& grid) {
    if (WheelToPageKeysProc* hook = hookOf(grid)) {
        grid.viewport()->removeEventFilter(hook);
        delete hook;
    }
}

bool isWheelHookInstalled(const QAbstractScrollArea& grid) {
    return hookOf(grid) != nullptr;
}

void pageByWheelWhileFocused(QAbstractScrollArea& grid) {
    grid.installEventFilter(new FocusWatcher(grid));
    if (grid.hasFocus())
        InstallWheelHook(grid);
}

}  // namespace ui
