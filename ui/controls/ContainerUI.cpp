/*
 * Implements the container control. It keeps an ordered list of children, registers new ones with
 * the window manager, and deletes them when it owns them. Each non-floating child gets the inner
 * area, floating children are placed by offset and relative rule, and the scroll bars are shown,
 * hidden and sized as content overflows. Scrolling moves the bar positions, then shifts each
 * visible non-floating child by the change, so a child's bounds carry both its placement and the
 * scroll. Search, event handling and painting deal with the bars around the children, and
 * non-floating children are clipped to the area inside the inset and the visible bars.
 */
#include "ui/controls/ContainerUI.h"

#include "ui/controls/ControlCast.h"
#include "ui/controls/ListElementUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/core/AttributeText.h"
#include "ui/core/LengthAttributes.h"
#include "ui/core/ClipScope.h"
#include "ui/core/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace sky {

namespace {
// Pulls each edge of r inward by the matching field of by: r = {0,0,100,50} shrunk by {5,5,5,5}
// gives {5,5,95,45}.
RECT Shrink(RECT r, const RECT& by) {
    r.left += by.left;
    r.top += by.top;
    r.right -= by.right;
    r.bottom -= by.bottom;
    return r;
}

// True only for an overlap of non-zero area; rectangles that merely touch along an edge do not
// meet.
bool Meets(const RECT& a, const RECT& b) {
    RECT r;
    return IntersectRect(&r, &a, &b) != 0;
}
}  // namespace

ContainerUI::ContainerUI() = default;

ContainerUI::~ContainerUI() {
    // Cleared before Clear so that Discard deletes owned children at once instead of queuing them
    // with the manager through DeferDelete.
    delayedDestroy_ = false;  // children die with their container
    Clear();
    delete verticalBar_;
    delete horizontalBar_;
}

// The interface kind is answered with the IContainer base subobject and the container kind with
// this object itself; every other name falls through to ControlUI.
void* ContainerUI::CastTo(const char16_t* kind) {
    UIString k(kind);
    if (k == IContainer::kKind.name) return static_cast<IContainer*>(this);
    if (k == kKind.name) return this;
    return ControlUI::CastTo(kind);
}

// ---- Children ------------------------------------------------------------------------------

bool ContainerUI::Append(ControlUI* control) { return Insert(control, items_.Count()); }

// Rejects null and positions outside 0..Count, where index == Count appends, which is how Append
// works. The child is registered with the manager before it joins the list.
bool ContainerUI::Insert(ControlUI* control, int index) {
    if (!control || index < 0 || index > items_.Count()) return false;
    if (manager_) manager_->RegisterControlTree(control, this);
    // Only a visible container asks for layout; a hidden one only tells the new child that its
    // parent is hidden.
    if (IsVisible()) RequestLayout();
    else control->SetParentVisible(false);
    return items_.InsertAt(index, control);
}

// A container that does not own its children leaves them alone. Owned children are queued for
// deferred deletion when delayedDestroy_ is set and a manager exists, and are deleted at once
// otherwise; delayed destruction is the default.
void ContainerUI::Discard(ControlUI* control) {
    if (!autoDestroy_) return;
    if (delayedDestroy_ && manager_) manager_->DeferDelete(control);
    else delete control;
}

bool ContainerUI::Remove(ControlUI* control) {
    int index = items_.Find(control);
    // Find runs first, so a null control comes back false here; the child leaves the list before
    // it is discarded.
    if (!control || index < 0) return false;
    RequestLayout();
    items_.Remove(index);
    Discard(control);
    return true;
}

void ContainerUI::Clear() {
    // Taken over, not copied: the destructor clears too, and an allocation that failed there
    // would end the process.
    TypedPtrArray<ControlUI> items;
    items.Swap(items_);
    // Each taken child is discarded in order, and layout is requested even when the list was
    // already empty.
    for (int i = 0; i < items.Count(); ++i) Discard(items.At(i));
    RequestLayout();
}

bool ContainerUI::MoveItem(ControlUI* control, int index) {
    int from = items_.Find(control);
    // Unlike Insert, index must name an existing slot, 0..Count-1, because it is the final
    // position after removal. Items A,B,C with MoveItem(A, 2): removing A leaves B,C, and
    // inserting at 2 gives B,C,A.
    if (!control || from < 0 || index < 0 || index >= items_.Count()) return false;
    RequestLayout();
    items_.Remove(from);
    return items_.InsertAt(index, control);
}

