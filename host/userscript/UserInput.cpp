/*
 * Finds the window that input at a client point reaches and posts mouse, key and character
 * messages there. The real cursor is moved first, so the place a dialog reads back matches the
 * point.
 */
#include "host/userscript/UserInput.h"

namespace sky::userscript {

HWND InputTarget(HWND window, POINT& point) {
    HWND capture = GetCapture();
    if (capture) {
        if (capture != window) MapWindowPoints(window, capture, &point, 1);
        return capture;
    }
    HWND target = window;
    for (;;) {
        // Descends one level at a time until no visible, non-transparent child lies under the
        // point; the call returns target itself when there is none.
        HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == target) break;
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
    return target;
}

void PostMouse(HWND window, UINT message, WPARAM keys, POINT client) {
    POINT screen = client;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    POINT p = client;
    HWND target = InputTarget(window, p);
    PostMessageW(target, message, keys, MAKELPARAM(p.x, p.y));
}

void PostMouseMove(HWND window, POINT client) { PostMouse(window, WM_MOUSEMOVE, 0, client); }

void ClickAt(HWND window, POINT client) {
    PostMouse(window, WM_MOUSEMOVE, 0, client);
    PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, client);
    PostMouse(window, WM_LBUTTONUP, 0, client);
}

void PostKey(HWND window, UINT vk) {
    PostMessageW(window, WM_KEYDOWN, vk, 1);
    // 0xC0000001 means a repeat count of 1 with the previous-state and transition bits set, as a
    // key release carries.
    PostMessageW(window, WM_KEYUP, vk, 0xC0000001);
}

void PostText(const std::wstring& text) {
    HWND focus = GetFocus();
    // Posts one WM_CHAR per UTF-16 unit to whichever window has the focus when the call is made.
    for (wchar_t c : text) PostMessageW(focus, WM_CHAR, c, 1);
}

}  // namespace sky::userscript
