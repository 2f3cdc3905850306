/*
 * Converts between slider values and the thumb's pixel position in both directions, and drives the
 * value from mouse and wheel input. ThumbRect places the thumb from the normalized range, and
 * ValueAt inverts that for a pointer position. HandleEvent sets value_ through ValueAt on captured
 * moves and on release, and sends "valuechanged". sliderState_ holds the hot and captured bits.
 * PaintStateImage uses them to pick the thumb image, which it draws after the progress images at a
 * "dest" built from ThumbRect.
 */
#include "ui/controls/SliderUI.h"

#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"
#include "ui/core/WindowManager.h"

namespace sky {

void* SliderUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ProgressUI::CastTo(kind);
}

void SliderUI::SetEnabled(bool enabled) {
    ProgressUI::SetEnabled(enabled);
    // Clearing the state drops both hot and captured, so a disabled slider neither shows a hot
    // thumb nor keeps following mouse moves.
    if (!enabled_) sliderState_ = 0;
}

RECT SliderUI::ThumbRect() const {
    // Normalized: the thumb may be asked for before the first paint has repaired the range.
    Range r = Normalized();
    // The sum starts as long long, so value minus min cannot overflow for ranges near the int
    // limits.
    long long amount = 0LL + r.value - r.min;
    if (horizontal_) {
        // The thumb's left edge travels over the width less the thumb width, so at max the thumb
        // ends flush with the right edge.
        int left = bounds_.left + r.Part(GetWidth() - thumbSize_.cx, amount);
        int top = (bounds_.top + bounds_.bottom - thumbSize_.cy) / 2;
        return RECT{left, top, left + thumbSize_.cx, top + thumbSize_.cy};
    }
    int left = (bounds_.left + bounds_.right - thumbSize_.cx) / 2;
    // The vertical slider runs bottom to top: min puts the thumb at the bottom.
    int bottom = bounds_.bottom - r.Part(GetHeight() - thumbSize_.cy, amount);
    return RECT{left, bottom - thumbSize_.cy, left + thumbSize_.cx, bottom};
}

// Inverse of ThumbRect: the thumb centre travels from left + half to right - half. Example: left
// 0, width 110, thumb 10, range 0..100. Then x up to 5 gives 0, x 55 gives (55-5)*100/100 = 50,
// and x 105 or more gives 100.
int SliderUI::ValueAt(POINT point) const {
    Range r = Normalized();
    long long span = 0LL + r.max - r.min;
    if (horizontal_) {
        int half = thumbSize_.cx / 2;
        if (point.x >= bounds_.right - half) return r.max;
        if (point.x > bounds_.left + half)
            return static_cast<int>(r.min + (0LL + point.x - half - bounds_.left) * span / (GetWidth() - thumbSize_.cx));
        return r.min;
    }
    int half = thumbSize_.cy / 2;
    // Flipped for the vertical slider: near the bottom gives min and near the top gives max.
    if (point.y >= bounds_.bottom - half) return r.min;
    if (point.y > bounds_.top + half)
        return static_cast<int>(r.min + span * (0LL + bounds_.bottom - half - point.y) / (GetHeight() - thumbSize_.cy));
    return r.max;
}

void SliderUI::HandleEvent(ControlEvent& event) {
    if (ForwardIfMouseDisabled(event)) return;
    switch (event.type) {
        case kEventButtonDown:
        case kEventDblClick:
            if (enabled_) {
                RECT thumb = ThumbRect();
                // Only a press on the thumb captures; a press on the track changes nothing until
                // the release.
                if (PtInRect(&thumb, event.mouse)) sliderState_ |= kCaptured;
            }
            return;
        case kEventButtonUp:
            // A disabled slider keeps its value.
            if (!enabled_) return;
            sliderState_ &= ~kCaptured;
            // The release takes the value at the pointer whether or not the thumb was captured, so
            // a click on the track jumps there.
            value_ = ValueAt(event.mouse);
            if (manager_) manager_->SendNotification(this, u"valuechanged");
            Invalidate();
            return;
        case kEventCaptureLost:
            // A thumb drag ends where it got to; a press on the track does not jump there.
            if (!(sliderState_ & kCaptured)) return;
            sliderState_ &= ~kCaptured;
            if (manager_) manager_->SendNotification(this, u"valuechanged");
            Invalidate();
            return;
        case kEventMouseMove:
            if (sliderState_ & kCaptured) {
                // Each captured move recomputes the value; the notification waits for the release
                // or the capture loss.
                value_ = ValueAt(event.mouse);
                Invalidate();
            }
            return;
        case kEventScrollWheel:
            if (!enabled_) return;
            // Low word 0: turned away from the user. The next paint brings the value into range.
            value_ += LOWORD(event.wParam) == 0 ? step_ : -step_;
            Invalidate();
            if (manager_) manager_->SendNotification(this, u"valuechanged");
            return;
        case kEventMouseEnter:
        case kEventMouseLeave:
            if (enabled_) {
                if (event.type == kEventMouseEnter) sliderState_ |= kHot;
                else sliderState_ &= ~kHot;
                Invalidate();
            }
            return;
        case kEventContextMenu:
            return;
        default:
            ControlUI::HandleEvent(event);
    }
}

void SliderUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"thumbimage") {
        StoreAndInvalidate(thumbImage_, UIString(value));
    } else if (n == u"thumbhotimage") {
        StoreAndInvalidate(thumbHotImage_, UIString(value));
    } else if (n == u"thumbpushedimage") {
        StoreAndInvalidate(thumbPushedImage_, UIString(value));
    } else if (n == u"thumbsize") {
        // Two numbers, width then height.
        int v[2];
        AttributeText::ParseNumbers(value, v, 2);
        SetThumbSize(SIZE{v[0], v[1]});
    } else if (n == u"step") {
        SetStep(AttributeText::ToInt(value));
    } else {
        ProgressUI::SetAttribute(name, value);
    }
}

void SliderUI::PaintStateImage(HDC dc) {
    ProgressUI::PaintStateImage(dc);
    thumbModifier_ = DestModifier(ThumbRect(), POINT{bounds_.left, bounds_.top});
    // Captured wins over hot. With neither bit set, or when that state's image is empty or fails
    // to draw, the normal thumb image is drawn.
    UIString* state = (sliderState_ & kCaptured) ? &thumbPushedImage_ : (sliderState_ & kHot) ? &thumbHotImage_ : nullptr;
    if (state && DrawOrDrop(*this, dc, *state, thumbModifier_.c_str())) return;
    DrawOrDrop(*this, dc, thumbImage_, thumbModifier_.c_str());
}

}  // namespace sky