void ContainerUI::Attach(WindowManager* manager, ControlUI* parent, bool initialize) {
    // Children and bars attach with this container as their parent before the container attaches
    // to its own parent.
    for (int i = 0; i < items_.Count(); ++i) ItemAt(i)->Attach(manager, this, initialize);
    if (verticalBar_) verticalBar_->Attach(manager, this, initialize);
    if (horizontalBar_) horizontalBar_->Attach(manager, this, initialize);
    ControlUI::Attach(manager, parent, initialize);
}

void ContainerUI::SetVisible(bool visible) {
    // An unchanged value returns early, so the children are not revisited.
    if (visible == visible_) return;
    ControlUI::SetVisible(visible);
    // Children receive IsVisible() read after the change, not the argument.
    for (int i = 0; i < items_.Count(); ++i) ItemAt(i)->SetParentVisible(IsVisible());
}

void ContainerUI::SetParentVisible(bool visible) {
    ControlUI::SetParentVisible(visible);
    for (int i = 0; i < items_.Count(); ++i) ItemAt(i)->SetParentVisible(IsVisible());
}

void ContainerUI::SetMouseEnabled(bool enabled) {
    // Bars follow the container's mouse setting, so disabling the container also stops hit tests
    // from reaching its bars as mouse targets.
    if (verticalBar_) verticalBar_->SetMouseEnabled(enabled);
    if (horizontalBar_) horizontalBar_->SetMouseEnabled(enabled);
    ControlUI::SetMouseEnabled(enabled);
}

void ContainerUI::SetInset(const RECT& inset) {
    inset_ = inset;
    RequestLayout();
}

void ContainerUI::SetChildPadding(int padding) {
    childPadding_ = padding;
    RequestLayout();
}

// Finds the nearest list element that is visible and enabled, starting from index clamped to
// 0..Count-1. A backward search that reaches 0 without a match searches forward from 0, so it
// fails only when no item qualifies; a forward search stops at the end. With selectable items 3
// and 7 of 10: (5,false) gives 3, (8,true) gives -1, and (-4,true) clamps to 0 and gives 3.
int ContainerUI::SeekSelectable(int index, bool forward) {
    int count = items_.Count();
    if (count == 0) return -1;
    index = std::clamp(index, 0, count - 1);
    auto selectable = [this](int i) {
        ControlUI* c = ItemAt(i);
        // Only a control that casts to ListElementUI can be selected.
        return As<ListElementUI>(c) && c->IsVisible() && c->IsEnabled();
    };
    if (!forward) {
        for (int i = index; i >= 0; --i)
            if (selectable(i)) return i;
        return SeekSelectable(0, true);
    }
    for (int i = index; i < count; ++i)
        if (selectable(i)) return i;
    return -1;
}

// ---- Placement -----------------------------------------------------------------------------

RECT ContainerUI::InnerRect(bool withoutBars) const {
    RECT r = Shrink(bounds_, inset_);
    if (withoutBars) {
        // A bar is subtracted only while it is visible: the vertical one takes its preset width
        // from the right, and the horizontal one its preset height from the bottom.
        if (verticalBar_ && verticalBar_->IsVisible()) r.right -= verticalBar_->GetPresetWidth();
        if (horizontalBar_ && horizontalBar_->IsVisible()) r.bottom -= horizontalBar_->GetPresetHeight();
    }
    return r;
}

void ContainerUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    // The inner area here leaves the bars in. Hidden children keep whatever bounds they had.
    RECT inner = Shrink(bounds_, inset_);
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) PlaceFloatChild(i);
        else child->SetBounds(inner);
    }
}

