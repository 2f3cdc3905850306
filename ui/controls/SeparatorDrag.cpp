/*
 * Tracks a drag of the separator strip. A press inside the strip captures the drag, each move
 * shifts one edge of the pending rectangle newBounds_, and a release or capture loss applies it
 * and asks the parent to lay out again. When immediate is false, the owner is registered as an
 * overlay painter while captured, PaintOverlay shades the strip at the pending bounds, and each
 * move invalidates only the old and new strip areas. When immediate is true, each accepted move
 * applies the bounds at once. Every accepted move also updates the owner's preset size along the
 * axis.
 */
#include "ui/controls/SeparatorDrag.h"

#include "ui/controls/ControlUI.h"
#include "ui/core/SkinRenderer.h"
#include "ui/core/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace sky {

// Example: vertical, bounds top 0 bottom 100. Size 6 gives the strip 94..100 and size -6 gives
// 0..6. The strip is clamped to the extent, so a 4-pixel-tall owner gets a 4-pixel strip.
RECT SeparatorDrag::StripRect(const RECT& b) const {
    RECT r = b;
    if (size == 0) return RECT{0, 0, 0, 0};
    int extent = vertical_ ? b.bottom - b.top : b.right - b.left;
    int strip = std::min(std::abs(size), extent);
    if (vertical_) {
        if (size > 0) r.top = b.bottom - strip;
        else r.bottom = b.top + strip;
    } else {
        if (size > 0) r.left = b.right - strip;
        else r.right = b.left + strip;
    }
    return r;
}

bool SeparatorDrag::HandleEvent(ControlUI& owner, ControlEvent& event) {
    if (size == 0) return false;
    WindowManager* manager = owner.GetWindowManager();
    RECT strip = StripRect(owner.GetBounds());
    switch (event.type) {
        case kEventButtonDown:
            if (!owner.IsEnabled() || !PtInRect(&strip, event.mouse)) return false;
            captured_ = true;
            lastMouse_ = event.mouse;
            // The drag edits newBounds_ from here on, not the owner, until a release or an
            // immediate move applies it.
            newBounds_ = owner.GetBounds();
            if (!immediate && manager) manager->AddOverlayPainter(&owner);
            return true;
        case kEventMouseMove: {
            if (!captured_) return false;
            // The delta is measured from the last accepted mouse position, not from the press
            // point.
            int delta = vertical_ ? event.mouse.y - lastMouse_.y : event.mouse.x - lastMouse_.x;
            RECT r = newBounds_;
            // The edge that moves is the one carrying the strip: bottom or right for a positive
            // size, top or left for a negative one. Example: vertical, bounds 0..100, size 6,
            // mouse 10 lower gives r.bottom 110 and extent 110.
            LONG& edge = vertical_ ? (size > 0 ? r.bottom : r.top) : (size > 0 ? r.right : r.left);
            edge += delta;
            int extent = vertical_ ? r.bottom - r.top : r.right - r.left;
            int minimum = vertical_ ? owner.GetMinHeight() : owner.GetMinWidth();
            int maximum = vertical_ ? owner.GetMaxHeight() : owner.GetMaxWidth();
            // A drag that would pass the strip itself, or leave the size limits, is ignored.
            if (extent <= std::abs(size) || extent < minimum || extent > maximum) return true;
            // lastMouse_ advances only here, so after a rejected move the next delta is still
            // taken from the last accepted point.
            lastMouse_ = event.mouse;
            // The old strip is taken before newBounds_ changes, so the dirty area covers both
            // where the shade was and where it goes.
            RECT oldStrip = StripRect(newBounds_);
            newBounds_ = r;
            if (vertical_) owner.SetPresetHeight(extent);
            else owner.SetPresetWidth(extent);
            if (immediate) {
                owner.SetBounds(newBounds_);
                owner.RequestParentLayout();
            } else if (manager) {
                RECT dirty, newStrip = StripRect(newBounds_);
                UnionRect(&dirty, &oldStrip, &newStrip);
                manager->InvalidateArea(dirty);
            }
            return true;
        }
        case kEventButtonUp:
        case kEventCaptureLost:  // the drag ends where it got to
            if (!captured_) return false;
            captured_ = false;
            // The owner gets the pending bounds here in both modes; without immediate this is the
            // only place they are applied.
            owner.SetBounds(newBounds_);
            if (!immediate && manager) manager->RemoveOverlayPainter(&owner);
            owner.RequestParentLayout();
            return true;
        case kEventSetCursor:
            if (!owner.IsEnabled() || !PtInRect(&strip, event.mouse)) return false;
            ::SetCursor(LoadCursorW(nullptr, vertical_ ? IDC_SIZENS : IDC_SIZEWE));
            return true;
        default:
            return false;
    }
}

void SeparatorDrag::PaintOverlay(HDC dc) const {
    if (!captured_ || immediate) return;
    // Shades the strip where it will be after the release, not where the owner currently is.
    SkinRenderer::FillColor(dc, StripRect(newBounds_), 0xAA000000);
}

// Switching to immediate in mid-drag drops the overlay painter added at the press, since
// PaintOverlay draws nothing in immediate mode.
void SeparatorDrag::SetImmediate(ControlUI& owner, bool value) {
    if (value && !immediate && captured_ && owner.GetWindowManager()) {
        owner.GetWindowManager()->RemoveOverlayPainter(&owner);
    }
    immediate = value;
}

}  // namespace sky
