#include "ui/core/WndX.h"

#include "base/CallbackGuard.h"
#include "base/LiveObjects.h"
#include "base/ProgramModule.h"
#include "ui/core/WindowManager.h"

#include <set>
#include <string>

namespace sky {

namespace {
constexpr const wchar_t* kProperty = L"WndX";

HINSTANCE Module() {
    void* module = ProgramModule::Get();
    return module ? static_cast<HINSTANCE>(module) : GetModuleHandleW(nullptr);
}

// The classes this module registered, for UnregisterClasses.
std::set<std::wstring>& RegisteredClasses() {
    static std::set<std::wstring> names;
    return names;
}

// The name is recorded before the class is registered: when recording it fails (out of memory),
// no class is left that UnregisterClasses does not know of. A name whose class then failed to
// register is only unregistered in vain.
void Record(const wchar_t* name) { RegisteredClasses().insert(name); }

bool Registered(ATOM atom) { return atom || GetLastError() == ERROR_CLASS_ALREADY_EXISTS; }

// What a window procedure answers when its handling failed: creation fails, the rest do nothing.
LRESULT FailedAnswer(UINT message) { return message == WM_CREATE ? -1 : 0; }
}  // namespace

void WndX::UnregisterClasses() {
    for (const std::wstring& name : RegisteredClasses()) UnregisterClassW(name.c_str(), Module());
    RegisteredClasses().clear();
}

bool WndX::RegisterWindowClass() {
    WNDCLASSW wc = {};
    wc.style = WndClassStyle();
    wc.lpfnWndProc = &WndX::WindowProc;
    wc.hInstance = Module();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WndClassName();
    Record(WndClassName());
    return Registered(RegisterClassW(&wc));
}

bool WndX::RegisterSuperclass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(nullptr, SuperclassName(), &wc) && !GetClassInfoExW(Module(), SuperclassName(), &wc)) {
        return false;
    }
    previous_ = wc.lpfnWndProc;
    wc.lpfnWndProc = &WndX::ControlProc;
    wc.hInstance = Module();
    wc.lpszClassName = WndClassName();
    Record(WndClassName());
    return Registered(RegisterClassExW(&wc));
}

HWND WndX::CreateWnd(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int x, int y, int width,
                     int height, HMENU menu) {
    // A failure to allocate while registering fails the creation like any other: an object that
    // deletes itself is gone afterwards, as its callers expect of a failed CreateWnd.
    bool registered = false;
    try {
        registered = SuperclassName() ? RegisterSuperclass() : RegisterWindowClass();
    } catch (...) {
    }
    if (!registered) {
        if (DeletesItself()) delete this;
        return nullptr;
    }
    usesProperty_ = SuperclassName() != nullptr;
    bool reached = false;
    creating_ = &reached;
    HWND window = CreateWindowExW(exStyle, WndClassName(), title, style, x, y, width, height, parent, menu, Module(), this);
    if (window || reached) return window;  // once the window existed, its destruction took care of this
    creating_ = nullptr;
    if (DeletesItself()) delete this;
    return nullptr;
}

HWND WndX::CreateWnd(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, const RECT& rect, HMENU menu) {
    return CreateWnd(parent, title, style, exStyle, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, menu);
}

bool WndX::Subclass(HWND window) {
    if (!window || subclassed_) return false;
    hwnd_ = window;
    usesProperty_ = true;
    SetPropW(window, kProperty, this);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WndX::ControlProc)));
    subclassed_ = true;
    return true;
}

void WndX::RestoreWndProc() {
    if (!hwnd_ || !subclassed_) return;
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    subclassed_ = false;
    previous_ = DefWindowProcW;
}

LRESULT WndX::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) { return CallPrevious(message, wParam, lParam); }

LRESULT WndX::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(previous_, hwnd_, message, wParam, lParam);
}

void WndX::NoteCreated() {
    if (creating_) *creating_ = true;
    creating_ = nullptr;
}

void WndX::NoteClose(WPARAM result) {
    if (!modal_) return;
    modal_->result = static_cast<UINT>(result);
    // Give the owner back its input before this window goes, so activation returns to it.
    if (modal_->owner) {
        EnableWindow(modal_->owner, TRUE);
        SetFocus(modal_->owner);
    }
}

