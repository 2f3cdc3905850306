// The native window wrapper: the modal loop's result, placement, superclassing and subclassing.
#include "support/UiTest.h"
#include "ui/core/ColorMath.h"
#include "base/LiveObjects.h"

#include <gtest/gtest.h>

using namespace skytest;

namespace {
class Modal : public sky::WndX {
public:
    const wchar_t* WndClassName() const override { return L"SkyTestModal"; }
};

class SuperEdit : public sky::WndX {
public:
    const wchar_t* WndClassName() const override { return L"SkyTestSuperEdit"; }
    const wchar_t* SuperclassName() const override { return L"Edit"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR) ++chars;
        return CallPrevious(message, wParam, lParam);
    }
    int chars = 0;
};

// Timer callbacks that act on the dialog while its modal loop runs.
void CALLBACK CloseWith20(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND dialog = FindWindowW(L"SkyTestModal", L"dialog");
    EXPECT_FALSE(IsWindowEnabled(GetWindow(dialog, GW_OWNER)));
    PostMessageW(dialog, WM_CLOSE, 20, 0);
}
void CALLBACK PressAltF4(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostMessageW(FindWindowW(L"SkyTestModal", L"dialog"), WM_SYSCOMMAND, SC_CLOSE, 0);
}
}  // namespace

TEST(WndX, RunModalReturnsTheCloseResultAndFreesTheOwner) {
    Modal owner;
    ASSERT_TRUE(owner.CreateWnd(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 300, 200));
    Modal dialog;
    ASSERT_TRUE(dialog.CreateWnd(owner, L"dialog", WS_POPUP, 0, 0, 0, 100, 80));
    SetTimer(nullptr, 0, 50, &CloseWith20);
    EXPECT_EQ(dialog.RunModal(), 20u);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dialog.GetHWND(), nullptr);

    // Alt+F4 closes through the system menu: the result is 0.
    Modal second;
    ASSERT_TRUE(second.CreateWnd(owner, L"dialog", WS_POPUP | WS_SYSMENU, 0, 0, 0, 100, 80));
    SetTimer(nullptr, 0, 50, &PressAltF4);
    EXPECT_EQ(second.RunModal(), 0u);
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

TEST(WndX, SuperclassedEditSeesItsMessagesAndWindowsAreCounted) {
    int before = sky::LiveObjects::User();
    Modal parent;
    ASSERT_TRUE(parent.CreateWnd(nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 100));
    SuperEdit edit;
    ASSERT_TRUE(edit.CreateWnd(parent, L"", WS_CHILD | WS_VISIBLE, 0, 10, 10, 100, 24));
    SendMessageW(edit, WM_CHAR, 'a', 1);
    SendMessageW(edit, WM_CHAR, 'b', 1);
    EXPECT_EQ(edit.chars, 2);
    wchar_t text[8];
    GetWindowTextW(edit, text, 8);
    EXPECT_STREQ(text, L"ab");
    EXPECT_EQ(sky::LiveObjects::User(), before + 2);
    DestroyWindow(parent);
    EXPECT_EQ(sky::LiveObjects::User(), before);

    // Subclassing a native edit, then giving its procedure back.
    HWND native = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    SuperEdit sub;
    ASSERT_TRUE(sub.Subclass(native));
    SendMessageW(native, WM_CHAR, 'x', 1);
    sub.RestoreWndProc();
    SendMessageW(native, WM_CHAR, 'y', 1);
    EXPECT_EQ(sub.chars, 1);
    DestroyWindow(native);
}

TEST(ColorMath, AdjustHslIdentityAndRotation) {
    EXPECT_EQ(sky::ColorMath::AdjustHsl(0x800093D1, 180, 100, 100), 0x800093D1u);
    EXPECT_EQ(sky::ColorMath::AdjustHsl(0xFFFF0000, 300, 100, 100), 0xFF00FF00u);  // red turned by 120 degrees
    EXPECT_EQ(sky::ColorMath::AdjustHsl(0xFF336699, 180, 0, 100) & 0xFFFFFF,
              sky::ColorMath::AdjustHsl(0xFF666666, 180, 0, 100) & 0xFFFFFF);  // no saturation: grey
    EXPECT_EQ(sky::ColorMath::ToColorRef(0xFF112233), 0x332211u);
}
