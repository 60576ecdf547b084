// Paging a grid by the wheel: one notch with nothing held pages, anything else scrolls as before; the hook
// follows the grid's focus and is never installed twice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include "platform/ui/wheel_paging.h"

namespace ui {
namespace {

QWheelEvent wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButtons buttons = Qt::NoButton) {
    return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), buttons, modifiers,
                       Qt::NoScrollPhase, false);
}

TEST(WheelPagingTest, OnlyOneNotchWithNothingHeldPages) {
    struct Case {
        int delta;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        WheelPage page;
    };
    const Case cases[] = {
        {120, Qt::NoModifier, Qt::NoButton, WheelPage::Up},
        {-120, Qt::NoModifier, Qt::NoButton, WheelPage::Down},
        {240, Qt::NoModifier, Qt::NoButton, WheelPage::None},
        {60, Qt::NoModifier, Qt::NoButton, WheelPage::None},
        {120, Qt::ControlModifier, Qt::NoButton, WheelPage::None},
        {-120, Qt::ShiftModifier, Qt::NoButton, WheelPage::None},
        {120, Qt::NoModifier, Qt::LeftButton, WheelPage::None},
    };
    for (const Case& c : cases) {
        const QWheelEvent event = wheel(c.delta, c.modifiers, c.buttons);
        EXPECT_EQ(wheelPageOf(event), c.page) << c.delta;
    }
}

class WheelGridTest : public ::testing::Test {
  protected:
    WheelGridTest() : model_(200, 3) {
        grid_.setModel(&model_);
        grid_.resize(400, 300);
        grid_.show();
        grid_.setCurrentIndex(model_.index(100, 0));
    }

    int pageBy(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const int before = grid_.currentIndex().row();
        QWheelEvent event = wheel(delta, modifiers);
        QApplication::sendEvent(grid_.viewport(), &event);
        QApplication::processEvents();
        return grid_.currentIndex().row() - before;
    }

    QStandardItemModel model_;
    QTableView grid_;
};

TEST_F(WheelGridTest, ANotchPagesTheHookedGridUpOrDown) {
    EXPECT_EQ(pageBy(-120), 0);  // not hooked: the wheel only scrolls
    InstallWheelHook(grid_);
    InstallWheelHook(grid_);
    EXPECT_EQ(grid_.findChildren<QObject*>(QStringLiteral("WheelToPageKeysProc"), Qt::FindDirectChildrenOnly)
                  .size(),
              1);
    const int down = pageBy(-120);
    EXPECT_GT(down, 1);
    EXPECT_EQ(pageBy(120), -down);
    EXPECT_EQ(pageBy(-120, Qt::ControlModifier), 0);
    EXPECT_EQ(pageBy(-240), 0);
    RemoveWheelHook(grid_);
    EXPECT_FALSE(isWheelHookInstalled(grid_));
    EXPECT_EQ(pageBy(-120), 0);
    RemoveWheelHook(grid_);
}

TEST_F(WheelGridTest, TheHookFollowsTheFocusAndIsInstalledOnce) {
    pageByWheelWhileFocused(grid_);
    EXPECT_FALSE(isWheelHookInstalled(grid_));
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&grid_, &in);
    QApplication::sendEvent(&grid_, &in);
    EXPECT_TRUE(isWheelHookInstalled(grid_));
    EXPECT_GT(pageBy(-120), 1);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&grid_, &out);
    EXPECT_FALSE(isWheelHookInstalled(grid_));
    EXPECT_EQ(pageBy(-120), 0);
}

}  // namespace
}  // namespace ui
