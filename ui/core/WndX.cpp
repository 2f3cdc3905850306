#include "ui/core/WndX.h"

#include "base/LiveObjects.h"
#include "base/ProgramModule.h"
#include "ui/core/WindowManager.h"

namespace sky {

namespace {
constexpr const wchar_t* kProperty = L"WndX";

HINSTANCE Module() {
    void* module = ProgramModule::Get();
    return module ? static_cast<HINSTANCE>(module) : GetModuleHandleW(nullptr);
}
}  // namespace

bool WndX::RegisterWindowClass() {
    WNDCLASSW wc = {};
    wc.style = WndClassStyle();
    wc.lpfnWndProc = &WndX::WindowProc;
    wc.hInstance = Module();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WndClassName();
    return RegisterClassW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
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
    return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND WndX::CreateWnd(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int x, int y, int width,
                     int height, HMENU menu) {
    bool registered = SuperclassName() ? RegisterSuperclass() : RegisterWindowClass();
    if (!registered) return nullptr;
    usesProperty_ = SuperclassName() != nullptr;
    return CreateWindowExW(exStyle, WndClassName(), title, style, x, y, width, height, parent, menu, Module(), this);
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

LRESULT WndX::Route(WndX* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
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
        return result;
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK WndX::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WndX* self;
    if (message == WM_NCCREATE) {
        self = static_cast<WndX*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        LiveObjects::AddUser(1);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<WndX*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return Route(self, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WndX::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WndX* self;
    if (message == WM_NCCREATE) {
        self = static_cast<WndX*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        LiveObjects::AddUser(1);
        SetPropW(hwnd, kProperty, self);
    } else {
        self = static_cast<WndX*>(GetPropW(hwnd, kProperty));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return Route(self, hwnd, message, wParam, lParam);
}

UINT WndX::RunModal() {
    HWND window = hwnd_;
    if (!window) return 0;
    ShowWindow(window, SW_SHOWNORMAL);
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner) EnableWindow(owner, FALSE);
    UINT result = 0;
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    while (IsWindow(window)) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (msg.hwnd == window && msg.message == WM_CLOSE) {
            result = static_cast<UINT>(msg.wParam);
            // Give the owner back its input before this window goes, so activation returns to it.
            if (owner) {
                EnableWindow(owner, TRUE);
                SetFocus(owner);
            }
        }
        if (!WindowManager::RouteToManagers(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetFocus(owner);
    }
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return result;
}

void WndX::CenterOnOwner() {
    if (!hwnd_) return;
    RECT window;
    GetWindowRect(hwnd_, &window);
    int w = window.right - window.left, h = window.bottom - window.top;
    HMONITOR monitor = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {sizeof info};
    GetMonitorInfoW(monitor, &info);
    RECT work = info.rcWork;
    RECT center = work;
    if (HWND owner = GetWindow(hwnd_, GW_OWNER)) GetWindowRect(owner, &center);
    int x = (center.left + center.right) / 2 - w / 2;
    int y = (center.top + center.bottom) / 2 - h / 2;
    if (x < work.left) x = work.left;
    else if (x + w > work.right) x = work.right - w;
    if (y < work.top) y = work.top;
    else if (y + h > work.bottom) y = work.bottom - h;
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WndX::CloseWithResult(UINT result) {
    if (hwnd_ && IsWindow(hwnd_)) PostMessageW(hwnd_, WM_CLOSE, result, 0);
}

}  // namespace sky
