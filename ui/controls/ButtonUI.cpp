/*
 * Drives a label through press, hover and focus states kept as bits in buttonState_. HandleEvent
 * sets kHot, kPushed and kCaptured from mouse events, PaintStateImage adds kFocused and kDisabled,
 * and painting picks the image and the text colour from those bits. A click reaches the window
 * manager as a "click" notification only through Trigger, which both Space or Enter and a release
 * over the button call. Events the button does not consume fall through to LabelUI.
 */
#include "ui/controls/ButtonUI.h"

#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"
#include "ui/core/WindowManager.h"

namespace sky {

ButtonUI::ButtonUI() { textStyle_ = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

void* ButtonUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : LabelUI::CastTo(kind);
}

UINT ButtonUI::GetInputFlags() const {
    // A disabled button loses the cursor flag but stays a tab stop whenever keyboardEnabled_ is
    // set.
    return (enabled_ ? kInputSetCursor : kInputNone) | (keyboardEnabled_ ? kInputTabStop : kInputNone);
}

bool ButtonUI::Trigger() {
    // Hidden or disabled buttons refuse; with no manager attached the result is still true, though
    // no notification goes out.
    if (!IsVisible() || !IsEnabled()) return false;
    if (manager_) manager_->SendNotification(this, u"click");
    return true;
}

void ButtonUI::SetEnabled(bool enabled) {
    LabelUI::SetEnabled(enabled);
    // Clearing every bit, kCaptured included, means a release that comes after disabling cannot
    // click.
    if (!enabled_) buttonState_ = 0;
}

void ButtonUI::HandleEvent(ControlEvent& event) {
    if (ForwardIfMouseDisabled(event)) return;
    switch (event.type) {
        case kEventSetFocus:
        case kEventKillFocus:
            Invalidate();
            break;
        case kEventKeyDown:
            // Space or Enter clicks at once on key down, without any pressed look; other keys go
            // on to LabelUI.
            if (keyboardEnabled_ && (event.key == VK_SPACE || event.key == VK_RETURN)) {
                Trigger();
                return;
            }
            break;
        case kEventMouseMove:
            // Pressed only while the captured pointer is over the button: dragging out and back
            // decides whether the release clicks.
            if (Has(kCaptured)) {
                SetBits(kPushed, PtInRect(&bounds_, event.mouse) != FALSE);
                Invalidate();
            }
            // Moves are consumed even without capture, so LabelUI never sees them.
            return;
        case kEventMouseLeave:
        case kEventMouseEnter:
            if (!enabled_) break;
            SetBits(kHot, event.type == kEventMouseEnter);
            Invalidate();
            return;
        case kEventButtonDown:
        case kEventDblClick:
            // A double click presses like a first click; a press outside the bounds is passed on.
            if (!enabled_ || !PtInRect(&bounds_, event.mouse)) break;
            SetBits(kPushed | kCaptured, true);
            Invalidate();
            return;
        case kEventButtonUp:
            if (!Has(kCaptured)) break;
            // Example: press inside, drag out (the move clears kPushed), release outside: the
            // release is outside the bounds, so there is no Trigger and only the bits are cleared.
            if (PtInRect(&bounds_, event.mouse)) Trigger();
            SetBits(kPushed | kCaptured, false);
            Invalidate();
            return;
        case kEventCaptureLost:
            // Never a click: the window closed or lost the mouse before the release.
            SetBits(kPushed | kCaptured, false);
            Invalidate();
            return;
        case kEventContextMenu:
            if (!menuEnabled_) break;
            if (manager_) manager_->SendNotification(this, u"menu", event.wParam, event.lParam);
            return;
        default:
            break;
    }
    // Whatever the button does not take: focus flags, the cursor, timers, the parent.
    LabelUI::HandleEvent(event);
}

void ButtonUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"normalimage") SetNormalImage(value);
    else if (n == u"hotimage") SetHotImage(value);
    else if (n == u"pushedimage") SetPushedImage(value);
    else if (n == u"focusedimage") SetFocusedImage(value);
    else if (n == u"disabledimage") SetDisabledImage(value);
    else if (n == u"hottextcolor") SetHotTextColor(AttributeText::ParseColor(value, false));
    else if (n == u"pushedtextcolor") SetPushedTextColor(AttributeText::ParseColor(value, false));
    else if (n == u"focusedtextcolor") SetFocusedTextColor(AttributeText::ParseColor(value, false));
    else LabelUI::SetAttribute(name, value);
}

SIZE ButtonUI::MeasureSize(SIZE) { return MeasureLine(8); }

void ButtonUI::PaintStateImage(HDC dc) {
    SetBits(kFocused, focused_);
    SetBits(kDisabled, !enabled_);
    UIString* state = Has(kDisabled) ? &disabledImage_
                      : Has(kPushed) ? &pushedImage_
                      : Has(kHot)    ? &hotImage_
                      : Has(kFocused) ? &focusedImage_
                                      : nullptr;
    // A state image that DrawOrDrop does not draw falls back to the normal image.
    if (state && DrawOrDrop(*this, dc, *state)) return;
    DrawOrDrop(*this, dc, normalImage_);
}

DWORD ButtonUI::StateTextColor() {
    DefaultTextColors();
    // A colour of 0 counts as unset, so the order pushed, then hot, then focused applies only
    // among colours that are set.
    if (Has(kPushed) && pushedTextColor_ != 0) return pushedTextColor_;
    if (Has(kHot) && hotTextColor_ != 0) return hotTextColor_;
    if (Has(kFocused) && focusedTextColor_ != 0) return focusedTextColor_;
    return enabled_ ? textColor_ : disabledTextColor_;
}

void ButtonUI::PaintText(HDC dc) {
    DWORD color = StateTextColor();
    if (text_.IsEmpty()) return;
    DrawLabelText(dc, color, textStyle_);
}

}  // namespace sky
