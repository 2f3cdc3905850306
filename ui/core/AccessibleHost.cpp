#include "ui/core/AccessibleHost.h"

#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/ListElementUI.h"
#include "ui/core/AccessibleEvents.h"
#include "ui/core/AccessibleLibraries.h"
#include "ui/core/AccessibleTree.h"
#include "ui/core/AccessibleWindow.h"
#include "ui/core/WindowManager.h"

#include <new>

namespace sky {

namespace {
// What the action message asks for (its wParam).
constexpr WPARAM kDefaultAction = 0;
constexpr WPARAM kAnnounceFocus = 1;
}  // namespace

bool AccessibleHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_GETOBJECT) return OnGetObject(wParam, lParam, result);
    if (message == AccessibleWindow::ActionMessage()) {
        if (wParam == kAnnounceFocus) AnnounceFocus();
        else if (wParam == kDefaultAction) OnAction(lParam);
        result = 0;
        return true;
    }
    return false;
}

bool AccessibleHost::OnGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The window's frame and the rest are the system's; only the client area is ours.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    const AccessibleLibraries* libraries = AccessibleLibraries::Get();
    if (!libraries) return false;
    if (!object_) {
        object_ = new (std::nothrow) AccessibleWindow(&manager_);
        if (!object_) return false;
    }
    result = libraries->lresultFromObject(kIidAccessible, wParam, object_);
    // A failure (no COM on this thread) leaves the system's standard client object to answer.
    return result > 0;
}

void AccessibleHost::OnAction(LPARAM lParam) {
    // Only a control that is still one of the window's elements: the pointer is compared, never
    // followed, until then.
    AccessibleTree tree(manager_);
    ControlUI* control = tree.At(tree.IdOf(reinterpret_cast<ControlUI*>(lParam)));
    if (!control || !control->IsVisible() || !control->IsEnabled()) return;
    auto* item = As<ListElementUI>(control);
    if (item && tree.IsList()) {
        // An item of an open list is chosen as a click chooses it: selected, and the list closes.
        if (item->GetOwner()) item->GetOwner()->SelectIndex(item->GetIndex(), false);
        PostMessageW(manager_.GetWindow(), WM_CLOSE, 0, 0);
        return;
    }
    // What a click in its middle does: a stand-in under parts drawn over it (a check box's box and
    // text) acts through the part there.
    RECT r = control->GetBounds();
    ControlUI* middle = manager_.ControlAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    if (middle && middle != control && tree.ElementFor(middle) == tree.IdOf(control) && middle->IsEnabled()) {
        middle->Trigger();
        return;
    }
    control->Trigger();
}

void AccessibleHost::FocusMoved() {
    if (focusAnnouncePending_ || !IsWinEventHookInstalled(EVENT_OBJECT_FOCUS)) return;
    HWND window = manager_.GetWindow();
    focusAnnouncePending_ = window && PostMessageW(window, AccessibleWindow::ActionMessage(), kAnnounceFocus, 0);
}

void AccessibleHost::AnnounceFocus() {
    focusAnnouncePending_ = false;
    AccessibleEvents::Raise(EVENT_OBJECT_FOCUS, manager_.FocusedControl());
}

void AccessibleHost::Disconnect() {
    if (!object_) return;
    object_->Disconnect();
    // A screen reader in another process reaches the object through a stub of this process: the stub
    // lets go now, and the reader's later calls fail in its own process.
    // An object exists only when the libraries were loaded.
    AccessibleLibraries::Get()->coDisconnectObject(static_cast<IUnknown*>(object_), 0);
    object_->Release();
    object_ = nullptr;
}

}  // namespace sky
