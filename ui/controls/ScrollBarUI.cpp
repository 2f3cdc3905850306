/*
 * Implements a scroll bar with two optional buttons, a track and a thumb. SetBounds derives every
 * part's rectangle from the bounds, range and position, and the range, position and button setters
 * call it again. A bar with an owner container forwards line, page and drag scrolling to that
 * owner. A bar without one moves its own position and sends "scroll". A press starts a repeat
 * timer: each tick applies the offset that mouse moves computed for a thumb drag, and held buttons
 * or track presses repeat after a delay.
 */
#include "ui/controls/ScrollBarUI.h"

#include "ui/controls/ContainerUI.h"
#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"
#include "ui/core/SkinRenderer.h"
#include "ui/core/WindowManager.h"

#include <algorithm>

namespace sky {

namespace {
// Drawn around a button or the thumb that has no image, so the bar stays usable without a skin.
constexpr DWORD kOutlineColor = 0x0085E4FF;
constexpr int kOutlineWidth = 2;

// thumbRect_ is all zeros when the bar is too short for a thumb; painting tests for that.
bool IsZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }
}  // namespace

// Only the width is preset, as for a vertical bar; SetHorizontal moves the thickness to the
// height.
ScrollBarUI::ScrollBarUI() { presetWidth_ = kThickness; }

void ScrollBarUI::ApplyScale(const DisplayScale& scale) {
    ControlUI::ApplyScale(scale);
    // Only the extent across the bar is preset; the length comes from the layout.
    if (horizontal_) presetHeight_ = scale.Px(kThickness);
    else presetWidth_ = scale.Px(kThickness);
    // The line step scales with the display like the thickness.
    lineSize_ = scale.Px(kLineSize);
}

void* ScrollBarUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ControlUI::CastTo(kind);
}

// ---- Geometry ------------------------------------------------------------------------------

int ScrollBarUI::TrackLength() const {
    // The track is the length less each shown button. A bar 200 long with thickness 16 and both
    // buttons shown has a track of 168.
    int length = horizontal_ ? GetWidth() : GetHeight();
    return length - (showButton1_ ? Thickness() : 0) - (showButton2_ ? Thickness() : 0);
}

void ScrollBarUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    // Worked along the bar (start..end) and across it (cross); part() turns that into a rectangle.
    int s = Thickness();
    int start = horizontal_ ? bounds_.left : bounds_.top;
    int end = horizontal_ ? bounds_.right : bounds_.bottom;
    int cross = horizontal_ ? bounds_.top : bounds_.left;
    int length = end - start;
    int track = TrackLength();
    auto part = [&](int a0, int a1, int c0, int c1) {
        return horizontal_ ? RECT{a0, c0, a1, c1} : RECT{c0, a0, c1, a1};
    };
    // A thumb needs a track longer than the bar's thickness.
    if (s < track) {
        // A hidden button becomes an empty rectangle at its end, so PtInRect never hits it.
        button1Rect_ = showButton1_ ? part(start, start + s, cross, cross + s) : part(start, start, cross, cross);
        button2Rect_ = showButton2_ ? part(end - s, end, cross, cross + s) : part(end, end, cross, cross);
        int first = showButton1_ ? start + s : start;
        int last = showButton2_ ? end - s : end;
        int top = first, bottom = last;
        // With a range of 0 the thumb fills the whole track.
        if (range_ > 0) {
            // The thumb is length * track / (length + range), but at least the thickness. Length
            // 200, track 168 and range 600 give 42; position 300 then puts the top 126 * 300 / 600
            // = 63 past the first button.
            int thumb = std::max<int>(s, static_cast<int>(1LL * length * track / (1LL * length + range_)));
            top = first + static_cast<int>(1LL * (track - thumb) * scrollPos_ / range_);
            bottom = top + thumb;
            // A thumb held at the minimum size can run past the track; it is pulled back to end at
            // the last pixel.
            if (bottom > last) {
                top = last - thumb;
                bottom = last;
            }
        }
        thumbRect_ = part(top, bottom, cross, cross + s);
    } else {
        // Too short for a thumb: the buttons share the length.
        int half = std::min(length / 2, s);
        button1Rect_ = showButton1_ ? part(start, start + half, cross, cross + s) : part(start, start, cross, cross);
        button2Rect_ = showButton2_ ? part(end - half, end, cross, cross + s) : part(end, end, cross, cross);
        thumbRect_ = RECT{0, 0, 0, 0};
    }
}

void ScrollBarUI::SetScrollRange(int range) {
    if (range == range_) return;
    // A negative range becomes 0, and the position is pulled into the new range.
    range_ = std::max(0, range);
    scrollPos_ = std::min(scrollPos_, range_);
    SetBounds(bounds_);
}

