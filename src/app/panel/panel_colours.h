#pragma once
// The main panel's colours as VB colour values (&H00BBGGRR); ui::vbColor() turns them into QColors.

#include <cstdint>

namespace lanhe::panel_colours {

// Background of a lit tab label, period selector, paging label or link box.
inline constexpr std::int64_t HoverColour = 16761024;  // &HFFC0C0
// Background of the selected period selector and of the active tab's label.
inline constexpr std::int64_t SelectedColour = 8438015;  // &H80C0FF
// Background of an unselected period selector; also the light grey of the tab strip's frame.
inline constexpr std::int64_t NormalColour = 14737632;  // &HE0E0E0

inline constexpr std::int64_t Blue = 16711680;       // &HFF0000: tab captions, lit text links
inline constexpr std::int64_t Black = 0;             // text links at rest
inline constexpr std::int64_t LightBlue = 16744576;  // &HFF8080: Label74 at rest
inline constexpr std::int64_t Green = 65280;         // &HFF00: Label60 and Label62 at rest
inline constexpr std::int64_t Orange = 33023;        // &H80FF: Label63 and Label78 at rest, Label40
inline constexpr std::int64_t Red = 255;             // &HFF: the saved notice
// The system colours the panel's design uses.
inline constexpr std::int64_t ButtonFace = 0x8000000F;
inline constexpr std::int64_t WindowText = 0x80000008;
inline constexpr std::int64_t ApplicationWorkspace = 0x8000000C;

}  // namespace lanhe::panel_colours
