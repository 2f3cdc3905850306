/*
 * Runs a drop-down box that owns its items but shows only the selected one, painted into its
 * padded bounds, while the items themselves stay parked at an empty rectangle. Trigger opens a
 * ComboWnd popup, which borrows the items and records itself in dropWindow_ until DropWindowGone
 * clears it. Insert, Remove, MoveItem and Clear keep each ListElementUI's index and selectedIndex_
 * on the same element, and they tell an open popup first. Keys and the wheel change the selection
 * through SeekSelectable and SelectIndex, which marks the elements and sends "itemselect".
 */
#include "ui/controls/ComboUI.h"

#include "ui/core/AccessibleEvents.h"
#include "ui/controls/ComboWnd.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ListElementUI.h"
#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"
#include "ui/core/WindowManager.h"

#include <string>

namespace sky {

ComboUI::~ComboUI() {
    // Detach hands the items back and clears the popup's owner before destroying it, so
    // OnWindowDestroyed returns early and never calls back into this half-destroyed combo.
    if (dropWindow_) dropWindow_->Detach();
}

void* ComboUI::CastTo(const char16_t* kind) {
    UIString k(kind);
    if (k == kKind.name) return this;
    // The static_cast adjusts the pointer to the IListOwner base, which is not at the same address
    // as this.
    if (k == IListOwner::kKind.name) return static_cast<IListOwner*>(this);
    return ContainerUI::CastTo(kind);
}

bool ComboUI::Trigger() {
    if (!ControlUI::Trigger()) return false;
    // An open list stays open: a second Trigger, such as F4, neither closes nor reopens it.
    if (dropWindow_) return true;
    ComboWnd::Open(this);  // sets dropWindow_ while the list is open
    if (manager_) manager_->SendNotification(this, u"dropdown");
    Invalidate();
    return true;
}

void ComboUI::DropWindowGone() {
    // Called from ComboWnd::OnWindowDestroyed; clearing kPushed ends the pressed look that a
    // button down set.
    dropWindow_ = nullptr;
    comboState_ &= ~static_cast<UINT>(kPushed);
    Invalidate();
}

UIString ComboUI::GetText() const {
    // Empty whenever ItemAt yields no item for selectedIndex_.
    ControlUI* item = ItemAt(selectedIndex_);
    return item ? item->GetText() : UIString();
}

void ComboUI::SetEnabled(bool enabled) {
    ControlUI::SetEnabled(enabled);
    // Disabling drops every state bit, hot and pushed included, so the box repaints in its plain
    // disabled state.
    if (!IsEnabled()) comboState_ = 0;
}

void ComboUI::SetBounds(RECT rect) {
    // Items are laid out only in the popup; in the box they are parked at an empty rectangle, but
    // not while the open list holds them (a layout of the dialog would hide them from the list).
    if (!dropWindow_ || !dropWindow_->HoldsItems()) {
        for (int i = 0; i < Count(); ++i) {
            ControlUI* item = ItemAt(i);
            RECT r = item->GetBounds();
            if (r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0) {
                item->SetBounds(RECT{0, 0, 0, 0});  // most are parked already: no need to touch them
            }
        }
    }
    ControlUI::SetBounds(rect);
}

void ComboUI::ApplyScale(const DisplayScale& scale) {
    ContainerUI::ApplyScale(scale);
    // A width of 0 makes ComboWnd::Open use the box's own width; this replaces any width set by
    // SetDropBoxSize, while the height is the 150 limit at the new scale.
    dropBoxSize_ = SIZE{0, scale.Px(kDropBoxHeight)};
}

SIZE ComboUI::MeasureSize(SIZE) {
    if (presetHeight_ != 0 || !manager_) return SIZE{presetWidth_, presetHeight_};
    // A preset height wins; otherwise the default font's height plus 12 scaled pixels, for example
    // 16 + 12 = 28 where Px(12) is 12.
    return SIZE{presetWidth_, manager_->DefaultFontRecord()->metrics.tmHeight + manager_->Scale().Px(12)};
}

// ---- Items and selection -------------------------------------------------------------------

void ComboUI::Renumber(int from) {
    // Items that are not ListElementUI get no index and are skipped.
    for (int i = from; i < Count(); ++i) {
        if (ListElementUI* element = As<ListElementUI>(ItemAt(i))) element->SetIndex(i);
    }
}

bool ComboUI::Insert(ControlUI* control, int index) {
    if (!ContainerUI::Insert(control, index)) return false;
    if (ListElementUI* element = As<ListElementUI>(control)) element->SetOwner(this);
    Renumber(index);
    // Keeps the same element selected: with 3 selected, inserting at 2 or at 3 moves the selection
    // to 4.
    if (selectedIndex_ >= index) ++selectedIndex_;
    if (dropWindow_) dropWindow_->ItemInserted(control, index);
    return true;
}

bool ComboUI::Remove(ControlUI* control) {
    int index = IndexOf(control);
    if (index < 0) return false;
    // An open list lets go of the item before it is discarded.
    if (dropWindow_) dropWindow_->ItemLeaving(control);
    if (!ContainerUI::Remove(control)) return false;
    Renumber(index);
    if (index == selectedIndex_) {
        // Cleared before reselecting, so SelectIndex does not try to unmark whatever item now sits
        // at the removed index.
        selectedIndex_ = -1;
        SelectIndex(SeekSelectable(index, false), false);
    } else if (index < selectedIndex_) {
        // Example: with 5 selected, removing item 2 moves the selection to 4.
        --selectedIndex_;
    }
    return true;
}

void ComboUI::Clear() {
    if (dropWindow_) dropWindow_->AllItemsLeaving();
    selectedIndex_ = -1;
    ContainerUI::Clear();
}

bool ComboUI::MoveItem(ControlUI* control, int index) {
    // The selected control, not its index, is remembered, because a move can shift items on either
    // side; Renumber(0) covers both directions.
    ControlUI* selected = ItemAt(selectedIndex_);
    if (!ContainerUI::MoveItem(control, index)) return false;
    if (dropWindow_) dropWindow_->ItemMoved(control, index);
    Renumber(0);
    if (selected) selectedIndex_ = IndexOf(selected);
    return true;
}

bool ComboUI::SelectIndex(int index, bool takeFocus) {
    // Reselecting the current index sends no notification and counts as success.
    if (index == selectedIndex_) return true;
    int previous = selectedIndex_;
    if (selectedIndex_ >= 0) {
        ListElementUI* old = As<ListElementUI>(ItemAt(selectedIndex_));
        // An old item that is not a list element blocks any change, and the selection stays as it
        // was.
        if (!old) return false;
        old->MarkSelected(false);
        selectedIndex_ = -1;
    }
    if (index < 0 || Count() == 0) return false;
    // The index is clamped to the last item: with 3 items, 7 becomes 2. A rejected target from
    // here on leaves no selection, since the old one was already cleared.
    if (index >= Count()) index = Count() - 1;
    ControlUI* item = ItemAt(index);
    ListElementUI* element = As<ListElementUI>(item);
    if (!element || !item->IsVisible() || !item->IsEnabled()) return false;
    selectedIndex_ = index;
    // Focus moves to the item only while the list is open or when the caller asks for it.
    if (dropWindow_ || takeFocus) item->SetFocus();
    element->MarkSelected(true);
    AccessibleEvents::Raise(EVENT_OBJECT_VALUECHANGE, this);
    // The notification carries the new index and the previous one, which can be -1.
    if (manager_) manager_->SendNotification(this, u"itemselect", selectedIndex_, previous);
    Invalidate();
    return true;
}

// ---- Events, attributes, paint -------------------------------------------------------------

void ComboUI::HandleEvent(ControlEvent& event) {
    if (!mouseEnabled_ && event.type >= kFirstMouseEvent && event.type <= kLastMouseEvent) {
        // With mouse input disabled, the event goes to the parent, or to ContainerUI when there is
        // no parent.
        if (parent_) parent_->HandleEvent(event);
        else ContainerUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
        case kEventSetFocus:
        case kEventKillFocus:
            Invalidate();
            return;
        case kEventButtonDown:
            if (IsEnabled()) {
                Trigger();
                // kPushed outlives the release: only DropWindowGone clears it, so the box looks
                // pressed while its list is open.
                comboState_ |= kPushed | kCaptured;
                Invalidate();
            }
            return;
        case kEventButtonUp:
        case kEventCaptureLost:
            if (comboState_ & kCaptured) {
                comboState_ &= ~static_cast<UINT>(kCaptured);
                Invalidate();
            }
            return;
        case kEventMouseMove:
        case kEventContextMenu:
            return;
        case kEventKeyDown:
            switch (event.key) {
                case VK_PRIOR:
                // Page Up and Page Down step by one item, just like the arrows.
                case VK_UP: SelectIndex(SeekSelectable(selectedIndex_ - 1, false), false); return;
                case VK_NEXT:
                case VK_DOWN: SelectIndex(SeekSelectable(selectedIndex_ + 1, true), false); return;
                case VK_END: SelectIndex(SeekSelectable(Count() - 1, true), false); return;
                case VK_HOME: SelectIndex(SeekSelectable(0, false), false); return;
                case VK_F4: Trigger(); return;
                default: break;
            }
            break;
        case kEventMouseLeave:
            if (comboState_ & kHot) {
                comboState_ &= ~static_cast<UINT>(kHot);
                Invalidate();
            }
            return;
        case kEventMouseEnter:
            // Hot is set only when the reported point really lies inside the box.
            if (PtInRect(&bounds_, event.mouse)) {
                comboState_ |= kHot;
                Invalidate();
            }
            return;
        case kEventScrollWheel: {
            // A nonzero low word means down; ComboWnd sends 1 for a negative wheel delta.
            bool down = LOWORD(event.wParam) != 0;
            SelectIndex(down ? SeekSelectable(selectedIndex_ + 1, true) : SeekSelectable(selectedIndex_ - 1, false),
                        false);
            return;
        }
        default:
            break;
    }
    ControlUI::HandleEvent(event);
}

void ComboUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    // Every item* attribute writes into itemStyle_, which the items reach through GetItemStyle;
    // only itemshowhtml invalidates at once.
    ListItemStyle& s = itemStyle_;
    auto color = [value] { return AttributeText::ParseColor(value, false); };
    auto rect = [value] {
        int v[4];
        AttributeText::ParseNumbers(value, v, 4);
        return RECT{v[0], v[1], v[2], v[3]};
    };
    if (n == u"textpadding") {
        textPadding_ = rect();
        Invalidate();
    } else if (n == u"normalimage") StoreAndInvalidate(normalImage_, UIString(value));
    else if (n == u"hotimage") StoreAndInvalidate(hotImage_, UIString(value));
    else if (n == u"pushedimage") StoreAndInvalidate(pushedImage_, UIString(value));
    else if (n == u"focusedimage") StoreAndInvalidate(focusedImage_, UIString(value));
    else if (n == u"disabledimage") StoreAndInvalidate(disabledImage_, UIString(value));
    else if (n == u"dropbox") dropBoxAttributes_ = value;
    else if (n == u"itemfont") s.font = AttributeText::ToInt(value);
    else if (n == u"itemalign") {
        std::u16string words(value ? value : u"");
        // Words are found as substrings and applied in the order left, center, right, so "left
        // right" ends up right-aligned.
        if (words.find(u"left") != std::u16string::npos) s.textStyle &= ~static_cast<UINT>(DT_CENTER | DT_RIGHT);
        if (words.find(u"center") != std::u16string::npos) s.textStyle = (s.textStyle & ~static_cast<UINT>(DT_RIGHT)) | DT_CENTER;
        if (words.find(u"right") != std::u16string::npos) s.textStyle = (s.textStyle & ~static_cast<UINT>(DT_CENTER)) | DT_RIGHT;
    } else if (n == u"itemtextpadding") s.textPadding = rect();
    else if (n == u"itemtextcolor") s.textColor = color();
    else if (n == u"itembkcolor") s.bkColor = color();
    else if (n == u"itemselectedtextcolor") s.selectedTextColor = color();
    else if (n == u"itemselectedbkcolor") s.selectedBkColor = color();
    else if (n == u"itemhottextcolor") s.hotTextColor = color();
    else if (n == u"itemhotbkcolor") s.hotBkColor = color();
    else if (n == u"itemdisabledtextcolor") s.disabledTextColor = color();
    else if (n == u"itemdisabledbkcolor") s.disabledBkColor = color();
    else if (n == u"itemlinecolor") s.lineColor = color();
    else if (n == u"itembkimage") s.bkImage = value;
    else if (n == u"itemselectedimage") s.selectedImage = value;
    else if (n == u"itemhotimage") s.hotImage = value;
    else if (n == u"itemdisabledimage") s.disabledImage = value;
    else if (n == u"itemaltbk") s.altBk = AttributeText::ToBool(value);
    else if (n == u"itemshowhtml") StoreAndInvalidate(s.showHtml, AttributeText::ToBool(value));
    else ContainerUI::SetAttribute(name, value);
}

