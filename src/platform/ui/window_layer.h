#pragma once
// Keeping a window above all others, and the window shapes the small floating windows use.

#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace ui {

// Puts the window on the topmost layer when onTop is exactly -1 (the VB True); any other value takes it off.
// The window keeps its place and size. A null window is ignored.
void SetFormTopmost(QWidget* window, std::int16_t onTop);
bool isTopmost(const QWidget* window);

// Takes a window off the topmost layer while a dialog is open and puts it back however the dialog ends.
class TopmostSuspended {
  public:
    explicit TopmostSuspended(QWidget* window);
    ~TopmostSuspended();
    TopmostSuspended(const TopmostSuspended&) = delete;
    TopmostSuspended& operator=(const TopmostSuspended&) = delete;

  private:
    QPointer<QWidget> window_;
    bool wasTopmost_;
};

// Clips the window to the ellipse inscribed in its rectangle.
void applyEllipticShape(QWidget* window);
// Clips the window to a rectangle with rounded corners: each corner is a quarter of a cornerWidth by
// cornerHeight ellipse.
void applyRoundedShape(QWidget* window, int cornerWidth, int cornerHeight);

}  // namespace ui