// Places a visible floating child by its preset offset and size. With bounds {0,0,200,100}, a
// 40x20 child at offset (-10,5) gets left 200-10-40 = 150, right 190, top 5 and bottom 25.
void ContainerUI::PlaceFloatChild(int index) {
    ControlUI* child = ItemAt(index);
    if (!child || !child->IsVisible() || !child->IsFloat()) return;
    POINT offset = child->GetPresetOffset();
    int w = child->GetPresetWidth(), h = child->GetPresetHeight();
    const RECT& b = bounds_;
    RECT r;
    // A negative offset anchors the child to the right (bottom) edge.
    if (offset.x < 0) {
        r.left = b.right + offset.x - w;
        r.right = b.right + offset.x;
    } else {
        r.left = b.left + offset.x;
        r.right = r.left + w;
    }
    if (offset.y < 0) {
        r.top = b.bottom + offset.y - h;
        r.bottom = b.bottom + offset.y;
    } else {
        r.top = b.top + offset.y;
        r.bottom = r.top + h;
    }
    int width = b.right - b.left, height = b.bottom - b.top;
    // With a relative rule and a non-zero rule.baseWidth, the child moves by moveX/moveY percent
    // and grows by zoomX/zoomY percent of the difference between the current size and
    // rule.baseWidth/baseHeight. For base 200x100 and a current size of 300x100 with moveX 50 and
    // zoomX 0, dW is 100, left shifts by 50 and the width stays w. The current size is then passed
    // to SetRelativeBase.
    if (child->HasRelativeRule()) {
        RelativeRule rule = child->GetRelativeRule();
        if (rule.baseWidth != 0) {
            int dW = width - rule.baseWidth, dH = height - rule.baseHeight;
            r.top += dH * rule.moveY / 100;
            r.left += dW * rule.moveX / 100;
            r.bottom = r.top + dH * rule.zoomY / 100 + h;
            r.right = r.left + dW * rule.zoomX / 100 + w;
        }
        child->SetRelativeBase(width, height);
    }
    child->SetBounds(r);
}

// Takes the content area and the height the content needs. When content first overflows a hidden
// vertical bar, the bar is shown with range equal to the overflow at position 0, and SetBounds
// runs again with scrollProcessing_ set for that call only. For an area height of 300 and a
// required height of 450, the bar appears with range 150.
void ContainerUI::AdjustScrollBars(const RECT& area, int, int requiredHeight) {
    if (horizontalBar_ && horizontalBar_->IsVisible()) {
        horizontalBar_->SetBounds(
            RECT{area.left, area.bottom, area.right, area.bottom + horizontalBar_->GetPresetHeight()});
    }
    if (!verticalBar_) return;
    int height = area.bottom - area.top;
    int overflow = requiredHeight - height;
    if (requiredHeight > height && !verticalBar_->IsVisible()) {
        verticalBar_->SetVisible(true);
        verticalBar_->SetScrollRange(overflow);
        verticalBar_->SetScrollPos(0);
        // The bar takes room from the content: lay out once more with it.
        scrollProcessing_ = true;
        SetBounds(bounds_);
        scrollProcessing_ = false;
        return;
    }
    if (!verticalBar_->IsVisible()) return;
    // While content still overflows, or during that re-entry, the bar is placed at full height to
    // the right of area, and an unchanged range ends here. Otherwise the range takes the
    // overflow's magnitude, a zero range hides the bar and resets its position, and a position
    // that now reads lower than before triggers another SetBounds.
    if (overflow > 0 || scrollProcessing_) {
        verticalBar_->SetBounds(RECT{area.right, area.top, area.right + verticalBar_->GetPresetWidth(), area.bottom});
        if (verticalBar_->GetScrollRange() == overflow) return;
        int oldPos = verticalBar_->GetScrollPos();
        verticalBar_->SetScrollRange(std::abs(overflow));
        if (verticalBar_->GetScrollRange() == 0) {
            verticalBar_->SetVisible(false);
            verticalBar_->SetScrollPos(0);
        }
        if (oldPos > verticalBar_->GetScrollPos()) SetBounds(bounds_);
        return;
    }
    // No overflow is left, so the bar is hidden and zeroed, and the content is placed again
    // without it.
    verticalBar_->SetVisible(false);
    verticalBar_->SetScrollPos(0);
    verticalBar_->SetScrollRange(0);
    SetBounds(bounds_);
}

// ---- Scrolling -----------------------------------------------------------------------------

SIZE ContainerUI::GetScrollOffset() const {
    // A hidden bar counts as zero offset on its axis.
    SIZE s = {0, 0};
    if (verticalBar_ && verticalBar_->IsVisible()) s.cy = verticalBar_->GetScrollPos();
    if (horizontalBar_ && horizontalBar_->IsVisible()) s.cx = horizontalBar_->GetScrollPos();
    return s;
}

