#include "plugin/ControllerWindow.h"

#include "base/CallbackGuard.h"
#include "plugin/CloudController.h"
#include "plugin/PluginLifetime.h"

namespace sky {

ControllerWindow::~ControllerWindow() { Destroy(); }

bool ControllerWindow::Create(CloudController* controller) {
    if (hwnd_) return true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &ControllerWindow::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    // Registered with the host's instance; a class left by an earlier copy of the plug-in would
    // carry that copy's procedure, so it is replaced when it has no window left.
    if (!RegisterClassW(&wc) && UnregisterClassW(kClassName, instance)) RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, kClassName, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!hwnd_) return false;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
    return true;
}

void ControllerWindow::Destroy() {
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

void ControllerWindow::StartTimer(unsigned id, unsigned intervalMs) {
    if (hwnd_) SetTimer(hwnd_, id, intervalMs, nullptr);
}

void ControllerWindow::StopTimer(unsigned id) {
    if (hwnd_) KillTimer(hwnd_, id);
}

LRESULT CALLBACK ControllerWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* controller = reinterpret_cast<CloudController*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!controller) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallbackGuard::Run(LRESULT(0), [&] { return Handle(controller, hwnd, message, wParam, lParam); });
}

LRESULT ControllerWindow::Handle(CloudController* controller, HWND hwnd, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            controller->OnTimer(static_cast<unsigned>(wParam));
            return 0;
        case kEndWorkflowMessage:
            PluginLifetime::CloseDialogsNow();
            return 0;
        case WM_ENDSESSION:
            // The session ends: the workflow ends with it, its dialogs at once (the process may
            // not see another message).
            if (wParam) {
                PluginLifetime::EndWorkflow();
                PluginLifetime::CloseDialogsNow();
            }
            return 0;
        default:
            // Everything else as any window answers it: WM_QUERYENDSESSION gets TRUE, so the
            // plug-in never holds up the end of the session.
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace sky
