#include "ui/controls/LinearLayoutUI.h"

#include "ui/controls/LayoutMath.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/core/AttributeText.h"

namespace sky {

void LinearLayoutUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    const Axis axis{vertical_};
    bool vbar = verticalBar_ && verticalBar_->IsVisible();
    bool hbar = horizontalBar_ && horizontalBar_->IsVisible();
    RECT r = ShrinkRect(bounds_, inset_);
    if (vbar) r.right -= verticalBar_->GetPresetWidth();
    if (hbar) r.bottom -= horizontalBar_->GetPresetHeight();
    if (items_.Count() == 0) {
        AdjustScrollBars(r, 0, 0);
        return;
    }
    SIZE available = {r.right - r.left, r.bottom - r.top};
    if (hbar) available.cx += horizontalBar_->GetScrollRange();

    // First pass: what the children with a size of their own take, paddings and gaps included.
    int adjustables = 0, fixedTotal = 0, count = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible() || child->IsFloat()) continue;
        int along = axis.Along(child->MeasureSize(available));
        RECT pad = child->GetPadding();
        if (along == 0) ++adjustables;
        else fixedTotal += ClampSize(along, axis.MinAlong(child), axis.MaxAlong(child));
        fixedTotal += axis.Before(pad) + axis.After(pad);
        ++count;
    }
    if (count > 0) fixedTotal += childPadding_ * (count - 1);
    int expand = adjustables > 0 ? std::max<int>(0, (axis.Along(available) - fixedTotal) / adjustables) : 0;

    // Second pass: place them; the last child without a size takes what is left less the paddings
    // and gaps still counted in fixedLeft.
    int x = r.left - (hbar ? horizontalBar_->GetScrollPos() : 0);
    int y = r.top - (vertical_ && vbar ? verticalBar_->GetScrollPos() : 0);
    int remaining = axis.Along(available), fixedLeft = fixedTotal, adjustableSeen = 0, needed = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            PlaceFloatChild(i);
            continue;
        }
        RECT pad = child->GetPadding();
        remaining -= axis.Before(pad);
        SIZE room = axis.Make(remaining, axis.Across(available));
        int along = axis.Along(child->MeasureSize(room));
        if (along == 0) {
            ++adjustableSeen;
            along = adjustableSeen == adjustables ? std::max(0, remaining - axis.After(pad) - fixedLeft) : expand;
            along = ClampSize(along, axis.MinAlong(child), axis.MaxAlong(child));
        } else {
            along = ClampSize(along, axis.MinAlong(child), axis.MaxAlong(child));
            fixedLeft -= along;
        }
        // Across the flow a child takes its preset size, or all there is.
        int across = axis.PresetAcross(child);
        if (vertical_) {
            if (across == 0) across = available.cx - pad.left - pad.right;
            across = ClampSize(std::max(0, across), axis.MinAcross(child), axis.MaxAcross(child));
            child->SetBounds(RECT{x + pad.left, y + pad.top, x + pad.left + pad.right + across,
                                  y + pad.top + along + pad.bottom});
            y += pad.top + along + pad.bottom + childPadding_;
        } else {
            if (across == 0) across = std::max(0, static_cast<int>(r.bottom - r.top - pad.top - pad.bottom));
            across = ClampSize(across, axis.MinAcross(child), axis.MaxAcross(child));
            child->SetBounds(RECT{x + pad.left, y + pad.top, x + pad.left + pad.right + along, y + pad.top + across});
            x += pad.left + along + pad.right + childPadding_;
        }
        needed += axis.Before(pad) + along + axis.After(pad);
        remaining -= along + axis.After(pad) + childPadding_;
    }
    if (count > 0) needed += childPadding_ * (count - 1);
    // Only a column's content turns its vertical bar on.
    AdjustScrollBars(r, 0, vertical_ ? needed : 0);
}

void LinearLayoutUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == (vertical_ ? u"sepheight" : u"sepwidth")) separator_.size = AttributeText::ToInt(value);
    else if (n == u"sepimm") separator_.SetImmediate(*this, AttributeText::ToBool(value));
    else ContainerUI::SetAttribute(name, value);
}

void LinearLayoutUI::HandleEvent(ControlEvent& event) {
    if (!separator_.HandleEvent(*this, event)) ContainerUI::HandleEvent(event);
}

}  // namespace sky
