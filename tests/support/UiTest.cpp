/*
 * Gives tests a host window, a container and a probe control for the UI library, plus a message
 * pump and synthetic input. TestWindow attaches its manager on WM_CREATE and lets the manager
 * handle messages before the previous procedure. TestContainer owns its children and places them
 * at preset offsets and sizes relative to its own bounds, and ProbeControl logs event names. Input
 * is posted to the window that would receive it and then pumped, so the handlers have run before
 * the call returns.
 */
#include "support/UiTest.h"

#include "host/userscript/UserInput.h"
#include "support/Watchdog.h"
#include "support/WinTest.h"
#include "ui/core/GdiObject.h"
#include "ui/core/MemoryDc.h"

#include <algorithm>

namespace skytest {

LRESULT TestWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The manager is attached while the window is being created, before any later message is
    // routed to it.
    if (message == WM_CREATE) manager.AttachToWindow(hwnd_);
    LRESULT result = 0;
    if (manager.ProcessMessage(message, wParam, lParam, result)) return result;
    return CallPrevious(message, wParam, lParam);
}

bool TestWindow::Open(sky::ControlUI* root, int w, int h, int x, int y, HWND owner) {
    if (!CreateWnd(owner, L"test", WS_POPUP | WS_VISIBLE, 0, x, y, w, h)) return false;
    manager.SetRootControl(root);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    return true;
}

void TestWindow::Close() {
    if (hwnd_) DestroyWindow(hwnd_);
}

TestContainer::~TestContainer() {
    // Children added are owned and deleted with the container.
    for (sky::ControlUI* child : children) delete child;
}

sky::ControlUI* TestContainer::Add(sky::ControlUI* child, int x, int y, int w, int h) {
    child->SetPresetOffset(POINT{x, y});
    child->SetPresetWidth(w);
    child->SetPresetHeight(h);
    children.push_back(child);
    // A child added after the container has a manager is initialized right away; before that,
    // Attach below passes the manager down later.
    child->Attach(manager_, this, manager_ != nullptr);
    return child;
}

void TestContainer::Attach(sky::WindowManager* manager, sky::ControlUI* parent, bool initialize) {
    ControlUI::Attach(manager, parent, initialize);
    for (sky::ControlUI* child : children) child->Attach(manager, this, initialize);
}

void TestContainer::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    for (sky::ControlUI* child : children) {
        POINT o = child->GetPresetOffset();
        // A child at offset (10,5) sized 30x20 in a container at (100,50) gets (110,55)-(140,75).
        child->SetBounds(RECT{rect.left + o.x, rect.top + o.y, rect.left + o.x + child->GetPresetWidth(),
                              rect.top + o.y + child->GetPresetHeight()});
    }
}

sky::ControlUI* TestContainer::Search(sky::FindControlProc visit, void* data, UINT flags) {
    if ((flags & sky::kFindVisible) && !IsVisible()) return nullptr;
    if ((flags & sky::kFindEnabled) && !IsEnabled()) return nullptr;
    // For hit testing, data points to the POINT being tested; a point outside the bounds skips the
    // whole subtree.
    if ((flags & sky::kFindHitTest) && !PtInRect(&bounds_, *static_cast<POINT*>(data))) return nullptr;
    if (flags & sky::kFindMeFirst) {
        if (sky::ControlUI* found = visit(this, data)) return found;
    }
    int n = static_cast<int>(children.size());
    for (int k = 0; k < n; ++k) {
        // kFindTopFirst walks from the last child added, the one painted last and so on top.
        sky::ControlUI* child = children[(flags & sky::kFindTopFirst) ? n - 1 - k : k];
        if (sky::ControlUI* found = child->Search(visit, data, flags)) return found;
    }
    // With kFindMeFirst this container was already offered to visit above, so it is not offered
    // again.
    if (flags & sky::kFindMeFirst) return nullptr;
    return ControlUI::Search(visit, data, flags);
}

void TestContainer::Paint(HDC dc, const RECT& dirty) {
    ControlUI::Paint(dc, dirty);
    for (sky::ControlUI* child : children) {
        if (child->IsVisible()) child->Paint(dc, dirty);
    }
}