void ScrollBarUI::SetScrollPos(int pos) {
    if (pos == scrollPos_) return;
    // The position is clamped to 0..range.
    scrollPos_ = std::min(std::max(0, pos), range_);
    SetBounds(bounds_);
}

void ScrollBarUI::SetHorizontal(bool horizontal) {
    if (horizontal == horizontal_) return;
    horizontal_ = horizontal;
    // The preset thickness moves to the new cross axis, unless that axis already has a preset.
    if (horizontal_ && presetHeight_ == 0) {
        presetWidth_ = 0;
        presetHeight_ = manager_ ? manager_->Scale().Px(kThickness) : kThickness;
    } else if (!horizontal_ && presetWidth_ == 0) {
        presetWidth_ = manager_ ? manager_->Scale().Px(kThickness) : kThickness;
        presetHeight_ = 0;
    }
    // An owner lays out its own bars; a standalone bar asks its parent.
    if (owner_) owner_->RequestLayout();
    else RequestParentLayout();
}

void ScrollBarUI::SetButton1Shown(bool shown) {
    showButton1_ = shown;
    SetBounds(bounds_);
}

void ScrollBarUI::SetButton2Shown(bool shown) {
    showButton2_ = shown;
    SetBounds(bounds_);
}

void ScrollBarUI::SetVisible(bool visible) {
    // The owner places its bars when it adjusts them: no layout request from here.
    visible_ = visible;
    // The focus flag is cleared on both showing and hiding. A hidden bar that holds the window
    // focus gives it up.
    focused_ = false;
    if (!visible && manager_ && manager_->FocusedControl() == this) manager_->FocusControl(nullptr);
}

void ScrollBarUI::SetEnabled(bool enabled) {
    ControlUI::SetEnabled(enabled);
    if (enabled_) return;
    // Hot and pushed looks are dropped along with the repeat.
    button1State_ = button2State_ = thumbState_ = 0;
    // A held press must not go on repeating once the bar is disabled.
    if (manager_) manager_->StopTimer(this, kRepeatTimer);
}

void ScrollBarUI::SetFocus() {
    // A bar with an owner sends the focus to its container.
    if (owner_) owner_->SetFocus();
    else ControlUI::SetFocus();
}

// ---- Scrolling -----------------------------------------------------------------------------

void ScrollBarUI::LineBack() {
    // Without an owner the bar moves itself by lineSize_; with one, the owner scrolls a line and
    // moves the bar.
    if (!owner_) SetScrollPos(scrollPos_ - lineSize_);
    else if (horizontal_) owner_->ScrollLineLeft();
    else owner_->ScrollLineUp();
}

void ScrollBarUI::LineForward() {
    if (!owner_) SetScrollPos(scrollPos_ + lineSize_);
    else if (horizontal_) owner_->ScrollLineRight();
    else owner_->ScrollLineDown();
}

void ScrollBarUI::PageBack() {
    // A page is the bar's own length.
    if (!owner_) SetScrollPos(scrollPos_ - (horizontal_ ? GetWidth() : GetHeight()));
    else if (horizontal_) owner_->ScrollPageLeft();
    else owner_->ScrollPageUp();
}

void ScrollBarUI::PageForward() {
    if (!owner_) SetScrollPos(scrollPos_ + (horizontal_ ? GetWidth() : GetHeight()));
    else if (horizontal_) owner_->ScrollPageRight();
    else owner_->ScrollPageDown();
}

void ScrollBarUI::PageTowards(POINT point) {
    int along = Along(point);
    // A point inside the thumb pages neither way.
    if (along < (horizontal_ ? thumbRect_.left : thumbRect_.top)) PageBack();
    else if (along >= (horizontal_ ? thumbRect_.right : thumbRect_.bottom)) PageForward();
}

void ScrollBarUI::DragTo(int pos) {
    if (!owner_) {
        SetScrollPos(pos);
        return;
    }
    // Only the bar's axis changes; the owner's offset on the other axis is kept.
    SIZE offset = owner_->GetScrollOffset();
    if (horizontal_) owner_->ScrollTo(pos, offset.cy);
    else owner_->ScrollTo(offset.cx, pos);
}

void ScrollBarUI::NotifyScroll() {
    // A container's bar reports through the container, which scrolls.
    if (!owner_ && manager_) manager_->SendNotification(this, u"scroll");
}

// ---- Input ---------------------------------------------------------------------------------

