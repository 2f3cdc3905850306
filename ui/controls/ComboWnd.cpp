#include "ui/controls/ComboWnd.h"

#include "ui/core/LengthAttributes.h"

#include "ui/controls/ComboUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/VerticalLayoutUI.h"

#include <algorithm>

#include <windowsx.h>

namespace sky {

bool ComboWnd::Open(ComboUI* owner) {
    WindowManager* ownerManager = owner->GetWindowManager();
    if (!ownerManager || !ownerManager->GetWindow()) return false;
    HWND dialog = ownerManager->GetWindow();
    SIZE size = owner->GetDropBoxSize();
    RECT box = owner->GetBounds();
    RECT r = box;
    r.top = r.bottom;
    if (size.cx > 0) r.right = r.left + size.cx;
    // The items' heights up to the drop box's: the rest would only be scrolled to.
    int needed = ownerManager->Scale().Px(4);
    for (int i = 0; i < owner->Count() && needed < size.cy; ++i) {
        ControlUI* item = owner->ItemAt(i);
        if (item->IsVisible()) needed += item->MeasureSize(SIZE{r.right - r.left, size.cy}).cy;
    }
    int height = std::min<int>(size.cy, needed);
    r.bottom = r.top + height;
    MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&r), 2);
    MONITORINFO info = {sizeof info};
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &info);
    if (r.bottom > info.rcWork.bottom) {
        // No room below: open above the box.
        RECT above = {box.left, box.top - height, box.left + (r.right - r.left), box.top};
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&above), 2);
        r = above;
    }
    auto* wnd = new ComboWnd();  // deletes itself with its window
    wnd->owner_ = owner;
    wnd->oldSelection_ = owner->GetSelectedIndex();
    // Known to the combo before the window exists: whatever ends the window from then on, even
    // inside its creation or showing, tells the combo through OnWindowDestroyed.
    owner->dropWindow_ = wnd;
    HWND popup = wnd->CreateWnd(dialog, nullptr, WS_POPUP, WS_EX_TOOLWINDOW, r);
    if (!popup) {
        owner->dropWindow_ = nullptr;  // wnd is gone with its failed creation
        return false;
    }
    ShowWindow(popup, SW_SHOW);
    // The dialog keeps its active look while its list is open.
    if (IsWindow(popup)) SendMessageW(GetAncestor(popup, GA_ROOTOWNER), WM_NCACTIVATE, TRUE, 0);
    return owner->dropWindow_ != nullptr;
}

void ComboWnd::EnsureVisible(int index) {
    if (!owner_ || owner_->GetSelectedIndex() < 0 || !layout_) return;
    if (!layout_->ItemAt(index)) return;
    RECT i = layout_->ItemRect(index);  // also for a row out of view
    RECT l = layout_->GetBounds();
    if (ScrollBarUI* bar = layout_->GetHorizontalBar()) {
        if (bar->IsVisible()) l.bottom -= bar->GetPresetHeight();
    }
    if (i.top >= l.top && i.bottom <= l.bottom) return;
    int dy = i.bottom > l.bottom ? i.bottom - l.bottom : i.top - l.top;
    SIZE offset = layout_->GetScrollOffset();
    layout_->ScrollTo(offset.cx, offset.cy + dy);
}

void ComboWnd::HandBack() {
    if (handedBack_ || !owner_) return;
    handedBack_ = true;
    // The items go back to the combo, which parks them; the popup's manager forgets them first.
    for (int i = 0; i < owner_->Count(); ++i) manager_.ForgetControl(owner_->ItemAt(i));
    if (layout_) layout_->Clear();
    owner_->Attach(owner_->GetWindowManager(), owner_->GetParent(), false);
    owner_->SetBounds(owner_->GetBounds());
}

