/*
 * Finds this thread's visible dialog windows of the skinned class, optionally by exact client
 * size, and drives them with posted mouse and character messages. Because the messages are posted,
 * their effects take hold only when the thread's message loop runs. It can also read back the
 * focused control's text and placement, and it samples a capture of a window for a colour.
 */
#include "host/DialogInput.h"

#include "ui/core/WindowCapture.h"

#include <cstdlib>

namespace pixhost {

namespace {
constexpr wchar_t kDialogClass[] = L"SkyrellGuiFoundation";

struct Search {
    int w, h;
    std::vector<HWND> found;
};

// Keeps visible windows of the dialog class. A w of 0 accepts any size; otherwise the client width
// and height must equal w and h exactly. It returns TRUE every time, so the enumeration always
// continues.
BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != kDialogClass || !IsWindowVisible(window)) return TRUE;
    RECT r;
    GetClientRect(window, &r);
    if (search->w == 0 || (r.right == search->w && r.bottom == search->h)) search->found.push_back(window);
    return TRUE;
}

// Descends to the deepest visible, non-transparent child under the point, converting the point
// into each child's coordinates, so the message reaches the control a real click would hit. The
// system cursor is moved there too, for code that reads the cursor position rather than the
// message.
void PostMouse(HWND window, UINT message, WPARAM keys, POINT client) {
    HWND target = window;
    POINT p = client;
    for (;;) {
        HWND child = ChildWindowFromPointEx(target, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == target) break;
        MapWindowPoints(target, child, &p, 1);
        target = child;
    }
    POINT screen = client;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(target, message, keys, MAKELPARAM(p.x, p.y));
}
}  // namespace

std::vector<HWND> DialogInput::Dialogs(int w, int h) {
    Search search{w, h, {}};
    EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND DialogInput::Dialog(int w, int h) {
    std::vector<HWND> found = Dialogs(w, h);
    return found.empty() ? nullptr : found.front();
}

// Move, press and release are posted in that order, so hover handling runs before the press.
void DialogInput::Click(HWND window, POINT client) {
    PostMouse(window, WM_MOUSEMOVE, 0, client);
    PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, client);
    PostMouse(window, WM_LBUTTONUP, 0, client);
}

void DialogInput::Type(const std::wstring& text) {
    HWND focus = GetFocus();
    // Each character goes to whichever window has the focus at the time of the call; an lParam of
    // 1 is a repeat count of one.
    for (wchar_t c : text) PostMessageW(focus, WM_CHAR, c, 1);
}

std::wstring DialogInput::FocusedText() {
    wchar_t text[256] = {};
    GetWindowTextW(GetFocus(), text, 256);
    return text;
}

// The focused window must be a direct child of the dialog. Its rectangle is mapped into the
// dialog's client coordinates and may overhang the box by up to 2 pixels on each side.
bool DialogInput::FocusInside(HWND dialog, const RECT& box) {
    HWND focus = GetFocus();
    if (!dialog || !focus || GetParent(focus) != dialog) return false;
    RECT r;
    GetWindowRect(focus, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r.left >= box.left - 2 && r.right <= box.right + 2 && r.top >= box.top - 2 && r.bottom <= box.bottom + 2;
}

bool DialogInput::Shows(HWND window, const RECT& area, COLORREF colour) {
    if (!window) return false;
    sky::CapturedPicture picture = sky::WindowCapture::Capture(window);
    for (int y = area.top; y < area.bottom && y < picture.height; ++y) {
        for (int x = area.left; x < area.right && x < picture.width; ++x) {
            uint32_t p = picture.At(x, y);
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // A pixel matches when each channel differs by less than 40; for example, (230,30,10)
            // matches the colour (200,0,0). The area is clipped to the captured size, so an empty
            // or off-picture area gives false.
            if (std::abs(r - GetRValue(colour)) < 40 && std::abs(g - GetGValue(colour)) < 40 &&
                std::abs(b - GetBValue(colour)) < 40) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace pixhost
