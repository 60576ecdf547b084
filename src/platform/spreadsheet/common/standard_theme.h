#pragma once
// The colours of the spreadsheet's standard theme and its tint-and-shade, for a backend that has no theme of
// the workbook to hand (the office keeps colours as RGB) and for the viewer where a workbook lacks its own.

#include <array>
#include <cstdint>

namespace spreadsheet {

// By the index cells use for them, which puts light before dark: light 1, dark 1, light 2, dark 2, accents
// 1-6, hyperlink, followed hyperlink.
inline constexpr std::array<std::uint32_t, 12> kStandardThemeColors = {
    0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31,
    0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};

// Lightens (tint above 0) or darkens (below 0) a 0xRRGGBB colour on its HSL lightness, as the spreadsheet's
// tint-and-shade does: a tint of 0.4 is "lighter 40%".
std::uint32_t tintedRgb(std::uint32_t rgb, double tint);

}  // namespace spreadsheet
