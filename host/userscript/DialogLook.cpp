/*
 * Answers questions about a dialog from the focused window's rectangle and text, and from a
 * captured image of the window.
 */
#include "host/userscript/DialogLook.h"

#include "ui/core/WindowCapture.h"

#include <cstdlib>

namespace sky::userscript {

bool FocusIn(HWND dialog, RECT box) {
    HWND focus = GetFocus();
    if (!dialog || !focus || GetParent(focus) != dialog) return false;
    RECT r;
    GetWindowRect(focus, &r);
    // The window rectangle is mapped to dialog client coordinates; only direct children of the
    // dialog count.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r.left >= box.left - 2 && r.right <= box.right + 2 && r.top >= box.top - 2 && r.bottom <= box.bottom + 2;
}

std::wstring FocusText() {
    wchar_t text[256] = {};
    GetWindowTextW(GetFocus(), text, 256);
    return text;
}

bool HasColour(HWND window, RECT area, COLORREF colour) {
    if (!window) return false;
    CapturedPicture picture = WindowCapture::Capture(window);
    for (int y = area.top; y < area.bottom && y < picture.height; ++y) {
        for (int x = area.left; x < area.right && x < picture.width; ++x) {
            uint32_t p = picture.At(x, y);
            // Each channel must be within 39 either way. Against RGB(80, 170, 60), a pixel of
            // (100, 150, 70) matches but one of (130, 170, 60) does not. The area is clipped to
            // the captured size.
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (std::abs(r - GetRValue(colour)) < 40 && std::abs(g - GetGValue(colour)) < 40 &&
                std::abs(b - GetBValue(colour)) < 40) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace sky::userscript
