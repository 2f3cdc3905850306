/*
 * Stacks visible, non-float children top to bottom inside the inset bounds, leaving out the room
 * of any visible bar. Children that report a height of zero share the space the others leave.
 * SetBounds works in two passes: the first totals fixed heights, paddings and gaps and counts the
 * adjustable children; the second places each child and gives the last adjustable child what is
 * left. The content height then goes to AdjustScrollBars. Separator attributes and events reach
 * separator_ before the container sees them.
 */
#include "ui/controls/VerticalLayoutUI.h"

#include "ui/controls/LayoutMath.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/core/AttributeText.h"

namespace sky {

void* VerticalLayoutUI::CastTo(const char16_t* kind) {
    return UIString(u"VerticalLayout") == kind ? this : ContainerUI::CastTo(kind);
}

void VerticalLayoutUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    bool vbar = verticalBar_ && verticalBar_->IsVisible();
    bool hbar = horizontalBar_ && horizontalBar_->IsVisible();
    RECT r = ShrinkRect(bounds_, inset_);
    if (vbar) r.right -= verticalBar_->GetPresetWidth();
    if (hbar) r.bottom -= horizontalBar_->GetPresetHeight();
    // With no items the scroll bars are still updated, for an empty content.
    if (items_.Count() == 0) {
        AdjustScrollBars(r, 0, 0);
        return;
    }
    SIZE available = {r.right - r.left, r.bottom - r.top};
    if (hbar) available.cx += horizontalBar_->GetScrollRange();

    // First pass: what the children with a height of their own take, paddings and gaps included.
    int adjustables = 0, fixedTotal = 0, count = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible() || child->IsFloat()) continue;
        SIZE size = child->MeasureSize(available);
        RECT pad = child->GetPadding();
        if (size.cy == 0) ++adjustables;
        else fixedTotal += ClampSize(size.cy, child->GetMinHeight(), child->GetMaxHeight());
        fixedTotal += pad.top + pad.bottom;
        ++count;
    }
    if (count > 0) fixedTotal += childPadding_ * (count - 1);
    // Equal share per adjustable child: 300 available, 120 fixed and 2 adjustable give 90 each; a
    // negative remainder gives 0.
    int expand = adjustables > 0 ? std::max<int>(0, (available.cy - fixedTotal) / adjustables) : 0;

    // Second pass: place them; the last child without a height takes what is left.
    int y = r.top - (vbar ? verticalBar_->GetScrollPos() : 0);
    int x = r.left - (hbar ? horizontalBar_->GetScrollPos() : 0);
    int remaining = available.cy, fixedLeft = fixedTotal, adjustableSeen = 0, needed = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            PlaceFloatChild(i);
            continue;
        }
        RECT pad = child->GetPadding();
        remaining -= pad.top;
        // remaining shrinks as children are placed, so this measure sees only the height still
        // below the child and may differ from the first pass.
        SIZE size = child->MeasureSize(SIZE{available.cx, remaining});
        int height;
        if (size.cy == 0) {
            ++adjustableSeen;
            // The last adjustable child takes remaining, less its bottom padding and fixedLeft,
            // floored at zero, instead of expand, so rounding in the shares leaves no strip
            // unused.
            height = adjustableSeen == adjustables ? std::max(0, remaining - static_cast<int>(pad.bottom) - fixedLeft)
                                                   : expand;
            height = ClampSize(height, child->GetMinHeight(), child->GetMaxHeight());
        } else {
            height = ClampSize(size.cy, child->GetMinHeight(), child->GetMaxHeight());
            // fixedLeft drops by each fixed child's height as it is placed; it feeds the last
            // adjustable child's height.
            fixedLeft -= height;
        }
        int width = size.cx;
        // A zero width fills the available width, less the child's horizontal padding.
        if (width == 0) width = available.cx - pad.left - pad.right;
        width = ClampSize(std::max(0, width), child->GetMinWidth(), child->GetMaxWidth());
        child->SetBounds(RECT{x + pad.left, y + pad.top, x + pad.left + pad.right + width,
                              y + pad.top + height + pad.bottom});
        needed += pad.top + height + pad.bottom;
        y += pad.top + height + pad.bottom + childPadding_;
        remaining -= height + pad.bottom + childPadding_;
    }
    // Like the first pass, needed counts gaps only between children.
    if (count > 0) needed += childPadding_ * (count - 1);
    AdjustScrollBars(r, 0, needed);
}

void VerticalLayoutUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    // The separator size is stored as given; no new layout is requested for it.
    if (n == u"sepheight") separator_.size = AttributeText::ToInt(value);
    else if (n == u"sepimm") separator_.SetImmediate(*this, AttributeText::ToBool(value));
    else ContainerUI::SetAttribute(name, value);
}

void VerticalLayoutUI::HandleEvent(ControlEvent& event) {
    // The separator sees each event first; the container handles only the events the separator
    // does not take.
    if (!separator_.HandleEvent(*this, event)) ContainerUI::HandleEvent(event);
}

}  // namespace sky
