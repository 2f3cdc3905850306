/*
 * Implements the single-control test helpers. NotifyLog records each notification's type, sender
 * and wParam. IgnoreRealPointer drops WM_MOUSELEAVE, and drops pointer moves that match the real
 * cursor while it is outside the client area. ControlWindow owns its root container until a
 * successful Open hands it to the window, and only then attaches the log and the filter. The rest
 * are free helpers for skin folders of solid images, wheel input, rectangles and pixel counting.
 */
#include "support/ControlTest.h"

#include "support/PngBuilder.h"
#include "support/WinTest.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/SkinSource.h"
#include "base/WinText.h"

#include <algorithm>

namespace skytest {

namespace {
// Keeps only the low byte of each UTF-16 unit, so it suits ASCII types and names; it stops at the
// first zero unit.
std::string Narrow(const sky::UIString& text) {
    std::string out;
    for (const char16_t* p = text.c_str(); *p; ++p) out.push_back(static_cast<char>(*p));
    return out;
}
}  // namespace

void NotifyLog::Notify(sky::Notification& n) { entries.push_back(Entry{Narrow(n.type), n.sender, n.wParam}); }

int NotifyLog::Count(const std::string& type, sky::ControlUI* sender) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.type == type && (!sender || e.sender == sender);
    }));
}

std::vector<std::string> NotifyLog::Types() const {
    std::vector<std::string> types;
    for (const Entry& e : entries) {
        // Focus notifications are left out of the sequence only; Count still sees them.
        if (e.type == "setfocus" || e.type == "killfocus") continue;
        types.push_back(e.type + ":" + (e.sender ? Narrow(e.sender->GetName()) : ""));
    }
    return types;
}

LRESULT IgnoreRealPointer::MessageFilter(UINT message, WPARAM, LPARAM lParam, bool& handled) {
    handled = false;
    if (message == WM_MOUSELEAVE) {
        handled = true;
    } else if (message == WM_MOUSEMOVE && window) {
        POINT real;
        GetCursorPos(&real);
        ScreenToClient(window, &real);
        RECT client;
        GetClientRect(window, &client);
        // Each coordinate goes through short so that a point left of or above the window keeps its
        // negative sign.
        POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // A move is dropped only when it equals the real cursor and that cursor lies outside the
        // client area; a posted move to the same point inside the window still passes.
        handled = p.x == real.x && p.y == real.y && !PtInRect(&client, p);
    }
    return 0;
}

ControlWindow::~ControlWindow() {
    // After a successful Open the window owns root, so closing it releases the controls; before
    // that, root is deleted here.
    if (opened_) window.Close();
    else delete root;
}

bool ControlWindow::Open(int w, int h) {
    if (!window.Open(root, w, h)) return false;
    opened_ = true;
    window.manager.AddNotificationSink(&log);
    // The filter needs the window handle, which exists only once window.Open has succeeded.
    pointer.window = window;
    window.manager.InstallMessageFilter(&pointer);
    // Lets the first paint and whatever it posted run before the test acts.
    UiPump();
    return true;
}

std::wstring UseFreshSkinFolder() {
    std::wstring folder = FreshFolder() + L"\\";
    sky::SkinSource::Process().SetSkinFolder(sky::U16(folder.c_str()).c_str());
    return folder;
}

void WriteSolidPng(const std::wstring& folder, const wchar_t* name, int w, int h, uint32_t rgb) {
    // Splits 0xRRGGBB into channels: 0x46AFE6 gives red 0x46, green 0xAF, blue 0xE6, always with
    // alpha 255.
    Rgba colour{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
    // The width is widened to size_t before multiplying, so the pixel count is computed in size_t
    // rather than int.
    WriteBytes(folder + name, MakePng(w, h, std::vector<Rgba>(static_cast<size_t>(w) * h, colour)));
}

void Wheel(HWND window, POINT at, int delta) {
    ClientToScreen(window, &at);
    // WM_MOUSEWHEEL carries screen coordinates, hence the conversion; the delta goes in the high
    // word of wParam.
    PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
    UiPump(10);
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

int CountNear(const Picture& picture, const RECT& rect, uint32_t rgb, int tolerance) {
    int count = 0;
    // The rectangle is clipped to the picture: a rect from x -5 to 10 on a picture 8 pixels wide
    // checks x 0 to 7.
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, picture.height); ++y) {
        for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, picture.width); ++x) {
            uint32_t p = picture.At(x, y);
            bool close = true;
            // Only the three low bytes are compared; with tolerance 2, a channel of 0x80 against
            // 0x82 passes and against 0x83 fails.
            for (int shift = 0; shift < 24; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF);
                if (d < -tolerance || d > tolerance) close = false;
            }
            if (close) ++count;
        }
    }
    return count;
}

}  // namespace skytest
