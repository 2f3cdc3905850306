/*
 * Tracks the shown page in selectedIndex_ (-1 when none) as pages are inserted, removed, cleared
 * or selected, and hides the other pages. SetBounds gives the selected page the inset area less
 * its padding, and places floating children separately.
 */
#include "ui/controls/TabLayoutUI.h"

#include "ui/controls/LayoutMath.h"
#include "ui/core/AttributeText.h"
#include "ui/core/WindowManager.h"

namespace sky {

void* TabLayoutUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ContainerUI::CastTo(kind);
}

bool TabLayoutUI::Insert(ControlUI* control, int index) {
    if (!ContainerUI::Insert(control, index)) return false;
    // Example: with page 1 selected, inserting at 3 hides the new page. Inserting at 0 or 1 moves
    // the selected page to 2.
    if (selectedIndex_ == -1 && control->IsVisible()) selectedIndex_ = IndexOf(control);
    else if (selectedIndex_ == -1 || selectedIndex_ < index) control->SetVisible(false);
    else ++selectedIndex_;
    return true;
}

bool TabLayoutUI::Remove(ControlUI* control) {
    int index = IndexOf(control);
    if (!ContainerUI::Remove(control)) return false;
    // When the selected page is removed, the first remaining page is made visible.
    if (index == selectedIndex_) {
        if (ControlUI* first = ItemAt(0)) {
            first->SetVisible(true);
            RequestParentLayout();
        }
    } else if (index < selectedIndex_) {
        --selectedIndex_;
    }
    return true;
}

void TabLayoutUI::Clear() {
    selectedIndex_ = -1;
    ContainerUI::Clear();
    RequestParentLayout();
}

bool TabLayoutUI::SelectPage(int index) {
    if (index < 0 || index >= Count()) return false;
    if (index == selectedIndex_) return true;
    int old = selectedIndex_;
    selectedIndex_ = index;
    // Every page but the chosen one is hidden; the chosen page also takes focus.
    for (int i = 0; i < Count(); ++i) {
        if (i == index) {
            ItemAt(i)->SetVisible(true);
            ItemAt(i)->SetFocus();
        } else {
            ItemAt(i)->SetVisible(false);
        }
    }
    RequestParentLayout();
    if (manager_) {
        manager_->MoveFocus(true);
        // tabselect carries the new index and the previous one, which is -1 when nothing was
        // selected.
        manager_->SendNotification(this, u"tabselect", selectedIndex_, old);
    }
    return true;
}

void TabLayoutUI::SetAttribute(const char16_t* name, const char16_t* value) {
    // An index out of range is ignored by SelectPage; the attribute still goes on to ContainerUI.
    if (UIString(name) == u"selectedid") SelectPage(AttributeText::ToInt(value));
    ContainerUI::SetAttribute(name, value);
}

void TabLayoutUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    RECT r = ShrinkRect(bounds_, inset_);
    for (int i = 0; i < Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            PlaceFloatChild(i);
            continue;
        }
        // A visible, non-floating child that is not the selected page is not laid out.
        if (i != selectedIndex_) continue;
        RECT area = ShrinkRect(r, child->GetPadding());
        SIZE room = {area.right - area.left, area.bottom - area.top};
        SIZE size = child->MeasureSize(room);
        // A measured size of 0 on an axis means fill the room. Negative room is clamped to 0
        // first.
        int width = size.cx == 0 ? std::max(0, static_cast<int>(room.cx)) : size.cx;
        int height = size.cy == 0 ? std::max(0, static_cast<int>(room.cy)) : size.cy;
        width = ClampSize(width, child->GetMinWidth(), child->GetMaxWidth());
        height = ClampSize(height, child->GetMinHeight(), child->GetMaxHeight());
        child->SetBounds(RECT{area.left, area.top, area.left + width, area.top + height});
    }
}

}  // namespace sky
