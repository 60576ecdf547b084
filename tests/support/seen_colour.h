#pragma once
// The colour a person sees in a cell, named where it has a plain name, for tests that read formats back
// from a saved file. Theme colours show as the standard theme has them (the program's workbooks carry no
// theme of their own), tinted as the spreadsheet tints them.

#include <QString>
#include <optional>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/common/standard_theme.h"

namespace lanhe::testing {

inline std::uint32_t seenRgb(const spreadsheet::Color& colour) {
    std::uint32_t rgb = 0;
    if (colour.rgb)
        rgb = *colour.rgb;
    else if (colour.theme && *colour.theme >= 0 && *colour.theme < 12)
        rgb = spreadsheet::kStandardThemeColors[static_cast<std::size_t>(*colour.theme)];
    return colour.tint == 0 ? rgb : spreadsheet::tintedRgb(rgb, colour.tint);
}

inline QString colourName(std::uint32_t rgb) {
    switch (rgb) {
        case 0xFFFFFF:
            return QStringLiteral("white");
        case 0x000000:
            return QStringLiteral("black");
        default:
            return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
    }
}

// A cell without a fill shows the white of the sheet.
inline QString seenFill(const spreadsheet::CellFormat& format) {
    if (format.fillPattern == QLatin1String("none") || !format.fillColor)
        return QStringLiteral("white");
    return colourName(seenRgb(*format.fillColor));
}

// A font without a colour of its own shows black.
inline QString seenFontColour(const spreadsheet::CellFormat& format) {
    return format.fontColor ? colourName(seenRgb(*format.fontColor)) : QStringLiteral("black");
}

}  // namespace lanhe::testing
