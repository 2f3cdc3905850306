#pragma once
// The tooltip of one window: a tracking tooltip control, made at the first tooltip the window shows
// and destroyed with the window. It keeps its own copy of the text its tool record points at, so
// tooltips of two windows never share a buffer.
#include "ui/core/UIString.h"

#include <windows.h>
#include <commctrl.h>

namespace sky {

class TooltipWindow {
public:
    TooltipWindow() = default;
    ~TooltipWindow() { Destroy(); }
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    // Shows text for the area of owner's client (in client coordinates).
    void Show(HWND owner, const UIString& text, const RECT& area);
    void Hide();
    // How long the mouse rests before the tooltip shows; otherwiseMs while there is no tooltip yet.
    DWORD HoverTime(DWORD otherwiseMs) const;
    void Destroy();

private:
    HWND window_ = nullptr;  // owned: destroyed by Destroy
    TOOLINFOW tool_ = {};
    UIString text_;  // tool_.lpszText points into it
};

}  // namespace sky
