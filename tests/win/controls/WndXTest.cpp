// The native window wrapper: the modal loop's result, placement, superclassing and subclassing.
#include "support/ImportPatch.h"
#include "support/UiTest.h"
#include "ui/core/ColorMath.h"
#include "base/LiveObjects.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skytest;

namespace {
// Modal is found by the timer callbacks with FindWindowW under this class name together with the
// caption "dialog", so each dialog the tests drive must be created with that caption.
class Modal : public sky::WndX {
public:
    const wchar_t* WndClassName() const override { return L"SkyTestModal"; }
};

class SuperEdit : public sky::WndX {
public:
    const wchar_t* WndClassName() const override { return L"SkyTestSuperEdit"; }
    const wchar_t* SuperclassName() const override { return L"Edit"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Each WM_CHAR is counted before it is passed on, so the count equals the number of
        // characters that reach this object's procedure.
        if (message == WM_CHAR) ++chars;
        return CallPrevious(message, wParam, lParam);
    }
    int chars = 0;
};

// Timer callbacks that act on the dialog while its modal loop runs.
void CALLBACK CloseWith20(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer made without a window repeats every 50 ms until it is killed. Killing it first stops
    // a later tick from posting to a second dialog.
    KillTimer(nullptr, id);
    HWND dialog = FindWindowW(L"SkyTestModal", L"dialog");
    // This runs inside the modal loop, so it checks that the owner is disabled while the dialog is
    // modal.
    EXPECT_FALSE(IsWindowEnabled(GetWindow(dialog, GW_OWNER)));
    PostMessageW(dialog, WM_CLOSE, 20, 0);
}
void CALLBACK PressAltF4(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // WM_SYSCOMMAND with SC_CLOSE is the request Alt+F4 makes. The test expects a result of 0 for
    // it.
    PostMessageW(FindWindowW(L"SkyTestModal", L"dialog"), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Monitors as the system would report them, for layouts this X server cannot show: the test
// program's imports of the three monitor functions are pointed here. A monitor's handle is its
// index plus one.
struct FakeMonitor {
    // These are copied into rcMonitor and rcWork of MONITORINFO.
    RECT monitor, work;
};
// Entry 0 is reported as the primary monitor. FakeMonitorFromPoint reads entry 0 unconditionally,
// so the vector must hold at least one entry while the fakes are patched in.
std::vector<FakeMonitor> g_monitors;

// Manhattan distance from p to r, 0 inside. Right and bottom are exclusive, so p = (1500, 900)
// against {0,0,1280,800} gives dx = 221 and dy = 101, a total of 322.
LONG DistanceOutside(const RECT& r, POINT p) {
    LONG dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
    LONG dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
    return dx + dy;
}
// The flags are ignored, and a point outside every monitor goes to the nearest one. On a tie the
// lower index wins. Adding one to the index keeps every handle non-null.
HMONITOR WINAPI FakeMonitorFromPoint(POINT p, DWORD) {
    size_t best = 0;
    for (size_t i = 1; i < g_monitors.size(); ++i) {
        if (DistanceOutside(g_monitors[i].monitor, p) < DistanceOutside(g_monitors[best].monitor, p)) best = i;
    }
    return reinterpret_cast<HMONITOR>(best + 1);
}
// The window's centre decides. For the owner {-1400,-900,-1200,-700} the centre is (-1300,-800).
// That is 2100 from the primary and 20 from {-1280,-800,0,0}, so the secondary is chosen.
HMONITOR WINAPI FakeMonitorFromWindow(HWND window, DWORD flags) {
    RECT r;
    GetWindowRect(window, &r);
    return FakeMonitorFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, flags);
}
BOOL WINAPI FakeGetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
    // at() throws for a handle these fakes never returned, rather than reading past the vector.
    const FakeMonitor& m = g_monitors.at(reinterpret_cast<size_t>(monitor) - 1);
    info->rcMonitor = m.monitor;
    info->rcWork = m.work;
    info->dwFlags = (&m == &g_monitors[0]) ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
}  // namespace

TEST(WndX, RunModalReturnsTheCloseResultAndFreesTheOwner) {
    Modal owner;
    ASSERT_TRUE(owner.CreateWnd(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 300, 200));
    Modal dialog;
    ASSERT_TRUE(dialog.CreateWnd(owner, L"dialog", WS_POPUP, 0, 0, 0, 100, 80));
    SetTimer(nullptr, 0, 50, &CloseWith20);
    EXPECT_EQ(RunModalWatched(dialog, "closed with 20 by a timer"), 20u);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Once the loop returns, the test expects the wrapper to hold no handle.
    EXPECT_EQ(dialog.GetHWND(), nullptr);

    // Alt+F4 closes through the system menu: the result is 0.
    Modal second;
    ASSERT_TRUE(second.CreateWnd(owner, L"dialog", WS_POPUP | WS_SYSMENU, 0, 0, 0, 100, 80));
    SetTimer(nullptr, 0, 50, &PressAltF4);
    EXPECT_EQ(RunModalWatched(second, "Alt+F4 from a timer"), 0u);
    DestroyWindow(owner);
}

TEST(WndX, CenterOnOwnerStaysInsideTheWorkArea) {
    Modal owner;
    ASSERT_TRUE(owner.CreateWnd(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 100, 100, 400, 300));
    Modal dialog;
    ASSERT_TRUE(dialog.CreateWnd(owner, L"dialog", WS_POPUP, 0, 0, 0, 100, 80));
    dialog.CenterOnOwner();
    RECT r;
    GetWindowRect(dialog, &r);
    // The owner is at 100,100 and sized 400x300, with a 100x80 dialog. Left is 100 + (400-100)/2 =
    // 250 and top is 100 + (300-80)/2 = 210.
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.top, 210);
    EXPECT_EQ(r.right - r.left, 100);
    // An owner hanging off the left and top edges: the dialog is pushed back in.
    SetWindowPos(owner, nullptr, -350, -280, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.CenterOnOwner();
    GetWindowRect(dialog, &r);
    MONITORINFO info = {sizeof info};
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &info);
    EXPECT_EQ(r.left, info.rcWork.left);
    EXPECT_EQ(r.top, info.rcWork.top);
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// The dialog is made at 0,0, on the primary monitor; it belongs on its owner's monitor, and so
// does a dialog centred on a remembered point of that monitor.
TEST(WndX, DialogsAreCentredAndKeptOnTheOwnersMonitor) {
    HMODULE self = GetModuleHandleW(nullptr);
    ImportPatch fromWindow(self, "user32.dll", "MonitorFromWindow", reinterpret_cast<const void*>(&FakeMonitorFromWindow));
    ImportPatch fromPoint(self, "user32.dll", "MonitorFromPoint", reinterpret_cast<const void*>(&FakeMonitorFromPoint));
    ImportPatch info(self, "user32.dll", "GetMonitorInfoW", reinterpret_cast<const void*>(&FakeGetMonitorInfoW));
    // If any patch failed, the real monitor functions would answer and none of the cases' numbers
    // would hold.
    ASSERT_TRUE(fromWindow.Active() && fromPoint.Active() && info.Active());
    // The primary's work area leaves a 30-pixel strip off its bottom.
    const FakeMonitor primary = {{0, 0, 1280, 800}, {0, 0, 1280, 770}};
    // at is the expected top-left. In the first case centring gives 1250,710, and clamping into
    // {0,0,1280,770} gives 1280-100 = 1180 and 770-80 = 690.
    struct Case {
        const char* what;
        FakeMonitor secondary;
        RECT owner;
        SIZE dialog;
        POINT at;
    } cases[] = {
        {"primary only, owner past its far corner", primary, {1100, 600, 1500, 900}, {100, 80}, {1180, 690}},
        {"secondary on the right", {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}}, {1300, 100, 1500, 300}, {100, 80}, {1350, 160}},
        {"secondary on the left", {{-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}}, {-300, 500, -100, 700}, {100, 80}, {-250, 560}},
        {"secondary above", {{0, -1080, 1920, 0}, {0, -1080, 1920, -40}}, {100, -300, 500, -100}, {100, 80}, {250, -240}},
        {"owner past the top-left corner of a monitor at negative coordinates",
         {{-1280, -800, 0, 0}, {-1280, -800, 0, 0}}, {-1400, -900, -1200, -700}, {100, 80}, {-1280, -800}},
        {"dialog larger than the secondary's work area: its top-left corner stays on it",
         {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}}, {3000, 900, 3200, 1100}, {2000, 1100}, {1280, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Primary first, so handle 1 is the primary. In the first case both entries are the same
        // monitor.
        g_monitors = {primary, c.secondary};
        Modal owner;
        ASSERT_TRUE(owner.CreateWnd(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, c.owner.left, c.owner.top,
                                    c.owner.right - c.owner.left, c.owner.bottom - c.owner.top));
        Modal dialog;
        ASSERT_TRUE(dialog.CreateWnd(owner, L"dialog", WS_POPUP, 0, 0, 0, c.dialog.cx, c.dialog.cy));
        RECT r;
        GetWindowRect(owner, &r);
        ASSERT_EQ(r.left, c.owner.left);  // the window system put the owner where the case says
        ASSERT_EQ(r.top, c.owner.top);
        dialog.CenterOnOwner();
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.left, c.at.x);
        EXPECT_EQ(r.top, c.at.y);
        EXPECT_EQ(r.right - r.left, c.dialog.cx);
        // The sequencer's placement at a remembered centre: the owner's centre, on its monitor.
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        dialog.CenterAt((c.owner.left + c.owner.right) / 2, (c.owner.top + c.owner.bottom) / 2);
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.left, c.at.x);
        EXPECT_EQ(r.top, c.at.y);
        DestroyWindow(dialog);
        DestroyWindow(owner);
    }
    // Empties the list after the last case.
    g_monitors.clear();
}

