#pragma once
// Helpers for tests of real framework windows under Wine: a window that owns a manager, a simple
// container for test trees, input posted as mouse and keyboard messages, a message pump that lets
// the managers see keyboard messages first (as the modal loop does), and pixels read back with
// PrintWindow, saved as PNG pictures.
#include "ui/controls/ControlUI.h"
#include "ui/core/WindowCapture.h"
#include "ui/core/WindowManager.h"
#include "ui/core/WndX.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace skytest {

// A top-level framework window for tests; owns its manager.
class TestWindow : public sky::WndX {
public:
    const wchar_t* WndClassName() const override { return L"SkyTestWindow"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Creates the window (client area w x h) at (x, y), shows it and lays out root in it.
    bool Open(sky::ControlUI* root, int w, int h, int x = 100, int y = 100, HWND owner = nullptr);
    void Close();
    sky::WindowManager manager;
};

// Holds children at their preset offsets and sizes, relative to its own top-left corner.
class TestContainer : public sky::ControlUI {
public:
    ~TestContainer() override;
    sky::ControlUI* Add(sky::ControlUI* child, int x, int y, int w, int h);
    void SetBounds(RECT rect) override;
    sky::ControlUI* Search(sky::FindControlProc visit, void* data, UINT flags) override;
    void Paint(HDC dc, const RECT& dirty) override;
    void Attach(sky::WindowManager* manager, sky::ControlUI* parent, bool initialize) override;
    std::vector<sky::ControlUI*> children;  // owned
};

// A control that records the events it receives and can take the focus.
class ProbeControl : public sky::ControlUI {
public:
    explicit ProbeControl(std::vector<std::string>* log, const char* tag, bool tabStop = true)
        : log_(log), tag_(tag), tabStop_(tabStop) {}
    UINT GetInputFlags() const override { return tabStop_ ? 1 : 0; }
    void DispatchEvent(sky::ControlEvent& event) override;

private:
    std::vector<std::string>* log_;
    std::string tag_;
    bool tabStop_;
};

const char* EventName(int type);

// Pumps messages, routing them through the window managers first, until pred or the timeout.
bool UiPumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 3000);
void UiPump(DWORD ms = 30);

void MouseMove(HWND window, int x, int y);
// The cursor the window shows with the mouse at (x, y) of its client area: the system's cursor is
// put there too, as the window reads it back when it sets the cursor.
HCURSOR CursorOver(HWND window, int x, int y);
void MouseDown(HWND window, int x, int y);
void MouseUp(HWND window, int x, int y);
void Click(HWND window, int x, int y);
// Posts a key press (down and up) for the virtual key, with Shift held when asked.
void Key(HWND window, UINT vk, bool shift = false);

// The window's modal loop under a watchdog: a test whose closing input never arrives fails within
// ten seconds with a message naming what, instead of hanging until the test runner's limit.
UINT RunModalWatched(sky::WndX& window, const char* what);

// Pixels of a window's client area, or of a drawing into a fresh bitmap.
using Picture = sky::CapturedPicture;
inline Picture Capture(HWND window) { return sky::WindowCapture::Capture(window); }
inline Picture Draw(int w, int h, uint32_t background, const std::function<void(HDC)>& paint) {
    return sky::WindowCapture::Draw(w, h, background, paint);
}
// Saves the picture under build/win32/test-pictures/<name>.png (made when missing).
std::wstring SavePicture(const Picture& picture, const std::string& name);

}  // namespace skytest