void ScrollBarUI::OnPress(POINT point) {
    // The timer starts on every press, including a thumb press, whose drag the ticks apply.
    dragOffset_ = 0;
    repeatCount_ = 0;
    if (manager_) manager_->StartTimer(this, kRepeatTimer, kRepeatIntervalMs);
    if (PtInRect(&button1Rect_, point)) {
        button1State_ |= kPushed;
        // A button press scrolls once at once; the timer repeats it later.
        LineBack();
    } else if (PtInRect(&button2Rect_, point)) {
        button2State_ |= kPushed;
        LineForward();
    } else if (PtInRect(&thumbRect_, point)) {
        thumbState_ |= kCaptured | kPushed;
        lastMouse_ = point;
        // The press point and position are the base that the drag offset is measured from.
        lastScrollPos_ = scrollPos_;
    } else {
        PageTowards(point);
    }
    Invalidate();
    // Sent on every press, the thumb included.
    NotifyScroll();
}

void ScrollBarUI::OnRelease() {
    repeatCount_ = 0;
    dragOffset_ = 0;
    if (manager_) manager_->StopTimer(this, kRepeatTimer);
    // Only one part is released. A release with nothing pushed returns without repainting.
    if (thumbState_ & kCaptured) thumbState_ &= ~(kCaptured | kPushed);
    else if (button1State_ & kPushed) button1State_ &= ~kPushed;
    else if (button2State_ & kPushed) button2State_ &= ~kPushed;
    else return;
    Invalidate();
}

void ScrollBarUI::OnTimer() {
    ++repeatCount_;
    if (thumbState_ & kCaptured) {
        // Each tick applies the start position plus the whole offset since the press, so ticks do
        // not add up.
        DragTo(lastScrollPos_ + dragOffset_);
        Invalidate();
        NotifyScroll();
        return;
    }
    // A press acts once at once; holding repeats only after the delay.
    if (repeatCount_ < kRepeatDelayTicks) return;
    if (button1State_ & kPushed) {
        LineBack();
    } else if (button2State_ & kPushed) {
        LineForward();
    } else if (manager_) {
        // Repeated track paging aims at the current cursor, so it stops once the thumb reaches the
        // cursor.
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(manager_->GetWindow(), &cursor);
        PageTowards(cursor);
    }
    NotifyScroll();
}

void ScrollBarUI::HandleEvent(ControlEvent& event) {
    bool mouse = event.type >= kFirstMouseEvent && event.type <= kLastMouseEvent;
    // With mouse input off, mouse events go straight to the owner or base below.
    if (!(mouse && !mouseEnabled_)) {
        switch (event.type) {
            case kEventButtonDown:
            case kEventDblClick:
                // A double-click counts as a press, so fast clicks keep scrolling.
                if (enabled_) OnPress(event.mouse);
                return;
            case kEventMouseMove:
                if (thumbState_ & kCaptured) {
                    // Applied on the next timer tick. The thumb moves over the track less its own
                    // length; a thumb that fills the track cannot be dragged.
                    long long room = TrackLength() - (horizontal_ ? thumbRect_.right - thumbRect_.left
                                                                   : thumbRect_.bottom - thumbRect_.top);
                    // The mouse travel is scaled from pixels to range units. With range 600, track
                    // 168 and thumb 42, the room is 126 and 21 px moves the position by 100. The
                    // result truncates toward zero.
                    dragOffset_ = room > 0 ? static_cast<int>((0LL + Along(event.mouse) - Along(lastMouse_)) * range_ / room)
                                           : 0;
                } else if (enabled_) {
                    // Hover is tracked only while no drag is under way.
                    UINT before = thumbState_;
                    if (PtInRect(&thumbRect_, event.mouse)) thumbState_ |= kHot;
                    else thumbState_ &= ~kHot;
                    if (thumbState_ != before) Invalidate();
                }
                return;
            case kEventButtonUp:
            // Losing capture ends a drag or repeat like a release.
            case kEventCaptureLost:
                OnRelease();
                return;
            case kEventTimer:
                // Other timers are passed on to the owner or base.
                if (event.wParam == kRepeatTimer) {
                    OnTimer();
                    return;
                }
                break;
            case kEventMouseEnter:
                if (enabled_) {
                    button1State_ |= kHot;
                    button2State_ |= kHot;
                    if (PtInRect(&thumbRect_, event.mouse)) thumbState_ |= kHot;
                    Invalidate();
                }
                return;
            case kEventMouseLeave:
                if (enabled_) {
                    button1State_ &= ~kHot;
                    button2State_ &= ~kHot;
                    thumbState_ &= ~kHot;
                    Invalidate();
                }
                return;
            case kEventContextMenu:
            case kEventSetFocus:
            case kEventKillFocus:
                // Context menus and focus changes are swallowed and never reach the owner.
                return;
            default:
                break;
        }
    }
    // Anything not consumed goes to the owner container, or to ControlUI without one.
    if (owner_) owner_->HandleEvent(event);
    else ControlUI::HandleEvent(event);
}

