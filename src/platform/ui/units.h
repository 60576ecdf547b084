#pragma once
// Conversions from the units the window layouts are given in: twips for geometry and VB colour values
// (&HBBGGRR, or &H80000000 + n for a system colour).

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace ui {

// Twips to device-independent pixels (1440 twips an inch, 96 pixels an inch: 15 twips a pixel).
int twips(double value);
QPoint twips(double left, double top);
QSize twipsSize(double width, double height);
QRect twipsRect(double left, double top, double width, double height);
// Pixels back to twips (window positions are stored in twips).
int toTwips(int pixels);

// A VB colour value to a QColor. System colours map to the palette role that plays the same part.
QColor vbColor(std::int64_t value);

}  // namespace ui