SIZE ContainerUI::GetScrollExtent() const {
    SIZE s = {0, 0};
    if (verticalBar_ && verticalBar_->IsVisible()) s.cy = verticalBar_->GetScrollRange();
    if (horizontalBar_ && horizontalBar_->IsVisible()) s.cx = horizontalBar_->GetScrollRange();
    return s;
}

// Children are shifted by the change the bar actually accepted, read back after SetScrollPos,
// rather than by the requested value. If the bar at 40 settles at 80 on ScrollTo(0, 100), the
// children move up by 40. Floating and hidden children stay put, and nothing is invalidated when
// neither axis moved.
void ContainerUI::ScrollTo(int x, int y) {
    int dx = 0, dy = 0;
    if (verticalBar_ && verticalBar_->IsVisible()) {
        int old = verticalBar_->GetScrollPos();
        verticalBar_->SetScrollPos(y);
        dy = verticalBar_->GetScrollPos() - old;
    }
    if (horizontalBar_ && horizontalBar_->IsVisible()) {
        int old = horizontalBar_->GetScrollPos();
        horizontalBar_->SetScrollPos(x);
        dx = horizontalBar_->GetScrollPos() - old;
    }
    if (dx == 0 && dy == 0) return;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible() || child->IsFloat()) continue;
        RECT r = child->GetBounds();
        OffsetRect(&r, -dx, -dy);
        child->SetBounds(r);
    }
    Invalidate();
}

namespace {
// One vertical line is the default font's height plus 8 scaled pixels: tmHeight 16 with Px(8) = 8
// gives 24. Without a manager the step is a flat 8.
int LineStep(WindowManager* manager) {
    if (!manager) return 8;
    return manager->DefaultFontRecord()->metrics.tmHeight + manager->Scale().Px(8);
}
}  // namespace

void ContainerUI::ScrollLineUp() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx, s.cy - LineStep(manager_));
}
void ContainerUI::ScrollLineDown() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx, s.cy + LineStep(manager_));
}
SIZE ContainerUI::PageSize() const {
    SIZE page = {bounds_.right - bounds_.left - inset_.left - inset_.right,
                 bounds_.bottom - bounds_.top - inset_.top - inset_.bottom};
    if (verticalBar_ && verticalBar_->IsVisible()) page.cx -= verticalBar_->GetPresetWidth();
    if (horizontalBar_ && horizontalBar_->IsVisible()) page.cy -= horizontalBar_->GetPresetHeight();
    return page;
}

void ContainerUI::ScrollPageUp() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx, s.cy - PageSize().cy);
}
void ContainerUI::ScrollPageDown() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx, s.cy + PageSize().cy);
}
void ContainerUI::ScrollToTop() { ScrollTo(GetScrollOffset().cx, 0); }
// The scroll range serves as the bottom position.
void ContainerUI::ScrollToBottom() { ScrollTo(GetScrollOffset().cx, GetScrollExtent().cy); }
void ContainerUI::ScrollLineLeft() {
    SIZE s = GetScrollOffset();
    // A horizontal line is 8 scaled pixels and does not depend on the font.
    ScrollTo(s.cx - (manager_ ? manager_->Scale().Px(8) : 8), s.cy);
}
void ContainerUI::ScrollLineRight() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx + (manager_ ? manager_->Scale().Px(8) : 8), s.cy);
}
void ContainerUI::ScrollPageLeft() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx - PageSize().cx, s.cy);
}
void ContainerUI::ScrollPageRight() {
    SIZE s = GetScrollOffset();
    ScrollTo(s.cx + PageSize().cx, s.cy);
}
void ContainerUI::ScrollToLeft() { ScrollTo(0, GetScrollOffset().cy); }
void ContainerUI::ScrollToRight() { ScrollTo(GetScrollExtent().cx, GetScrollOffset().cy); }