const char* EventName(int type) {
    switch (type) {
        case sky::kEventKeyDown: return "keydown";
        case sky::kEventKeyUp: return "keyup";
        case sky::kEventChar: return "char";
        case sky::kEventMouseMove: return "move";
        case sky::kEventMouseLeave: return "leave";
        case sky::kEventMouseEnter: return "enter";
        case sky::kEventMouseHover: return "hover";
        case sky::kEventButtonDown: return "down";
        case sky::kEventButtonUp: return "up";
        case sky::kEventKillFocus: return "killfocus";
        case sky::kEventSetFocus: return "setfocus";
        case sky::kEventTimer: return "timer";
        case sky::kEventSetCursor: return "setcursor";
        default: return "other";
    }
}

void ProbeControl::DispatchEvent(sky::ControlEvent& event) {
    if (log_ && event.type != sky::kEventSetCursor) log_->push_back(tag_ + ":" + EventName(event.type));
    ControlUI::DispatchEvent(event);
}

bool UiPumpUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Messages a manager takes are handled by it; the rest are translated and dispatched
            // as a normal loop would do.
            if (!sky::WindowManager::RouteToManagers(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (pred()) return true;
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
        if (GetTickCount() - start > timeoutMs) return false;
        // Sleeps up to 5 ms or until input arrives, so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void UiPump(DWORD ms) {
    DWORD start = GetTickCount();
    // The extra second is only a backstop; the predicate ends the pump once ms have passed.
    UiPumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

namespace {
// To the window real input reaches, as the scripted user posts it, then pumped: these tests run no
// loop of their own. The cursor stays where it is: Wine answers a moved cursor with a mouse move of
// its own, and these tests count every mouse event a control gets.
void PostMouse(HWND window, UINT message, WPARAM wParam, int x, int y) {
    POINT p = {x, y};
    HWND target = sky::userscript::InputTarget(window, p);
    PostMessageW(target, message, wParam, MAKELPARAM(p.x, p.y));
    UiPump(5);
}
}  // namespace

void MouseMove(HWND window, int x, int y) { PostMouse(window, WM_MOUSEMOVE, 0, x, y); }
HCURSOR CursorOver(HWND window, int x, int y) {
    POINT screen = {x, y};
    ClientToScreen(window, &screen);
    // Unlike the other input helpers, this one moves the real cursor, so GetCursor reflects what
    // the control under it set.
    SetCursorPos(screen.x, screen.y);
    MouseMove(window, x, y);
    return GetCursor();
}
void MouseDown(HWND window, int x, int y) { PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
void MouseUp(HWND window, int x, int y) { PostMouse(window, WM_LBUTTONUP, 0, x, y); }
void Click(HWND window, int x, int y) {
    MouseMove(window, x, y);
    MouseDown(window, x, y);
    MouseUp(window, x, y);
}

void Key(HWND window, UINT vk, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // Shift is set in this thread's key state only for the duration of the key and is restored
    // afterwards, so later keys see it as before.
    BYTE oldShift = keys[VK_SHIFT];
    if (shift) {
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    PostMessageW(window, WM_KEYDOWN, vk, 1);
    UiPump(5);
    // 0xC0000001 is a repeat count of 1 with the previous-state and transition bits set, as a key
    // release carries.
    PostMessageW(window, WM_KEYUP, vk, 0xC0000001);
    UiPump(5);
    if (shift) {
        keys[VK_SHIFT] = oldShift;
        SetKeyboardState(keys);
    }
}

UINT RunModalWatched(sky::WndX& window, const char* what) {
    // A watchdog named after what is run is armed with 10000 ms for as long as RunModal runs.
    Watchdog watchdog(std::string("RunModal did not return (") + what + ")", 10000);
    return window.RunModal();
}

std::wstring SavePicture(const Picture& picture, const std::string& name) {
    std::wstring folder = BinFolder() + L"\\..\\test-pictures";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + L"\\" + std::wstring(name.begin(), name.end()) + L".png";
    sky::WindowCapture::SavePng(path, picture);
    return path;
}

}  // namespace skytest
