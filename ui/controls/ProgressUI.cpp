/*
 * Implements the progress bar. The stored minimum, maximum and value are normalised only at paint
 * time and then written back. The filled part becomes a "dest" modifier that places the foreground
 * image over that part of the control.
 */
#include "ui/controls/ProgressUI.h"

#include "ui/core/AccessibleEvents.h"
#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"

#include <climits>

namespace sky {

ProgressUI::ProgressUI() {
    textStyle_ = DT_SINGLELINE | DT_CENTER;
    // The preset height is rescaled for the display in ApplyScale.
    presetHeight_ = kHeight;
}

void ProgressUI::SetValue(int value) {
    // An unchanged value neither repaints nor raises the accessibility event.
    if (value == value_) return;
    StoreAndInvalidate(value_, value);
    AccessibleEvents::Raise(EVENT_OBJECT_VALUECHANGE, this);
}

void* ProgressUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : LabelUI::CastTo(kind);
}

void ProgressUI::ApplyScale(const DisplayScale& scale) {
    LabelUI::ApplyScale(scale);
    presetHeight_ = scale.Px(kHeight);
}

void ProgressUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"foreimage") SetForeImage(value);
    else if (n == u"hor") SetHorizontal(AttributeText::ToBool(value));
    else if (n == u"min") SetMin(AttributeText::ToInt(value));
    else if (n == u"max") SetMax(AttributeText::ToInt(value));
    else if (n == u"value") SetValue(AttributeText::ToInt(value));
    else LabelUI::SetAttribute(name, value);
}

ProgressUI::Range ProgressUI::Normalized() const {
    Range r{min_, max_, value_};
    // An empty or inverted range gets one step above min: 5..5 paints as 5..6. A min of INT_MAX is
    // first lowered to INT_MAX - 1.
    if (r.min >= r.max) {
        if (r.min == INT_MAX) r.min = INT_MAX - 1;  // max = min + 1 must stay representable
        r.max = r.min + 1;
    }
    // The value is clamped into the range, so 150 in 0..100 paints as full.
    if (r.value > r.max) r.value = r.max;
    if (r.value < r.min) r.value = r.min;
    return r;
}

int ProgressUI::Range::Part(int length, long long amount) const {
    // A length of 200 and an amount of 30 over 0..100 gives 60.
    return static_cast<int>(length * amount / (static_cast<long long>(max) - min));
}

void ProgressUI::PaintStateImage(HDC dc) {
    Range r = Normalized();
    // The normalised values replace the stored ones, so getters return them after the first paint.
    min_ = r.min;
    max_ = r.max;
    value_ = r.value;
    int w = GetWidth(), h = GetHeight();
    // Horizontal bars fill from the left by value - min. Vertical bars fill from the bottom, with
    // the top at h * (max - value) / range: h 100, value 25 of 0..100 gives a top of 75.
    // Coordinates are relative to the control.
    RECT fill = horizontal_ ? RECT{0, 0, r.Part(w, 0LL + r.value - r.min), h}
                            : RECT{0, r.Part(h, 0LL + r.max - r.value), w, h};
    // Without a fore image nothing is drawn over the track.
    if (foreImage_.IsEmpty()) return;
    foreModifier_ = DestModifier(fill, POINT{0, 0});
    DrawOrDrop(*this, dc, foreImage_, foreModifier_.c_str());
}

}  // namespace sky
