#pragma once
// How a cell of one style is drawn: font, text colour, fill, alignment and border lines, resolved once per
// style of the workbook from the formats the engine reads, so that painting a screen of cells looks nothing
// up in the style sheet.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/model/styles.h"
#include "platform/spreadsheet/embedded/viewer/theme_colors.h"

namespace embedded::viewer {

struct BorderLine {
    int width = 0;  // pixels; 0 draws no line
    QColor colour = Qt::black;
};

struct CellLook {
    QFont font;
    QColor textColour = Qt::black;
    // Qt::NoBrush when the cell has no fill; a hatch draws its lines over patternBackground.
    QBrush fill;
    QColor patternBackground;
    spreadsheet::HorizontalAlignment horizontal = spreadsheet::HorizontalAlignment::General;
    spreadsheet::VerticalAlignment vertical = spreadsheet::VerticalAlignment::Bottom;
    int indent = 0;  // indent steps
    bool wrapText = false;
    std::array<BorderLine, 4> borders;  // by spreadsheet::BorderEdge
};

CellLook lookOf(const spreadsheet::CellFormat& format, const ThemeColors& theme);

// The font of the workbook's normal style, which column widths are counted in.
QFont defaultFont(model::Styles& styles);

// The look of every style index met so far. `resolve` is asked once per style, with a cell that shows it.
class CellLookCache {
  public:
    explicit CellLookCache(ThemeColors theme) : theme_(theme) {}

    template <typename Resolve>
    const CellLook& look(std::uint32_t style, Resolve&& resolve) {
        if (style >= looks_.size())
            looks_.resize(style + 1);
        if (!looks_[style].known) {
            looks_[style].look = lookOf(resolve(), theme_);
            looks_[style].known = true;
        }
        return looks_[style].look;
    }
    const ThemeColors& theme() const { return theme_; }
    void clear(ThemeColors theme) {
        looks_.clear();
        theme_ = theme;
    }

  private:
    struct Entry {
        bool known = false;
        CellLook look;
    };
    ThemeColors theme_;
    std::vector<Entry> looks_;
};

// Device-independent pixels of a length in points (96 pixels an inch).
inline int pointsToPixels(double points) {
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

}  // namespace embedded::viewer
