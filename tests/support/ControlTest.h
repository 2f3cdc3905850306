#pragma once
// Helpers for tests of single controls in real windows: a log of the notifications a window sends,
// a skin folder of solid-colour test images, and pixel counting.
#include "support/UiTest.h"
#include "ui/core/Notification.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skytest {

// Records every notification of the windows it is added to.
struct NotifyLog : sky::INotificationSink {
    struct Entry {
        std::string type;
        sky::ControlUI* sender;
        WPARAM wParam;
    };
    std::vector<Entry> entries;
    void Notify(sky::Notification& n) override;
    // How many notifications of type were sent (by sender, when given).
    int Count(const std::string& type, sky::ControlUI* sender = nullptr) const;
    // The types in order, each as "type:name of the sender", without "setfocus" and "killfocus".
    std::vector<std::string> Types() const;
    void Clear() { entries.clear(); }
};

// Posted input says where the pointer is; Wine also reports the real pointer, which rests outside
// the test windows: its leave tracking reports a leave (the manager then moves the pressed control
// to -1, -1), and while the mouse is captured real pointer moves arrive too. Either could land in
// the middle of a posted drag. Tests of drags install this filter in the window's manager to drop
// both.
struct IgnoreRealPointer : sky::IMessageFilter {
    LRESULT MessageFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    HWND window = nullptr;  // set by the test once the window exists
};

// A window for a control test: a root container for the controls, a log of the window's
// notifications, and the real pointer ignored.
struct ControlWindow {
    ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;
    ~ControlWindow();
    // Opens the window (client area w x h) on root and lets it paint.
    bool Open(int w, int h);

    TestContainer* root = new TestContainer();  // owned here until Open hands it to the window
    NotifyLog log;
    IgnoreRealPointer pointer;
    TestWindow window;

private:
    bool opened_ = false;
};

// Points the process's skin source at a fresh folder and returns it (with a trailing "\").
std::wstring UseFreshSkinFolder();
// Writes a w x h PNG of one opaque colour (0xRRGGBB) into folder.
void WriteSolidPng(const std::wstring& folder, const wchar_t* name, int w, int h, uint32_t rgb);

// Posts a wheel turn (delta > 0: away from the user) over client point at.
void Wheel(HWND window, POINT at, int delta);

POINT Centre(const RECT& r);
// "left,top,right,bottom", for comparing rectangles in test messages.
std::string RectText(const RECT& r);

// Pixels of the picture inside rect whose colour is within tolerance of rgb, per channel.
int CountNear(const Picture& picture, const RECT& rect, uint32_t rgb, int tolerance = 0);

}  // namespace skytest
