/*
 * Shows a tracking tooltip for an owner window at a given area, creating the tooltip window on the
 * first Show and reusing it afterwards. Hide deactivates it, and Destroy removes the window so
 * that a later Show makes a new one; each created window is counted with LiveObjects.
 */
#include "ui/core/TooltipWindow.h"

#include "base/LiveObjects.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <cstring>

namespace sky {

void TooltipWindow::Show(HWND owner, const UIString& text, const RECT& area) {
    // lpszText points into text_, so the member keeps the string alive for as long as the control
    // uses it.
    text_ = text;
    std::memset(&tool_, 0, sizeof tool_);
    tool_.cbSize = sizeof tool_;
    // TTF_IDISHWND makes uId the owner's handle, so there is one tool per owner window.
    tool_.uFlags = TTF_IDISHWND;
    tool_.hwnd = owner;
    tool_.uId = reinterpret_cast<UINT_PTR>(owner);
    tool_.hinst = static_cast<HINSTANCE>(ProgramModule::Get());
    tool_.lpszText = const_cast<LPWSTR>(WStr(text_.c_str()));
    tool_.rect = area;
    if (!window_) {
        window_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                  static_cast<HINSTANCE>(ProgramModule::Get()), nullptr);
        if (window_) LiveObjects::AddUser(1);
        // The tool is added once, when the window is made; later calls only update it.
        SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool_));
    }
    SendMessageW(window_, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool_));
    SendMessageW(window_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool_));
}

void TooltipWindow::Hide() {
    if (window_) SendMessageW(window_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool_));
}

DWORD TooltipWindow::HoverTime(DWORD otherwiseMs) const {
    if (!window_) return otherwiseMs;
    // TTDT_INITIAL asks for the delay before the tip appears, in milliseconds.
    return static_cast<DWORD>(SendMessageW(window_, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
}

void TooltipWindow::Destroy() {
    if (!window_) return;
    DestroyWindow(window_);
    // This balances the AddUser(1) made when the window was created.
    LiveObjects::AddUser(-1);
    window_ = nullptr;
}

}  // namespace sky