// Each side is handled through a reference to its member pointer. An unwanted bar is deleted and
// nulled, and a wanted one is created only when missing, so repeated calls keep an existing bar
// and its style. A new bar is owned here, attached without a parent, and given the manager's class
// defaults for its kind, scaled by Scale(), when the manager has any.
void ContainerUI::SetScrollBars(bool vertical, bool horizontal) {
    struct Side {
        ScrollBarUI*& bar;
        bool wanted;
        bool isHorizontal;
        const char16_t* defaults;
    } sides[] = {{verticalBar_, vertical, false, u"VScrollBar"}, {horizontalBar_, horizontal, true, u"HScrollBar"}};
    for (Side& side : sides) {
        if (!side.wanted) {
            delete side.bar;
            side.bar = nullptr;
            continue;
        }
        if (side.bar) continue;
        side.bar = new ScrollBarUI();
        side.bar->SetHorizontal(side.isHorizontal);
        side.bar->SetOwner(this);
        side.bar->Attach(manager_, nullptr, false);
        if (manager_) {
            if (const char16_t* defaults = manager_->FindClassDefaults(side.defaults)) {
                side.bar->ApplyAttributeString(LengthAttributes::ScaleList(defaults, manager_->Scale()).c_str());
            }
        }
    }
    RequestLayout();
}

// ---- Search, events, attributes, paint -----------------------------------------------------

ControlUI* ContainerUI::Search(FindControlProc visit, void* data, UINT flags) {
    // For a hit test, data must point to a POINT. A point outside the bounds finds nothing, and
    // with mouseChild_ off the children are skipped: only the bars and then the container itself
    // are tried. Otherwise the bars come first, then the container under kFindMeFirst, then the
    // children, last to first under kFindTopFirst. A child's hit counts only if it floats or the
    // point lies in the inner area without bars.
    if ((flags & kFindVisible) && !IsVisible()) return nullptr;
    if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
    const POINT* point = static_cast<const POINT*>(data);
    if (flags & kFindHitTest) {
        if (!PtInRect(&bounds_, *point)) return nullptr;
        if (!mouseChild_) {
            ControlUI* found = nullptr;
            if (verticalBar_) found = verticalBar_->Search(visit, data, flags);
            if (!found && horizontalBar_) found = horizontalBar_->Search(visit, data, flags);
            return found ? found : ControlUI::Search(visit, data, flags);
        }
    }
    if (verticalBar_) {
        if (ControlUI* found = verticalBar_->Search(visit, data, flags)) return found;
    }
    if (horizontalBar_) {
        if (ControlUI* found = horizontalBar_->Search(visit, data, flags)) return found;
    }
    if (flags & kFindMeFirst) {
        if (ControlUI* found = ControlUI::Search(visit, data, flags)) return found;
    }
    RECT inner = InnerRect(true);
    int count = items_.Count();
    for (int k = 0; k < count; ++k) {
        ControlUI* child = ItemAt((flags & kFindTopFirst) ? count - 1 - k : k);
        ControlUI* found = child->Search(visit, data, flags);
        if (!found) continue;
        if (!(flags & kFindHitTest) || found->IsFloat() || PtInRect(&inner, *point)) return found;
    }
    if (!(flags & kFindMeFirst)) return ControlUI::Search(visit, data, flags);
    return nullptr;
}

void ContainerUI::HandleEvent(ControlEvent& event) {
    // With mouse input disabled, mouse events go to the parent, or to the base handler when there
    // is no parent.
    if (!mouseEnabled_ && event.type >= kFirstMouseEvent && event.type <= kLastMouseEvent) {
        if (parent_) parent_->HandleEvent(event);
        else ControlUI::HandleEvent(event);
        return;
    }
    if (event.type == kEventSetFocus) {
        focused_ = true;
        return;
    }
    if (event.type == kEventKillFocus) {
        focused_ = false;
        return;
    }
    // Keys and the wheel scroll vertically when the vertical bar is visible and enabled, and
    // horizontally only when it is not and the horizontal bar is. Unmatched keys reach ControlUI.
    bool vertical = verticalBar_ && verticalBar_->IsVisible() && verticalBar_->IsEnabled();
    bool horizontal = !vertical && horizontalBar_ && horizontalBar_->IsVisible() && horizontalBar_->IsEnabled();
    if (vertical || horizontal) {
        if (event.type == kEventKeyDown) {
            switch (event.key) {
                case VK_PRIOR: vertical ? ScrollPageUp() : ScrollPageLeft(); return;
                case VK_NEXT: vertical ? ScrollPageDown() : ScrollPageRight(); return;
                case VK_END: vertical ? ScrollToBottom() : ScrollToRight(); return;
                case VK_HOME: vertical ? ScrollToTop() : ScrollToLeft(); return;
                case VK_UP: vertical ? ScrollLineUp() : ScrollLineLeft(); return;
                case VK_DOWN: vertical ? ScrollLineDown() : ScrollLineRight(); return;
                default: break;
            }
        } else if (event.type == kEventScrollWheel) {
            // A non-zero low word of wParam scrolls down or right, one line step per event.
            bool down = LOWORD(event.wParam) != 0;
            if (vertical) down ? ScrollLineDown() : ScrollLineUp();
            else down ? ScrollLineRight() : ScrollLineLeft();
            return;
        }
    }
    ControlUI::HandleEvent(event);
}

