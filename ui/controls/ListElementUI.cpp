/*
 * Implements the base of list items. An item keeps its selection itself and reports it to the
 * owner list, which it finds by casting the control given to SetOwner to IListOwner. With an
 * owner, events the item does not consume go to the owner's HandleItemEvent, and so do all mouse
 * events while mouse input is off. Painting fills the background from the owner's shared item
 * style and leaves the text to the subclass's PaintItemText. Repaints are clipped to the parent
 * container's visible area.
 */
#include "ui/controls/ListElementUI.h"

#include "base/Assert.h"
#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/StateImage.h"
#include "ui/core/SkinRenderer.h"
#include "ui/core/WindowManager.h"

namespace sky {

void* ListElementUI::CastTo(const char16_t* kind) {
    UIString k(kind);
    // Its class name without the suffix is answered too.
    if (k == kKind.name || k == u"ListElement") return this;
    // Kinds this class does not answer to go up the ControlUI chain.
    return ControlUI::CastTo(kind);
}

void ListElementUI::SetOwner(ControlUI* owner) {
    // As yields null for a control that is not a list owner, so a non-null owner that is not
    // list-like leaves owner_ null.
    owner_ = As<IListOwner>(owner);
    SKY_ASSERT(owner_ || !owner);  // only a list-like control hands itself over as the owner
}

bool ListElementUI::Trigger() {
    // itemactivate goes out only when the base trigger succeeds; otherwise false passes on.
    if (!ControlUI::Trigger()) return false;
    if (manager_) manager_->SendNotification(this, u"itemactivate");
    return true;
}

bool ListElementUI::MarkSelected(bool selected) {
    // A disabled item refuses either change and returns false.
    if (!IsEnabled()) return false;
    // Asking for the state it already has succeeds without telling the owner or repainting.
    if (selected == selected_) return true;
    selected_ = selected;
    // Only selecting tells the owner, by this item's index (-1 if SetIndex was never called);
    // deselecting just repaints.
    if (selected_ && owner_) owner_->SelectIndex(index_, false);
    InvalidateItem();
    return true;
}

void ListElementUI::SetVisible(bool visible) {
    ControlUI::SetVisible(visible);
    // Reads IsVisible() rather than the argument, so the check follows the state the base left.
    // Hiding a selected item clears it and tells the owner that nothing is selected (-1).
    if (!IsVisible() && selected_) {
        selected_ = false;
        if (owner_) owner_->SelectIndex(-1, false);
    }
}

void ListElementUI::InvalidateItem() {
    if (!IsVisible()) return;
    RECT r = bounds_;
    if (parent_) {
        if (auto* container = As<ContainerUI>(parent_)) {
            RECT inner = container->VisibleArea();
            // An item entirely outside the visible area is not invalidated, including a row parked
            // at an empty rectangle.
            if (!IntersectRect(&r, &r, &inner)) return;
        }
    }
    InvalidateClipped(r);
}

void ListElementUI::HandleEvent(ControlEvent& event) {
    // With mouse input off, mouse events skip the double-click handling below.
    if (!mouseEnabled_ && event.type >= kFirstMouseEvent && event.type <= kLastMouseEvent) {
        if (owner_) owner_->HandleItemEvent(event);
        else ControlUI::HandleEvent(event);
        return;
    }
    // Return reaches the item because GetInputFlags asks for it. A trigger is not passed on to the
    // owner.
    if ((event.type == kEventDblClick || (event.type == kEventKeyDown && event.key == VK_RETURN)) && IsEnabled()) {
        Trigger();
        InvalidateItem();
        return;
    }
    if (owner_) owner_->HandleItemEvent(event);
    else ControlUI::HandleEvent(event);
}

void ListElementUI::SetAttribute(const char16_t* name, const char16_t* value) {
    // Goes through MarkSelected, so a disabled item stays unselected.
    if (UIString(name) == u"selected") MarkSelected(true);
    else ControlUI::SetAttribute(name, value);
}

void ListElementUI::Paint(HDC dc, const RECT& dirty) {
    // paintRect_ keeps the overlap with the dirty area; an item outside it paints nothing.
    if (!IntersectRect(&paintRect_, &dirty, &bounds_)) return;
    PaintItemBackground(dc);
    PaintItemText(dc, bounds_);
}

void ListElementUI::PaintItemBackground(HDC dc) {
    if (!owner_) return;
    ListItemStyle* style = owner_->GetItemStyle();
    // With altBk off every row counts as even. With it on, odd rows get no bkColor: row 3, neither
    // hot, selected nor disabled, is not filled.
    bool even = !style->altBk || index_ % 2 == 0;
    DWORD color = even ? style->bkColor : 0;
    // Later states override earlier ones: disabled beats selected, which beats hot.
    if (IsHot()) color = style->hotBkColor;
    if (selected_) color = style->selectedBkColor;
    if (!IsEnabled()) color = style->disabledBkColor;
    if (color != 0) SkinRenderer::FillColor(dc, bounds_, color);
    // The first image that draws ends the step; images that fail are dropped.
    if (!IsEnabled() && DrawOrDrop(*this, dc, style->disabledImage)) return;
    if (selected_ && DrawOrDrop(*this, dc, style->selectedImage)) return;
    if (IsHot() && DrawOrDrop(*this, dc, style->hotImage)) return;
    // The item's own bkImage_ is drawn only on even rows and replaces the style's bkImage, which
    // otherwise goes on every row.
    if (!bkImage_.IsEmpty()) {
        if (even) DrawOrDrop(*this, dc, bkImage_);
    } else {
        DrawOrDrop(*this, dc, style->bkImage);
    }
    if (style->lineColor != 0) {
        // The separator line is the item's last pixel row.
        RECT line = {bounds_.left, bounds_.bottom - 1, bounds_.right, bounds_.bottom - 1};
        SkinRenderer::StrokeLine(dc, line, 1, style->lineColor);
    }
}

}  // namespace sky
