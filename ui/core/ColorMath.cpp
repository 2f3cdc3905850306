/*
 * Converts an ARGB colour to hue, saturation and lightness, adjusts the three, and converts back.
 * The alpha byte is copied across unchanged.
 */
#include "ui/core/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace sky {

uint32_t ColorMath::AdjustHsl(uint32_t argb, short hue, short saturation, short lightness) {
    // The neutral settings return the input bit for bit, so no rounding from the round trip creeps
    // in.
    if (hue == 180 && saturation == 100 && lightness == 100) return argb;
    double r = ((argb >> 16) & 0xFF) / 255.0, g = ((argb >> 8) & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double l = (mx + mn) / 2, h = 0, s = 0;
    if (mx != mn) {
        double d = mx - mn;
        // Saturation is the chroma over the usable lightness range. Pure red (r=1, g=b=0) gives
        // l=0.5 and s=1.
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h *= 60;
    }
    // The hue is shifted by hue - 180 degrees: a setting of 210 turns red (0) into 30.
    h = std::fmod(h + (hue - 180) + 360.0, 360.0);
    s = std::clamp(s * saturation / 100.0, 0.0, 1.0);
    l = std::clamp(l * lightness / 100.0, 0.0, 1.0);
    auto channel = [&](double t) {
        double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        t = std::fmod(t + 360.0, 360.0);
        if (t < 60) return p + (q - p) * t / 60;
        if (t < 180) return q;
        if (t < 240) return p + (q - p) * (240 - t) / 60;
        return p;
    };
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // Red is sampled 120 degrees ahead of the hue and blue 120 degrees behind. For pure red (h=0,
    // q=1, p=0), red is channel(120)=1, green is channel(0)=0, and blue is channel(240)=0.
    return (argb & 0xFF000000u) | (byte(channel(h + 120)) << 16) | (byte(channel(h)) << 8) | byte(channel(h - 120));
}

}  // namespace sky
