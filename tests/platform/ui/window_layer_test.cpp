#include "platform/ui/window_layer.h"

#include <gtest/gtest.h>
#include <QWidget>

namespace {

TEST(SetFormTopmost, OnlyMinusOneMeansOnTop) {
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    const QRect before = window.geometry();

    ui::SetFormTopmost(&window, -1);
    EXPECT_TRUE(ui::isTopmost(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);

    ui::SetFormTopmost(&window, 1);  // VB True is -1; 1 is "not on top"
    EXPECT_FALSE(ui::isTopmost(&window));
    EXPECT_EQ(window.geometry(), before);

    ui::SetFormTopmost(&window, -1);
    ui::SetFormTopmost(&window, 0);
    EXPECT_FALSE(ui::isTopmost(&window));
    ui::SetFormTopmost(nullptr, -1);  // ignored
}

TEST(SetFormTopmost, SuspensionPutsTheLayerBack) {
    QWidget panel;
    ui::SetFormTopmost(&panel, -1);
    {
        ui::TopmostSuspended suspended(&panel);
        EXPECT_FALSE(ui::isTopmost(&panel));
    }
    EXPECT_TRUE(ui::isTopmost(&panel));

    QWidget plain;
    { ui::TopmostSuspended suspended(&plain); }
    EXPECT_FALSE(ui::isTopmost(&plain));  // a window that was not on top stays off
}

TEST(WindowShapes, MasksFollowTheShape) {
    QWidget window;
    window.resize(100, 60);
    ui::applyEllipticShape(&window);
    EXPECT_TRUE(window.mask().contains(QPoint(50, 30)));
    EXPECT_FALSE(window.mask().contains(QPoint(1, 1)));

    ui::applyRoundedShape(&window, 20, 20);
    EXPECT_TRUE(window.mask().contains(QPoint(50, 30)));
    EXPECT_TRUE(window.mask().contains(QPoint(50, 1)));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
}

}  // namespace
