#include "ui/controls/LinearLayoutUI.h"

#include "ui/controls/LayoutMath.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/core/AttributeText.h"
#include "ui/core/ClipScope.h"
#include "ui/core/WindowManager.h"

#include <algorithm>

namespace sky {

namespace {
bool Meets(const RECT& a, const RECT& b) {
    RECT r;
    return IntersectRect(&r, &a, &b) != 0;
}

const RECT kParked = {0, 0, 0, 0};
}  // namespace

void LinearLayoutUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    const Axis axis{vertical_};
    bool vbar = verticalBar_ && verticalBar_->IsVisible();
    bool hbar = horizontalBar_ && horizontalBar_->IsVisible();
    RECT r = ShrinkRect(bounds_, inset_);
    if (vbar) r.right -= verticalBar_->GetPresetWidth();
    if (hbar) r.bottom -= horizontalBar_->GetPresetHeight();
    rowsPlaced_ = false;
    if (items_.Count() == 0) {
        inView_.clear();
        AdjustScrollBars(r, 0, 0);
        return;
    }
    if (equalRows_ && vertical_ && LayOutRows(r)) return;
    // Laid out child by child from here: every child gets its bounds, none is parked any more.
    inView_.clear();
    spreadOut_ = true;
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

// ---- Equal rows ----------------------------------------------------------------------------

void LinearLayoutUI::SetEqualRows(bool on) {
    if (on == equalRows_) return;
    equalRows_ = on;
    // Children laid out before may hold bounds anywhere; none yet, none to park.
    spreadOut_ = items_.Count() > 0;
    RequestLayout();
}

void LinearLayoutUI::Park(ControlUI* child) {
    RECT r = child->GetBounds();
    if (r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0) child->SetBounds(kParked);
}

bool LinearLayoutUI::LayOutRows(const RECT& inner) {
    ControlUI* first = ItemAt(0);
    const int preset = first->GetPresetHeight(), least = first->GetMinHeight(), most = first->GetMaxHeight();
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        RECT pad = child->GetPadding();
        bool padded = pad.left != 0 || pad.top != 0 || pad.right != 0 || pad.bottom != 0;
        bool alike = child->GetPresetHeight() == preset && child->GetMinHeight() == least &&
                     child->GetMaxHeight() == most;
        if (!child->IsVisible() || child->IsFloat() || padded || !alike) return false;
    }
    SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
    int height = first->MeasureSize(available).cy;
    if (height == 0) return false;  // rows that share what is left are no rows of one height
    height = ClampSize(height, least, most);
    if (height <= 0) return false;  // rows of no height have no arithmetic
    if (spreadOut_) {
        // Laid out child by child before: every child holds bounds from then.
        for (int i = 0; i < items_.Count(); ++i) Park(ItemAt(i));
        spreadOut_ = false;
    }
    rowHeight_ = height;
    rowsPlaced_ = true;
    PlaceRowsInView();
    int count = items_.Count();
    AdjustScrollBars(inner, 0, count * rowHeight_ + (count - 1) * childPadding_);
    return true;
}

int LinearLayoutUI::RowsTop() const {
    bool vbar = verticalBar_ && verticalBar_->IsVisible();
    return InnerRect(true).top - (vbar ? verticalBar_->GetScrollPos() : 0);
}

void LinearLayoutUI::RowsMeeting(int top, int bottom, int& first, int& end) const {
    const int step = rowHeight_ + childPadding_, origin = RowsTop(), count = items_.Count();
    first = std::clamp(top > origin ? (top - origin) / step : 0, 0, count);
    end = std::clamp(bottom > origin ? (bottom - origin + step - 1) / step : 0, first, count);
}

RECT LinearLayoutUI::RowRect(int index, const RECT& inner) const {
    ControlUI* child = ItemAt(index);
    bool hbar = horizontalBar_ && horizontalBar_->IsVisible();
    int x = inner.left - (hbar ? horizontalBar_->GetScrollPos() : 0);
    int top = RowsTop() + index * (rowHeight_ + childPadding_);
    // Across the column a row takes its preset width, or all there is, as any child does.
    int across = child->GetPresetWidth();
    if (across == 0) across = inner.right - inner.left;
    across = ClampSize(std::max(0, across), child->GetMinWidth(), child->GetMaxWidth());
    return RECT{x, top, x + across, top + rowHeight_};
}

void LinearLayoutUI::PlaceRowsInView() {
    RECT inner = InnerRect(true);
    int first = 0, end = 0;
    RowsMeeting(inner.top, inner.bottom, first, end);
    // Rows that left the view are parked, so that neither painting nor hit-testing by bounds
    // finds them where they were.
    for (ControlUI* child : inView_) {
        int index = -1;
        for (int i = first; i < end && index < 0; ++i) {
            if (ItemAt(i) == child) index = i;
        }
        if (index < 0) Park(child);
    }
    inView_.clear();
    for (int i = first; i < end; ++i) {
        ControlUI* child = ItemAt(i);
        child->SetBounds(RowRect(i, inner));
        inView_.push_back(child);
    }
}