void ScrollBarUI::SetAttribute(const char16_t* name, const char16_t* value) {
    static const struct {
        const char16_t* prefix;
        PartImages ScrollBarUI::*images;
    } kParts[] = {{u"bk", &ScrollBarUI::bkImages_},
                  {u"button1", &ScrollBarUI::button1Images_},
                  {u"button2", &ScrollBarUI::button2Images_},
                  {u"thumb", &ScrollBarUI::thumbImages_},
                  {u"rail", &ScrollBarUI::railImages_}};
    static const struct {
        const char16_t* suffix;
        UIString PartImages::*image;
    } kStates[] = {{u"normalimage", &PartImages::normal},
                   {u"hotimage", &PartImages::hot},
                   {u"pushedimage", &PartImages::pushed},
                   {u"disabledimage", &PartImages::disabled}};
    // A null name becomes empty and matches no part.
    std::u16string n(name ? name : u"");
    for (const auto& part : kParts) {
        for (const auto& state : kStates) {
            // Image names are a part prefix plus a state suffix: "thumbhotimage" sets
            // thumbImages_.hot, one of twenty such names.
            if (n == std::u16string(part.prefix) + state.suffix) {
                StoreAndInvalidate((this->*part.images).*state.image, UIString(value));
                return;
            }
        }
    }
    if (n == u"hor") SetHorizontal(AttributeText::ToBool(value));
    else if (n == u"linesize") SetLineSize(AttributeText::ToInt(value));
    else if (n == u"range") SetScrollRange(AttributeText::ToInt(value));
    else if (n == u"value") SetScrollPos(AttributeText::ToInt(value));
    else if (n == u"showbutton1") SetButton1Shown(AttributeText::ToBool(value));
    else if (n == u"showbutton2") SetButton2Shown(AttributeText::ToBool(value));
    else ControlUI::SetAttribute(name, value);
}

// ---- Painting ------------------------------------------------------------------------------

bool ScrollBarUI::PaintPart(HDC dc, UINT state, PartImages& images, const UIString* modifier) {
    const char16_t* mod = modifier ? modifier->c_str() : nullptr;
    // Preference is disabled, then pushed, then hot. When the preferred image fails to draw, the
    // normal image is tried; false means neither drew.
    UIString* preferred = (state & kDisabled) ? &images.disabled
                          : (state & kPushed) ? &images.pushed
                          : (state & kHot)    ? &images.hot
                                              : nullptr;
    if (preferred && DrawOrDrop(*this, dc, *preferred, mod)) return true;
    return DrawOrDrop(*this, dc, images.normal, mod);
}

void ScrollBarUI::PaintOutlinedPart(HDC dc, const RECT& part, UINT state, PartImages& images) {
    // The part is placed relative to the bar's top-left. If no image draws, a scaled outline is
    // stroked instead.
    partModifier_ = DestModifier(part, POINT{bounds_.left, bounds_.top});
    if (!PaintPart(dc, state, images, &partModifier_)) SkinRenderer::StrokeRect(dc, part, manager_ ? manager_->Scale().Px(kOutlineWidth) : kOutlineWidth, kOutlineColor);
}

void ScrollBarUI::Paint(HDC dc, const RECT& dirty) {
    if (!IntersectRect(&paintRect_, &dirty, &bounds_)) return;
    // The disabled bit of each part follows enabled_ on every paint, so PaintPart can choose the
    // disabled image.
    for (UINT* state : {&button1State_, &button2State_, &thumbState_}) {
        *state = enabled_ ? (*state & ~kDisabled) : (*state | kDisabled);
    }
    // Background images are chosen by the thumb's state.
    PaintPart(dc, thumbState_, bkImages_, nullptr);
    if (showButton1_) PaintOutlinedPart(dc, button1Rect_, button1State_, button1Images_);
    if (showButton2_) PaintOutlinedPart(dc, button2Rect_, button2State_, button2Images_);
    // With no thumb there is no rail either.
    if (IsZero(thumbRect_)) return;
    PaintOutlinedPart(dc, thumbRect_, thumbState_, thumbImages_);
    // The rail: a square of the bar's thickness centred on the thumb.
    int s = Thickness();
    RECT rail = thumbRect_;
    if (horizontal_) {
        // A thumb spanning 100..160 with thickness 16 has its centre at 130, giving a rail from
        // 122 to 138.
        rail.left = (thumbRect_.left + thumbRect_.right) / 2 - s / 2;
        rail.right = rail.left + s;
    } else {
        rail.top = (thumbRect_.top + thumbRect_.bottom) / 2 - s / 2;
        rail.bottom = rail.top + s;
    }
    partModifier_ = DestModifier(rail, POINT{bounds_.left, bounds_.top});
    PaintPart(dc, thumbState_, railImages_, &partModifier_);
}

}  // namespace sky
