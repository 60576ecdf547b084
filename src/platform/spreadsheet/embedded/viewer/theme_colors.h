#pragma once
// The colours of a workbook's theme, by the index cells use for them (0 light 1, 1 dark 1, 2 light 2,
// 3 dark 2, 4-9 accents, 10-11 links), and the colours a cell's theme-and-tint references come to.

#include <QColor>
#include <array>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::viewer {

class ThemeColors {
  public:
    // The standard office theme.
    ThemeColors();
    // The workbook's own theme part; the standard theme where it has none or the part cannot be read.
    static ThemeColors of(const model::Workbook& workbook);

    QColor resolve(const spreadsheet::Color& color) const;

  private:
    std::array<QRgb, 12> colours_;
};

// Lightens (tint above 0) or darkens (below 0) a colour on its luminance, as the spreadsheet does.
QColor tinted(const QColor& colour, double tint);

}  // namespace embedded::viewer