void ComboWnd::LayOutNow() {
    // Not at the next paint: a click before it must find the items where they now are.
    layout_->SetBounds(layout_->GetBounds());
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ComboWnd::ItemInserted(ControlUI* item, int index) {
    if (!HoldsItems()) return;
    layout_->Insert(item, index);
    LayOutNow();
}

void ComboWnd::ItemMoved(ControlUI* item, int index) {
    if (!HoldsItems()) return;
    layout_->MoveItem(item, index);
    LayOutNow();
}

void ComboWnd::ItemLeaving(ControlUI* item) {
    if (!HoldsItems()) return;
    manager_.ForgetControl(item);  // hovered, pressed or focused here
    layout_->Remove(item);         // the layout does not own the items
    LayOutNow();
}

void ComboWnd::AllItemsLeaving() {
    if (!HoldsItems()) return;
    for (int i = 0; i < layout_->Count(); ++i) manager_.ForgetControl(layout_->ItemAt(i));
    layout_->Clear();
    LayOutNow();
}

void ComboWnd::Detach() {
    HandBack();
    owner_ = nullptr;
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT ComboWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            manager_.AttachToWindow(hwnd_);
            WindowManager* ownerManager = owner_->GetWindowManager();
            // Before anything is attached: the items keep the lengths of their dialog's scale.
            manager_.SetScale(ownerManager->Scale());
            const DisplayScale& scale = ownerManager->Scale();
            manager_.ShareResourcesWith(ownerManager);
            layout_ = new VerticalLayoutUI();  // handed to manager_ as its root below
            layout_->Attach(&manager_, nullptr, true);
            if (const char16_t* defaults = manager_.FindClassDefaults(u"VerticalLayout")) {
                layout_->ApplyAttributeString(LengthAttributes::ScaleList(defaults, scale).c_str());
            }
            layout_->SetInset(RECT{scale.Px(2), scale.Px(2), scale.Px(2), scale.Px(2)});
            layout_->SetBkColor(0xFFFFFFFF);
            layout_->SetBorderColor(0xFF0093D1);
            layout_->SetBorderSize(scale.Px(1));
            layout_->SetOwnsChildren(false);  // the items stay the combo's
            // The items are rows of the combo's one item style: only those in view are laid out,
            // painted and hit-tested, however many albums the list holds.
            layout_->SetEqualRows(true);
            layout_->SetScrollBars(true, false);
            layout_->ApplyAttributeString(owner_->GetDropBoxAttributes().c_str());
            // The root first: each item is then attached to this manager once, as it is appended,
            // not a second time with the whole tree. No control here is a tab stop, so the first
            // paint need not look for one among the items.
            manager_.SetRootControl(layout_);
            manager_.CancelFocusStep();
            for (int i = 0; i < owner_->Count(); ++i) layout_->Append(owner_->ItemAt(i));
            RECT client;
            GetClientRect(hwnd_, &client);
            layout_->SetBounds(client);
            owner_->SelectIndex(oldSelection_, true);
            EnsureVisible(oldSelection_);
            break;
        }
        case WM_SIZE: {
            // The size it was created with, which WM_CREATE laid out already: laying the rows out
            // again would only check every item once more.
            RECT client;
            GetClientRect(hwnd_, &client);
            RECT laidOut = layout_ ? layout_->GetBounds() : RECT{};
            if (layout_ && EqualRect(&client, &laidOut)) return 0;
            break;
        }
        case WM_KILLFOCUS:
            Post(WM_CLOSE);
            break;
        case WM_CLOSE:
            if (owner_) {
                HandBack();
                owner_->SetFocus();
            }
            break;
        case WM_KEYDOWN:
            if (!owner_) break;
            if (wParam == VK_RETURN) {
                Close();
                return 0;
            }
            if (wParam == VK_ESCAPE) {
                owner_->SelectIndex(oldSelection_, true);
                EnsureVisible(oldSelection_);
                Close();
                return 0;
            } else {
                ControlEvent event;
                event.type = kEventKeyDown;
                event.key = static_cast<uint16_t>(wParam);
                event.timestamp = GetTickCount();
                owner_->HandleEvent(event);
                EnsureVisible(owner_->GetSelectedIndex());
                return 0;
            }
        case WM_LBUTTONUP: {
            LRESULT result = 0;
            manager_.ProcessMessage(message, wParam, lParam, result);
            // The point of the release itself: where the cursor was when the button came up.
            POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ControlUI* hit = manager_.ControlAt(pt);
            if (!As<ScrollBarUI>(hit)) Close();
            return 0;
        }
        case WM_MOUSEWHEEL: {
            if (!owner_) break;
            ControlEvent event;
            event.type = kEventScrollWheel;
            event.wParam = GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : 0;
            event.lParam = lParam;
            event.timestamp = GetTickCount();
            owner_->HandleEvent(event);
            EnsureVisible(owner_->GetSelectedIndex());
            return 0;
        }
        default:
            break;
    }
    LRESULT result = 0;
    if (manager_.ProcessMessage(message, wParam, lParam, result)) return result;
    return CallPrevious(message, wParam, lParam);
}

void ComboWnd::OnWindowDestroyed(HWND) {
    if (!owner_) return;  // detached: the items went back then
    // Also when no close came first (the dialog destroyed under its open list, DestroyWindow on
    // the list): the items must not keep pointing at this manager, which goes with this object.
    HandBack();
    owner_->DropWindowGone();
}

}  // namespace sky
