/*
 * Converts layout lengths between 96 DPI and the dialog's DPI, using one rounding rule in both
 * directions.
 */
#include "ui/core/DisplayScale.h"

namespace sky {

namespace {

// value * num / den, rounded half away from zero; 64-bit so no layout number can overflow.
int MulDivRounded(int value, int num, int den) {
    long long product = static_cast<long long>(value) * num;
    long long half = den / 2;
    // Rounds the magnitude, then restores the sign. At 120 DPI, 3 becomes (360 + 48) / 96 = 4 and
    // -3 becomes -4, so negations stay paired.
    long long result = product >= 0 ? (product + half) / den : -((-product + half) / den);
    return static_cast<int>(result);
}

}  // namespace

DisplayScale::DisplayScale(int dpi)
    : dpi_(dpi < kMinDpi ? kMinDpi : dpi > kMaxDpi ? kMaxDpi : dpi) {}

int DisplayScale::Px(int value) const {
    // At 96 DPI values pass through without arithmetic.
    if (IsIdentity()) return value;
    return MulDivRounded(value, dpi_, kBaseDpi);
}

IntRect DisplayScale::Px(const IntRect& rect) const {
    IntRect out;
    out.left = Px(rect.left);
    out.top = Px(rect.top);
    out.right = Px(rect.right);
    out.bottom = Px(rect.bottom);
    return out;
}

int DisplayScale::Unscale(int value) const {
    if (IsIdentity()) return value;
    // This divides by dpi_, which the constructor clamps to at least 96, so the divisor is never
    // zero.
    return MulDivRounded(value, kBaseDpi, dpi_);
}

}  // namespace sky