void ComboUI::PaintStateImage(HDC dc) {
    // Focus and enabled are read again at each paint; the image order is disabled, pushed, hot,
    // focused, then normal.
    if (IsFocused()) comboState_ |= kFocused;
    else comboState_ &= ~static_cast<UINT>(kFocused);
    if (!IsEnabled()) comboState_ |= kDisabled;
    else comboState_ &= ~static_cast<UINT>(kDisabled);
    UIString* choice = nullptr;
    if (comboState_ & kDisabled) choice = &disabledImage_;
    else if (comboState_ & kPushed) choice = &pushedImage_;
    else if (comboState_ & kHot) choice = &hotImage_;
    else if (comboState_ & kFocused) choice = &focusedImage_;
    if (choice && DrawOrDrop(*this, dc, *choice)) return;
    DrawOrDrop(*this, dc, normalImage_);
}

void ComboUI::PaintText(HDC dc) {
    ControlUI* item = ItemAt(selectedIndex_);
    if (!item) return;
    RECT r = {bounds_.left + textPadding_.left, bounds_.top + textPadding_.top, bounds_.right - textPadding_.right,
              bounds_.bottom - textPadding_.bottom};
    if (ListElementUI* element = As<ListElementUI>(item)) {
        // List elements draw their own text into the padded rectangle.
        element->PaintItemText(dc, r);
        return;
    }
    RECT saved = item->GetBounds();
    // Another control is moved into the box only for this paint, then put back at its parked
    // bounds.
    item->SetBounds(r);
    item->Paint(dc, r);
    item->SetBounds(saved);
}

}  // namespace sky