TEST(WndX, SuperclassedEditSeesItsMessagesAndWindowsAreCounted) {
    int before = sky::LiveObjects::User();
    Modal parent;
    ASSERT_TRUE(parent.CreateWnd(nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 100));
    SuperEdit edit;
    ASSERT_TRUE(edit.CreateWnd(parent, L"", WS_CHILD | WS_VISIBLE, 0, 10, 10, 100, 24));
    // SendMessageW runs the procedure before returning, so the count can be checked at once. An
    // lParam of 1 is a repeat count of one.
    SendMessageW(edit, WM_CHAR, 'a', 1);
    SendMessageW(edit, WM_CHAR, 'b', 1);
    EXPECT_EQ(edit.chars, 2);
    wchar_t text[8];
    GetWindowTextW(edit, text, 8);
    EXPECT_STREQ(text, L"ab");
    EXPECT_EQ(sky::LiveObjects::User(), before + 2);
    // Destroying the parent also destroys its child edit, so both windows are expected to leave
    // the count.
    DestroyWindow(parent);
    EXPECT_EQ(sky::LiveObjects::User(), before);

    // Subclassing a native edit, then giving its procedure back.
    HWND native = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    SuperEdit sub;
    ASSERT_TRUE(sub.Subclass(native));
    SendMessageW(native, WM_CHAR, 'x', 1);
    sub.RestoreWndProc();
    // After RestoreWndProc, 'y' reaches only the native procedure, so the count stays at the
    // single 'x'.
    SendMessageW(native, WM_CHAR, 'y', 1);
    EXPECT_EQ(sub.chars, 1);
    DestroyWindow(native);
}

TEST(ColorMath, AdjustHslIdentityAndRotation) {
    // A hue argument of 180 with 100 for the other two leaves the colour unchanged, including the
    // 0x80 top byte. A hue of 300 turns red to green.
    EXPECT_EQ(sky::ColorMath::AdjustHsl(0x800093D1, 180, 100, 100), 0x800093D1u);
    EXPECT_EQ(sky::ColorMath::AdjustHsl(0xFFFF0000, 300, 100, 100), 0xFF00FF00u);  // red turned by 120 degrees
    // Only the low 24 bits are compared. With saturation 0, both colours are expected to come out
    // as the same grey.
    EXPECT_EQ(sky::ColorMath::AdjustHsl(0xFF336699, 180, 0, 100) & 0xFFFFFF,
              sky::ColorMath::AdjustHsl(0xFF666666, 180, 0, 100) & 0xFFFFFF);  // no saturation: grey
    // ToColorRef drops the top byte and swaps the outer bytes: 0xFF112233 becomes 0x332211.
    EXPECT_EQ(sky::ColorMath::ToColorRef(0xFF112233), 0x332211u);
}
