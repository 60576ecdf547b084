#pragma once
// Paging a grid by the mouse wheel: while the grid has the keyboard focus, one notch away from the user acts
// as the Page Up key and one notch towards the user as Page Down. Any other wheel movement (two notches
// reported at once, finer steps, a key or mouse button held) passes to the grid unchanged.

#include <QObject>

class QAbstractScrollArea;
class QWheelEvent;

namespace ui {

enum class WheelPage { None, Up, Down };

// What one wheel event asks of the grid.
WheelPage wheelPageOf(const QWheelEvent& event);

// Hooks the grid's wheel events; a second call on a hooked grid changes nothing.
void InstallWheelHook(QAbstractScrollArea& grid);
// Takes the hook away again; nothing happens on a grid that is not hooked.
void RemoveWheelHook(QAbstractScrollArea& grid);
bool isWheelHookInstalled(const QAbstractScrollArea& grid);

// Installs the hook whenever the grid gets the focus and removes it when the grid loses it.
void pageByWheelWhileFocused(QAbstractScrollArea& grid);

}  // namespace ui
