// Buttons: press, drag and release; the keyboard; state images and state text colours.
#include "support/ControlTest.h"
#include "ui/controls/ButtonUI.h"
#include "ui/core/GdiObject.h"
#include "ui/core/MemoryDc.h"

#include <gtest/gtest.h>

#include <functional>

using namespace skytest;
using sky::ButtonUI;

namespace {
// One button at (20, 20, 80, 50) in a 200 x 80 window.
struct OneButton : ControlWindow {
    ButtonUI* button = new ButtonUI();
    // Passing false lets a test set attributes and add more controls before the window opens, then
    // call Open itself.
    explicit OneButton(bool open = true) {
        button->SetName(u"b");
        // Width 60 and height 30, so the press point (40, 35) is inside, while (120, 35), (60, 5)
        // and (10, 30) used below are outside.
        root->Add(button, 20, 20, 60, 30);
        if (open) Open();
    }
    void Open() { EXPECT_TRUE(ControlWindow::Open(200, 80)); }
};
}  // namespace

TEST(ButtonUI, ReleaseClicksOnlyInsideAfterDraggingOutAndBack) {
    struct Case {
        const char* name;
        std::vector<POINT> moves;  // while pressed; the release is at the last point (or the press)
        std::vector<bool> pushed;  // the pushed bit after each move
        int clicks;
    } cases[] = {
        {"press and release", {}, {}, 1},
        {"drag out, release outside", {{120, 35}}, {false}, 0},
        {"drag out and back in", {{120, 35}, {60, 30}}, {false, true}, 1},
        {"drag out, back, out again", {{60, 5}, {30, 30}, {10, 30}}, {false, true, false}, 0},
    };
    // Each case gets its own window, so the pushed and captured state of one case cannot leak into
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneButton t;
        MouseMove(t.window, 40, 35);
        MouseDown(t.window, 40, 35);
        EXPECT_TRUE(t.button->GetButtonState() & ButtonUI::kPushed);
        // Starts at the press point, so a case without moves releases where it pressed.
        POINT last = {40, 35};
        for (size_t i = 0; i < c.moves.size(); ++i) {
            last = c.moves[i];
            MouseMove(t.window, last.x, last.y);
            EXPECT_EQ((t.button->GetButtonState() & ButtonUI::kPushed) != 0, c.pushed[i]) << "move " << i;
        }
        // The click must come only from the release, never from the press or the moves.
        EXPECT_EQ(t.log.Count("click"), 0);
        MouseUp(t.window, last.x, last.y);
        EXPECT_EQ(t.log.Count("click", t.button), c.clicks);
        // Whether or not the release clicked, it must clear both the pushed and the captured bit.
        EXPECT_EQ(t.button->GetButtonState() & (ButtonUI::kPushed | ButtonUI::kCaptured), 0u);
    }
}