RECT LinearLayoutUI::ItemRect(int index) const {
    ControlUI* child = ItemAt(index);
    if (!child) return kParked;
    if (!rowsPlaced_) return child->GetBounds();
    return RowRect(index, InnerRect(true));
}

void LinearLayoutUI::ScrollTo(int x, int y) {
    if (!rowsPlaced_) {
        ContainerUI::ScrollTo(x, y);
        return;
    }
    // The bars move as the container's do; then the rows in view are placed anew instead of
    // every child being moved.
    bool moved = false;
    ScrollBarUI* bars[] = {verticalBar_, horizontalBar_};
    int wanted[] = {y, x};
    for (int i = 0; i < 2; ++i) {
        if (!bars[i] || !bars[i]->IsVisible()) continue;
        int old = bars[i]->GetScrollPos();
        bars[i]->SetScrollPos(wanted[i]);
        moved = moved || bars[i]->GetScrollPos() != old;
    }
    if (!moved) return;
    PlaceRowsInView();
    Invalidate();
}

// The children change: until the next layout, painting and hit-testing go by bounds.
bool LinearLayoutUI::Insert(ControlUI* control, int index) {
    rowsPlaced_ = false;
    // A new row waits out of view until the layout places it.
    if (control && equalRows_ && !spreadOut_) Park(control);
    return ContainerUI::Insert(control, index);
}

bool LinearLayoutUI::Remove(ControlUI* control) {
    rowsPlaced_ = false;
    auto found = std::find(inView_.begin(), inView_.end(), control);
    if (found != inView_.end()) inView_.erase(found);
    return ContainerUI::Remove(control);
}

bool LinearLayoutUI::MoveItem(ControlUI* control, int index) {
    rowsPlaced_ = false;
    return ContainerUI::MoveItem(control, index);
}

void LinearLayoutUI::Clear() {
    rowsPlaced_ = false;
    inView_.clear();
    ContainerUI::Clear();
}

void LinearLayoutUI::Paint(HDC dc, const RECT& dirty) {
    if (!rowsPlaced_) {
        ContainerUI::Paint(dc, dirty);
        return;
    }
    // As the container paints, but only the rows that meet the dirty part of the inner area.
    RECT area;
    if (!IntersectRect(&area, &dirty, &bounds_)) return;
    ClipScope clip(dc, area);
    ControlUI::Paint(dc, dirty);
    RECT inner = InnerRect(true), innerDirty;
    if (IntersectRect(&innerDirty, &dirty, &inner)) {
        ClipScope childClip(dc, innerDirty);
        int first = 0, end = 0;
        RowsMeeting(innerDirty.top, innerDirty.bottom, first, end);
        for (int i = first; i < end; ++i) {
            ControlUI* child = ItemAt(i);
            if (child->IsVisible() && Meets(child->GetBounds(), dirty)) child->Paint(dc, dirty);
        }
    }
    if (verticalBar_ && verticalBar_->IsVisible() && Meets(verticalBar_->GetBounds(), dirty)) {
        verticalBar_->Paint(dc, dirty);
    }
    if (horizontalBar_ && horizontalBar_->IsVisible() && Meets(horizontalBar_->GetBounds(), dirty)) {
        horizontalBar_->Paint(dc, dirty);
    }
}

ControlUI* LinearLayoutUI::Search(FindControlProc visit, void* data, UINT flags) {
    // Only a hit test can go by arithmetic; other searches visit every child.
    if (!rowsPlaced_ || !(flags & kFindHitTest) || !mouseChild_) return ContainerUI::Search(visit, data, flags);
    if ((flags & kFindVisible) && !IsVisible()) return nullptr;
    if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
    const POINT& point = *static_cast<const POINT*>(data);
    if (!PtInRect(&bounds_, point)) return nullptr;
    for (ScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (!bar) continue;
        if (ControlUI* found = bar->Search(visit, data, flags)) return found;
    }
    if (flags & kFindMeFirst) {
        if (ControlUI* found = ControlUI::Search(visit, data, flags)) return found;
    }
    RECT inner = InnerRect(true);
    if (PtInRect(&inner, point)) {
        int first = 0, end = 0;
        RowsMeeting(point.y, point.y + 1, first, end);
        for (int i = first; i < end; ++i) {
            if (ControlUI* found = ItemAt(i)->Search(visit, data, flags)) return found;
        }
    }
    if (!(flags & kFindMeFirst)) return ControlUI::Search(visit, data, flags);
    return nullptr;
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