LRESULT WndX::Route(WndX* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The last frame to leave deletes an object that asked for it, however it leaves.
    struct Frame {
        WndX* self;
        explicit Frame(WndX* s) : self(s) { ++self->routing_; }
        ~Frame() {
            if (--self->routing_ == 0 && self->deletePending_) delete self;
        }
    } frame(self);
    if (message == WM_CLOSE) self->NoteClose(wParam);
    if (message == WM_NCDESTROY) {
        self->modal_ = nullptr;
        LRESULT result = CallWindowProcW(self->previous_, hwnd, message, wParam, lParam);
        if (self->usesProperty_) RemovePropW(hwnd, kProperty);
        else SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (self->subclassed_) {
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->previous_));
            self->subclassed_ = false;
        } else {
            LiveObjects::AddUser(-1);
        }
        self->hwnd_ = nullptr;
        self->OnWindowDestroyed(hwnd);
        if (self->DeletesItself()) self->deletePending_ = true;
        return result;
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK WndX::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WndX* self;
    if (message == WM_NCCREATE) {
        self = static_cast<WndX*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        self->NoteCreated();
        LiveObjects::AddUser(1);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<WndX*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallbackGuard::Run(FailedAnswer(message), [&] { return Route(self, hwnd, message, wParam, lParam); });
}

LRESULT CALLBACK WndX::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WndX* self;
    if (message == WM_NCCREATE) {
        self = static_cast<WndX*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        self->NoteCreated();
        LiveObjects::AddUser(1);
        SetPropW(hwnd, kProperty, self);
    } else {
        self = static_cast<WndX*>(GetPropW(hwnd, kProperty));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallbackGuard::Run(FailedAnswer(message), [&] { return Route(self, hwnd, message, wParam, lParam); });
}

UINT WndX::RunModal() {
    HWND window = hwnd_;
    if (!window) return 0;
    ModalState state;
    state.owner = GetWindow(window, GW_OWNER);
    modal_ = &state;
    ShowWindow(window, SW_SHOWNORMAL);
    if (state.owner) EnableWindow(state.owner, FALSE);
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    // `this` may be deleted by any dispatch below (the dialog goes with its window): only the
    // frame's own state is used from here on.
    while (IsWindow(window)) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        // The window managers see keyboard messages first. That is our code under this loop, as a
        // window procedure is under the system's: a failure in it (out of memory) is caught here
        // and the message dropped, so that it cannot unwind the loop past the owner it disabled
        // and the window it showed; the failure handler ends the workflow.
        if (!CallbackGuard::Run(true, [&] { return WindowManager::RouteToManagers(msg); })) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (quit) {
        quitReceived_ = true;
        // The host is ending: nothing of ours may stay on screen with a procedure in a module
        // that is about to go.
        if (IsWindow(window)) DestroyWindow(window);
    }
    if (state.owner) {
        EnableWindow(state.owner, TRUE);
        SetFocus(state.owner);
    }
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return state.result;
}

namespace {
WindowPlacement::Area WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info = {sizeof info};
    GetMonitorInfoW(monitor, &info);
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}
}  // namespace

void WndX::CenterOnOwner() {
    if (!hwnd_) return;
    // The owner's monitor, not the one the new window happens to sit on (the primary, as it is
    // made at 0,0): with the host on a second monitor its dialogs belong there.
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    WindowPlacement::Area work = WorkAreaOf(MonitorFromWindow(owner ? owner : hwnd_, MONITOR_DEFAULTTONEAREST));
    RECT centre = {work.left, work.top, work.right, work.bottom};
    if (owner) GetWindowRect(owner, &centre);
    PlaceCentred(work, (centre.left + centre.right) / 2, (centre.top + centre.bottom) / 2);
}

void WndX::CenterAt(int x, int y) {
    if (!hwnd_) return;
    PlaceCentred(WorkAreaOf(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST)), x, y);
}

void WndX::PlaceCentred(const WindowPlacement::Area& work, int x, int y) {
    RECT window;
    GetWindowRect(hwnd_, &window);
    WindowPlacement::Position at =
        WindowPlacement::CentreInside(window.right - window.left, window.bottom - window.top, x, y, work);
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WndX::CloseWithResult(UINT result) {
    if (hwnd_ && IsWindow(hwnd_)) PostMessageW(hwnd_, WM_CLOSE, result, 0);
}

}  // namespace sky
