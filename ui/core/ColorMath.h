#pragma once
// Colour arithmetic on 0xAARRGGBB values.
#include <cstdint>

namespace sky {

class ColorMath {
public:
    // Rotates the hue by (hue - 180) degrees and scales saturation and lightness by the given
    // percentages; 180, 100, 100 returns the colour unchanged. Alpha is kept.
    static uint32_t AdjustHsl(uint32_t argb, short hue, short saturation, short lightness);
    // The platform's COLORREF: red in the low byte, alpha dropped.
    static uint32_t ToColorRef(uint32_t argb) {
        return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
    }
    static uint8_t Alpha(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }
};

}  // namespace sky
