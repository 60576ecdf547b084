#include "platform/ui/units.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

namespace ui {

int twips(double value) {
    return static_cast<int>(std::lround(value / 15.0));
}
QPoint twips(double left, double top) {
    return {twips(left), twips(top)};
}
QSize twipsSize(double width, double height) {
    return {twips(width), twips(height)};
}
QRect twipsRect(double left, double top, double width, double height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}
int toTwips(int pixels) {
    return pixels * 15;
}

namespace {

QColor systemColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
        case 0x05:  // window background
            return palette.color(QPalette::Base);
        case 0x08:  // window text
        case 0x12:  // button text
            return palette.color(QPalette::Text);
        case 0x0D:  // highlight
            return palette.color(QPalette::Highlight);
        case 0x0E:  // highlight text
            return palette.color(QPalette::HighlightedText);
        case 0x11:  // grey text
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x0F:  // button face
        default:
            return palette.color(QPalette::Button);
    }
}

}  // namespace

QColor vbColor(std::int64_t value) {
    if (value < 0 || (value & 0x80000000LL))
        return systemColor(static_cast<int>(value & 0xFF));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace ui
