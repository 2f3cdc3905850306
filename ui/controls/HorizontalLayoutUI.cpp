/*
 * Places a horizontal container's children left to right in two passes over the visible children
 * that are not floating. The first pass measures them: children with a width of their own add it,
 * clamped, to a fixed total, together with their paddings and the gaps. Children measuring zero
 * width are counted as adjustable and share what is left. The second pass places each child,
 * shifted by the horizontal scroll position. Separator attributes and events go to separator_
 * before the container sees them.
 */
#include "ui/controls/HorizontalLayoutUI.h"

#include "ui/controls/LayoutMath.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/core/AttributeText.h"

namespace sky {

void* HorizontalLayoutUI::CastTo(const char16_t* kind) {
    return UIString(u"HorizontalLayout") == kind ? this : ContainerUI::CastTo(kind);
}

void HorizontalLayoutUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    bool vbar = verticalBar_ && verticalBar_->IsVisible();
    bool hbar = horizontalBar_ && horizontalBar_->IsVisible();
    // The inner area is the bounds less the inset, less the room taken by any visible bar.
    RECT r = ShrinkRect(bounds_, inset_);
    if (vbar) r.right -= verticalBar_->GetPresetWidth();
    if (hbar) r.bottom -= horizontalBar_->GetPresetHeight();
    if (items_.Count() == 0) {
        AdjustScrollBars(r, 0, 0);
        return;
    }
    SIZE available = {r.right - r.left, r.bottom - r.top};
    // A visible horizontal bar widens the available width by its scroll range, so children can
    // extend beyond the view.
    if (hbar) available.cx += horizontalBar_->GetScrollRange();

    int adjustables = 0, fixedTotal = 0, count = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible() || child->IsFloat()) continue;
        SIZE size = child->MeasureSize(available);
        RECT pad = child->GetPadding();
        // A zero width marks the child as adjustable, but its padding is still counted as fixed.
        if (size.cx == 0) ++adjustables;
        else fixedTotal += ClampSize(size.cx, child->GetMinWidth(), child->GetMaxWidth());
        fixedTotal += pad.left + pad.right;
        ++count;
    }
    if (count > 0) fixedTotal += childPadding_ * (count - 1);
    // For example, an available width of 300, a fixed total of 120 and 2 adjustables give 90 each.
    // A negative remainder gives 0.
    int expand = adjustables > 0 ? std::max<int>(0, (available.cx - fixedTotal) / adjustables) : 0;

    int x = r.left - (hbar ? horizontalBar_->GetScrollPos() : 0);
    int y = r.top;
    int remaining = available.cx, fixedLeft = fixedTotal, adjustableSeen = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            PlaceFloatChild(i);
            continue;
        }
        RECT pad = child->GetPadding();
        remaining -= pad.left;
        SIZE size = child->MeasureSize(SIZE{remaining, available.cy});
        int width;
        if (size.cx == 0) {
            ++adjustableSeen;
            // The last adjustable takes what remains, less its right padding and the fixed widths,
            // paddings and gaps still to come. Any remainder from the integer division in expand
            // therefore lands on it.
            width = adjustableSeen == adjustables ? std::max(0, remaining - static_cast<int>(pad.right) - fixedLeft)
                                                  : expand;
            width = ClampSize(width, child->GetMinWidth(), child->GetMaxWidth());
        } else {
            width = ClampSize(size.cx, child->GetMinWidth(), child->GetMaxWidth());
            fixedLeft -= width;
        }
        int height = size.cy;
        // A zero height fills the inner height less the vertical padding.
        if (height == 0) height = std::max(0, static_cast<int>(r.bottom - r.top - pad.top - pad.bottom));
        height = ClampSize(height, child->GetMinHeight(), child->GetMaxHeight());
        child->SetBounds(RECT{x + pad.left, y + pad.top, x + pad.left + pad.right + width, y + pad.top + height});
        x += pad.left + width + pad.right + childPadding_;
        remaining -= width + pad.right + childPadding_;
    }
    // Content never turns a vertical bar on here.
    AdjustScrollBars(r, 0, 0);
}

void HorizontalLayoutUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    // "sepimm" is passed to separator_ along with this container; anything not named here goes to
    // ContainerUI.
    if (n == u"sepwidth") separator_.size = AttributeText::ToInt(value);
    else if (n == u"sepimm") separator_.SetImmediate(*this, AttributeText::ToBool(value));
    else ContainerUI::SetAttribute(name, value);
}

void HorizontalLayoutUI::HandleEvent(ControlEvent& event) {
    // The separator sees each event first; only events it does not handle reach the container.
    if (!separator_.HandleEvent(*this, event)) ContainerUI::HandleEvent(event);
}

}  // namespace sky