TEST(ButtonUI, AHeldButtonDoesNotClickWhenItsWindowClosesGoesOrLosesTheMouse) {
    struct Case {
        const char* name;
        std::function<void(OneButton&)> interrupt;  // while the button is held down
        bool windowStays;                           // then the release comes, late, over the button
    } cases[] = {
        {"closed, the release queued behind the close",
         [](OneButton& t) {
             // Both messages are posted in order, so the close is handled first and the release
             // reaches a window that is already gone.
             PostMessageW(t.window, WM_CLOSE, 0, 0);
             PostMessageW(t.window, WM_LBUTTONUP, 0, MAKELPARAM(40, 35));
             UiPump();
         },
         false},
        {"destroyed", [](OneButton& t) { DestroyWindow(t.window); }, false},
        {"cancel mode", [](OneButton& t) { SendMessageW(t.window, WM_CANCELMODE, 0, 0); }, true},
        {"capture taken by another window",
         [](OneButton&) {
             // SetCapture moves the capture away from the test window, and ReleaseCapture then
             // leaves it with no window at all, so the button loses the mouse without ever seeing
             // a release.
             HWND other =
                 CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
             SetCapture(other);
             ReleaseCapture();
             DestroyWindow(other);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneButton t;
        MouseMove(t.window, 40, 35);
        MouseDown(t.window, 40, 35);
        ASSERT_TRUE(t.button->GetButtonState() & ButtonUI::kPushed);
        ASSERT_EQ(GetCapture(), t.window.GetHWND());
        c.interrupt(t);
        // Only a surviving window can receive the late release over the button, and that release
        // must not click.
        if (c.windowStays) MouseUp(t.window, 40, 35);
        EXPECT_EQ(t.log.Count("click"), 0);
        EXPECT_EQ(t.button->GetButtonState() & (ButtonUI::kPushed | ButtonUI::kCaptured), 0u);
        EXPECT_FALSE(t.window.manager.IsMouseCaptured());
        // A closed or destroyed window cannot take another press, so only the other cases check
        // that the next press works again.
        if (!c.windowStays) continue;
        // Only that press was lost: the next one clicks.
        MouseDown(t.window, 40, 35);
        MouseUp(t.window, 40, 35);
        EXPECT_EQ(t.log.Count("click", t.button), 1);
    }
}

TEST(ButtonUI, SpaceAndReturnClickAFocusedButtonOncePerKeyDown) {
    struct Case {
        const char* name;
        UINT key;
        bool keyboard;
        int clicks;
    } cases[] = {
        {"space", VK_SPACE, true, 1},
        {"return", VK_RETURN, true, 1},
        {"another key", 'A', true, 0},
        {"keyboard disabled", VK_SPACE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneButton t;
        t.button->SetKeyboardEnabled(c.keyboard);
        t.button->SetFocus();
        // Asserting the focus first makes a zero-click case fail on the key, not on a missing
        // focus.
        ASSERT_EQ(t.window.manager.FocusedControl(), t.button);
        Key(t.window, c.key);
        EXPECT_EQ(t.log.Count("click", t.button), c.clicks);
    }
    OneButton t;
    t.button->SetFocus();
    // A held key repeats its key-down: each one clicks.
    PostMessageW(t.window, WM_KEYDOWN, VK_SPACE, 1);
    PostMessageW(t.window, WM_KEYDOWN, VK_SPACE, 0x40000001);
    PostMessageW(t.window, WM_KEYUP, VK_SPACE, 0xC0000001);
    UiPump(20);
    EXPECT_EQ(t.log.Count("click", t.button), 2);
}

TEST(ButtonUI, OnlyAVisibleEnabledButtonTriggers) {
    OneButton t;
    // Turning the keyboard off takes 1 away from 3, leaving 2, and disabling the button clears
    // every flag.
    EXPECT_EQ(t.button->GetInputFlags(), 3u);
    t.button->SetKeyboardEnabled(false);
    EXPECT_EQ(t.button->GetInputFlags(), 2u);
    MouseMove(t.window, 40, 35);
    MouseDown(t.window, 40, 35);
    t.button->SetEnabled(false);  // disabling forgets hot, pushed and captured
    EXPECT_EQ(t.button->GetButtonState(), 0u);
    EXPECT_EQ(t.button->GetInputFlags(), 0u);
    // A release after the button was disabled must not click; the single click counted at the end
    // comes from Trigger.
    MouseUp(t.window, 40, 35);
    EXPECT_FALSE(t.button->Trigger());
    t.button->SetEnabled(true);
    t.button->SetVisible(false);
    EXPECT_FALSE(t.button->Trigger());
    t.button->SetVisible(true);
    EXPECT_TRUE(t.button->Trigger());
    EXPECT_EQ(t.log.Count("click"), 1);
}

TEST(ButtonUI, StateImagesAndTextColoursFollowTheState) {
    std::wstring folder = UseFreshSkinFolder();
    struct Image {
        const wchar_t* file;
        uint32_t rgb;
    } images[] = {{L"normal.png", 0x00C000}, {L"hot.png", 0x0000C0}, {L"pushed.png", 0xC00000},
                  {L"focused.png", 0xC0C000}, {L"disabled.png", 0x808080}};
    for (const Image& i : images) WriteSolidPng(folder, i.file, 8, 8, i.rgb);
    // The window opens only after the attributes are applied and the second button is added.
    OneButton t(false);
    t.button->ApplyAttributeString(
        u"normalimage=\"normal.png\" hotimage=\"hot.png\" pushedimage=\"pushed.png\" focusedimage=\"focused.png\" "
        u"disabledimage=\"disabled.png\" text=\"MM\" textcolor=\"#FF000000\" hottextcolor=\"#FFFFFFFF\" "
        u"pushedtextcolor=\"#FFFF00FF\" keyboard=\"false\"");
    ButtonUI* plain = new ButtonUI();  // only a normal image: every state shows it
    plain->SetNormalImage(u"normal.png");
    t.root->Add(plain, 100, 20, 60, 30);
    t.Open();
    // A larger font draws "MM" with enough pixels for CountNear to pass its threshold of 20.
    t.window.manager.ReplaceDefaultFont(u"Arial", 20, true, false, false);
    RECT inside = {20, 20, 80, 50};
    struct Step {
        const char* name;
        std::function<void()> act;
        uint32_t image;
        uint32_t text;
    } steps[] = {
        {"normal", [] {}, 0x00C000, 0x000000},
        {"hot", [&] { MouseMove(t.window, 25, 25); }, 0x0000C0, 0xFFFFFF},
        {"pushed", [&] { MouseDown(t.window, 25, 25); }, 0xC00000, 0xFF00FF},
        {"dragged out: focused", [&] { MouseMove(t.window, 190, 75); }, 0xC0C000, 0x000000},
        {"released outside: focused", [&] { MouseUp(t.window, 190, 75); }, 0xC0C000, 0x000000},
        {"disabled", [&] { t.button->SetEnabled(false); }, 0x808080, 0xA7A6AA},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        Picture p = Capture(t.window);
        EXPECT_EQ(p.At(22, 22), s.image);
        EXPECT_GT(CountNear(p, inside, s.text), 20);
    }
    // (110, 25) lies inside the second button at (100, 20, 160, 50); it becomes hot but still
    // shows its only image.
    MouseMove(t.window, 110, 25);
    EXPECT_TRUE(plain->GetButtonState() & ButtonUI::kHot);
    EXPECT_EQ(Capture(t.window).At(102, 22), 0x00C000u);
}

TEST(ButtonUI, AStateImageThatCannotBeDrawnIsEmptied) {
    // Without a window nothing can be drawn: each image tried is dropped, the normal one too.
    ButtonUI button;
    button.SetDisabledImage(u"disabled.png");
    button.SetHotImage(u"hot.png");
    button.SetNormalImage(u"normal.png");
    button.SetEnabled(false);
    // The inner block destroys the MemoryDc before the screen DC it was made from is released.
    HDC screen = GetDC(nullptr);
    {
        sky::MemoryDc dc(screen);
        button.PaintStateImage(dc.get());
    }
    ReleaseDC(nullptr, screen);
    // In the disabled state the disabled image is tried first and then the normal one; both fail,
    // so both are emptied.
    EXPECT_TRUE(button.GetDisabledImage().IsEmpty());
    EXPECT_EQ(button.GetHotImage(), u"hot.png");  // not tried
    EXPECT_TRUE(button.GetNormalImage().IsEmpty());
    // Painting leaves the state exactly disabled, with no hot or pushed bit set.
    EXPECT_EQ(button.GetButtonState(), ButtonUI::kDisabled);
}
