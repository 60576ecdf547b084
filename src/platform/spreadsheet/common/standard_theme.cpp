#include "platform/spreadsheet/common/standard_theme.h"

#include <algorithm>
#include <cmath>

namespace spreadsheet {
namespace {

double hueToChannel(double p, double q, double hue) {
    if (hue < 0)
        hue += 1;
    if (hue > 1)
        hue -= 1;
    if (hue < 1.0 / 6)
        return p + (q - p) * 6 * hue;
    if (hue < 0.5)
        return q;
    if (hue < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - hue) * 6;
    return p;
}

}  // namespace

std::uint32_t tintedRgb(std::uint32_t rgb, double tint) {
    const double red = ((rgb >> 16) & 0xFF) / 255.0;
    const double green = ((rgb >> 8) & 0xFF) / 255.0;
    const double blue = (rgb & 0xFF) / 255.0;
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    const double lightness = (high + low) / 2;
    double hue = 0;
    double saturation = 0;
    if (high > low) {
        const double spread = high - low;
        saturation = lightness > 0.5 ? spread / (2 - high - low) : spread / (high + low);
        if (high == red)
            hue = (green - blue) / spread + (green < blue ? 6 : 0);
        else if (high == green)
            hue = (blue - red) / spread + 2;
        else
            hue = (red - green) / spread + 4;
        hue /= 6;
    }
    const double t = std::clamp(tint, -1.0, 1.0);
    const double changed = std::clamp(t < 0 ? lightness * (1 + t) : lightness * (1 - t) + t, 0.0, 1.0);
    double channels[3] = {changed, changed, changed};
    if (saturation > 0) {
        const double q =
            changed < 0.5 ? changed * (1 + saturation) : changed + saturation - changed * saturation;
        const double p = 2 * changed - q;
        channels[0] = hueToChannel(p, q, hue + 1.0 / 3);
        channels[1] = hueToChannel(p, q, hue);
        channels[2] = hueToChannel(p, q, hue - 1.0 / 3);
    }
    std::uint32_t result = 0;
    for (const double channel : channels)
        result = (result << 8) | static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
    return result;
}

}  // namespace spreadsheet
