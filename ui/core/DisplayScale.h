#pragma once
// The scale of one dialog: the display's DPI over the 96 the layouts are written for. Every
// layout number goes through Px() once, so one rounding rule holds everywhere and 96 DPI leaves
// every number as it is.
#include "ui/core/ImageSpec.h"

namespace sky {

class DisplayScale {
public:
    static constexpr int kBaseDpi = 96;
    // DPI values outside this range are taken as the nearest end: a broken setting must not make
    // a dialog of no size or one larger than any screen.
    static constexpr int kMinDpi = 96;
    static constexpr int kMaxDpi = 480;

    constexpr DisplayScale() = default;
    explicit DisplayScale(int dpi);

    int Dpi() const { return dpi_; }
    bool IsIdentity() const { return dpi_ == kBaseDpi; }
    // The scale in percent, rounded to the nearest whole percent (125 at 120 DPI).
    int Percent() const { return (dpi_ * 100 + kBaseDpi / 2) / kBaseDpi; }

    // A length of the 96-DPI layout at this scale, rounded half away from zero, so a layout
    // value and its negation stay negations of each other.
    int Px(int value) const;
    IntRect Px(const IntRect& rect) const;
    // The inverse, for a length measured on screen that a 96-DPI rule must see (rounded the same
    // way).
    int Unscale(int value) const;

    bool operator==(const DisplayScale& other) const { return dpi_ == other.dpi_; }
    bool operator!=(const DisplayScale& other) const { return dpi_ != other.dpi_; }

private:
    int dpi_ = kBaseDpi;
};

}  // namespace sky