// inset reads four numbers: left, top, right, bottom. The bar toggles keep the other axis as it
// stands, and each style attribute creates its bar if needed before applying the style string to
// it.
void ContainerUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"inset") {
        int v[4];
        AttributeText::ParseNumbers(value, v, 4);
        SetInset(RECT{v[0], v[1], v[2], v[3]});
    } else if (n == u"mousechild") {
        SetMouseChild(AttributeText::ToBool(value));
    } else if (n == u"vscrollbar") {
        SetScrollBars(AttributeText::ToBool(value), horizontalBar_ != nullptr);
    } else if (n == u"vscrollbarstyle") {
        SetScrollBars(true, horizontalBar_ != nullptr);
        if (verticalBar_) verticalBar_->ApplyAttributeString(value);
    } else if (n == u"hscrollbar") {
        SetScrollBars(verticalBar_ != nullptr, AttributeText::ToBool(value));
    } else if (n == u"hscrollbarstyle") {
        SetScrollBars(verticalBar_ != nullptr, true);
        if (horizontalBar_) horizontalBar_->ApplyAttributeString(value);
    } else if (n == u"childpadding") {
        SetChildPadding(AttributeText::ToInt(value));
    } else {
        ControlUI::SetAttribute(name, value);
    }
}

// Painting stays within bounds intersected with dirty. Non-floating children are clipped to the
// inner area without bars and painted only where they meet it. When the dirty area misses that
// inner area entirely, only floating children are tried. The bars paint last, over the children.
void ContainerUI::Paint(HDC dc, const RECT& dirty) {
    RECT area;
    if (!IntersectRect(&area, &dirty, &bounds_)) return;
    ClipScope clip(dc, area);
    ControlUI::Paint(dc, dirty);
    if (items_.Count() > 0) {
        RECT inner = InnerRect(true);
        RECT innerDirty;
        if (IntersectRect(&innerDirty, &dirty, &inner)) {
            ClipScope childClip(dc, innerDirty);
            for (int i = 0; i < items_.Count(); ++i) {
                ControlUI* child = ItemAt(i);
                if (!child->IsVisible()) continue;
                RECT cb = child->GetBounds();
                if (!Meets(cb, dirty)) continue;
                if (child->IsFloat()) {
                    if (!Meets(cb, bounds_)) continue;
                    // A floating child may reach into the inset: paint it with the outer clip.
                    childClip.Suspend();
                    child->Paint(dc, dirty);
                    childClip.Resume();
                } else if (Meets(cb, inner)) {
                    child->Paint(dc, dirty);
                }
            }
        } else {
            for (int i = 0; i < items_.Count(); ++i) {
                ControlUI* child = ItemAt(i);
                RECT cb = child->GetBounds();
                if (child->IsVisible() && child->IsFloat() && Meets(cb, dirty) && Meets(cb, bounds_)) {
                    child->Paint(dc, dirty);
                }
            }
        }
    }
    if (verticalBar_ && verticalBar_->IsVisible() && Meets(verticalBar_->GetBounds(), dirty)) {
        verticalBar_->Paint(dc, dirty);
    }
    if (horizontalBar_ && horizontalBar_->IsVisible() && Meets(horizontalBar_->GetBounds(), dirty)) {
        horizontalBar_->Paint(dc, dirty);
    }
}

}  // namespace sky
