// The edit control: painted while unfocused, edited in a native window while focused.
#include "support/ProcessCounters.h"
#include "support/UiTest.h"
#include "ui/controls/EditUI.h"
#include "ui/controls/EditWnd.h"
#include "base/LiveObjects.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {
struct Counter : INotificationSink {
    int textChanged = 0, returns = 0;
    void Notify(Notification& n) override {
        if (n.type == u"textchanged") ++textChanged;
        if (n.type == u"return") ++returns;
    }
};

struct EditForm {
    TestContainer* root = new TestContainer();
    EditUI* edit = new EditUI();
    EditUI* other = new EditUI();
    Counter counter;
    TestWindow window;
    EditForm() {
        root->SetBkColor(0xFFFFFFFF);
        // The first tab stop takes the focus at the first paint: keep it off the edits.
        root->Add(new ProbeControl(nullptr, "start"), 0, 80, 4, 4);
        edit->SetName(u"edit");
        root->Add(edit, 10, 10, 192, 24);
        root->Add(other, 10, 50, 192, 24);
        window.manager.AddNotificationSink(&counter);
        window.manager.ReplaceDefaultFont(u"微软雅黑", 12, false, false, false);
        window.Open(root, 220, 90);
        UiPump(30);
    }
    HWND Native() { return edit->GetEditWnd() ? edit->GetEditWnd()->GetHWND() : nullptr; }
    std::u16string NativeText() {
        wchar_t text[64] = {};
        GetWindowTextW(Native(), text, 64);
        return std::u16string(reinterpret_cast<char16_t*>(text));
    }
};
}  // namespace

TEST(Edit, TypingReportsEachChangeAndKeepsTheTextInStep) {
    EditForm f;
    Click(f.window, 50, 20);
    ASSERT_NE(f.Native(), nullptr);
    EXPECT_EQ(GetFocus(), f.Native());
    for (wchar_t c : {L'a', L'b', L'c'}) PostMessageW(f.Native(), WM_CHAR, c, 1);
    UiPump(30);
    EXPECT_EQ(f.counter.textChanged, 3);
    EXPECT_EQ(f.edit->GetText(), u"abc");
    EXPECT_EQ(f.NativeText(), u"abc");
    SavePicture(Capture(f.window), "edit_editing");

    // Enter is reported and inserts nothing.
    PostMessageW(f.Native(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(f.Native(), WM_CHAR, L'\r', 1);
    UiPump(30);
    EXPECT_EQ(f.counter.returns, 1);
    EXPECT_EQ(f.edit->GetText(), u"abc");
    EXPECT_EQ(f.counter.textChanged, 3);

    // Clicking elsewhere closes the native window; the control paints the text itself.
    Click(f.window, 50, 60);
    UiPumpUntil([&] { return f.edit->GetEditWnd() == nullptr; });
    EXPECT_EQ(f.edit->GetEditWnd(), nullptr);
    EXPECT_EQ(f.window.manager.FocusedControl(), f.other);
    Picture p = Capture(f.window);
    int dark = 0;
    for (int y = 13; y < 31; ++y)
        for (int x = 14; x < 60; ++x) dark += (p.At(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 8);
    SavePicture(p, "edit_painted");
    f.window.Close();
}

// The window is resized while the user types: after the relayout the edit has the focus again, in
// a native window at its new place, with the text typed so far.
TEST(Edit, ResizingTheWindowWhileEditingKeepsTheFocusInTheEdit) {
    EditForm f;
    Click(f.window, 50, 20);
    ASSERT_NE(f.Native(), nullptr);
    for (wchar_t c : {L'a', L'b'}) PostMessageW(f.Native(), WM_CHAR, c, 1);
    ASSERT_TRUE(UiPumpUntil([&] { return f.edit->GetText() == u"ab"; }));
    SetWindowPos(f.window, nullptr, 0, 0, 300, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(UiPumpUntil([&] {
        return f.window.manager.FocusedControl() == f.edit && f.Native() && GetFocus() == f.Native();
    }));
    EXPECT_EQ(f.NativeText(), u"ab");
    PostMessageW(f.Native(), WM_CHAR, L'c', 1);
    EXPECT_TRUE(UiPumpUntil([&] { return f.edit->GetText().Length() == 3; }));
    f.window.Close();
}

TEST(Edit, PasswordPaintsOneCircleACharacter) {
    EditForm f;
    f.edit->SetPassword(true);
    f.edit->SetText(u"abc");
    f.other->SetText(u"\u25CF\u25CF\u25CF");
    UiPump(30);
    Picture p = Capture(f.window);
    int differing = 0, inked = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 192; ++x) {
            differing += p.At(10 + x, 10 + y) != p.At(10 + x, 50 + y);
            inked += (p.At(10 + x, 10 + y) & 0xFF) < 0x80;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 6);
    // The native window masks with the same character.
    f.edit->SetFocus();
    UiPump(10);
    ASSERT_NE(f.Native(), nullptr);
    EXPECT_EQ(SendMessageW(f.Native(), EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
    f.window.Close();
}

TEST(Edit, NativeWindowIsOneLineHighAndCentredInTheTextArea) {
    EditForm f;
    f.edit->SetFocus();
    UiPump(10);
    ASSERT_NE(f.Native(), nullptr);
    RECT r;
    GetWindowRect(f.Native(), &r);
    MapWindowPoints(nullptr, f.window, reinterpret_cast<POINT*>(&r), 2);
    int h = f.window.manager.FontRecordAt(-1)->metrics.tmHeight;
    ASSERT_LT(h, 18);
    EXPECT_EQ(r.bottom - r.top, h);
    EXPECT_EQ(r.top, 10 + 3 + (18 - h) / 2);
    EXPECT_EQ(r.left, 14);
    EXPECT_EQ(r.right, 10 + 192 - 4);
    // Hiding the control while it edits closes the native window.
    f.edit->SetVisible(false);
    UiPumpUntil([&] { return f.edit->GetEditWnd() == nullptr; });
    EXPECT_EQ(f.edit->GetEditWnd(), nullptr);
    f.window.Close();
}

// Counted by our wrappers and in the process's handle table (from the end of a first round, which
// fills the caches).
TEST(Edit, OpeningAndClosingGivesBackEveryObject) {
    int gdi = LiveObjects::Gdi(), user = LiveObjects::User();
    ProcessCounters held;
    for (int round = 0; round < 20; ++round) {
        EditForm f;
        f.edit->SetNativeBkColor(0xFFEEEEEE);
        Click(f.window, 50, 20);
        PostMessageW(f.Native(), WM_CHAR, L'x', 1);
        UiPump(5);
        Click(f.window, 50, 60);
        f.window.Close();
        UiPump(1);
        if (round == 0) held = ProcessCounters::Quick();
    }
    EXPECT_EQ(LiveObjects::Gdi(), gdi);
    EXPECT_EQ(LiveObjects::User(), user);
    EXPECT_EQ(ProcessCounters::Quick().GainedSince(held), "");
}
