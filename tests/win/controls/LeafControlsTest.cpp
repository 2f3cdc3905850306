// The leaf controls together in one form: every GDI and USER object comes back when windows full of
// them close, and a picture of the form in its states.
#include "support/PngBuilder.h"
#include "support/ControlTest.h"
#include "support/ProcessCounters.h"
#include "support/WinTest.h"
#include "ui/controls/ButtonUI.h"
#include "ui/controls/LabelUI.h"
#include "ui/controls/OptionUI.h"
#include "ui/controls/ProgressUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/SliderUI.h"
#include "ui/controls/TextUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "base/LiveObjects.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {
// A w x h frame: a 2-pixel border around a fill, for nine-grid drawing with corner='2,2,2,2'.
void WriteFrame(const std::wstring& folder, const wchar_t* name, int w, int h, uint32_t border, uint32_t fill) {
    auto rgba = [](uint32_t c) {
        return Rgba{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255};
    };
    // Each 0xRRGGBB colour is split into its three bytes, and the top byte is ignored. For
    // example, 0x1C7FC4 gives red 0x1C, green 0x7F and blue 0xC4. Alpha is always 255, so every
    // frame is opaque.
    std::vector<Rgba> pixels(static_cast<size_t>(w) * h, rgba(fill));
    // A pixel is border when it lies within 2 of any edge. In a 12 x 12 frame, the inner 8 x 8 =
    // 64 pixels keep the fill and the other 80 become border.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) pixels[y * w + x] = rgba(border);
    WriteBytes(folder + name, MakePng(w, h, pixels));
}

// The 2,2,2,2 corners match the 2-pixel border that WriteFrame draws, so the border stays 2 pixels
// wide however far the control stretches the middle. For example, u"btn.png" gives file='btn.png'
// corner='2,2,2,2'.
UIString Framed(const char16_t* file) { return UIString(u"file='" + std::u16string(file) + u"' corner='2,2,2,2'"); }

// Controls of every kind, placed on a 360 x 220 form.
struct Form {
    // Form frees nothing itself. Every control is added to root, or to list, in the constructor,
    // and root is what the tests hand to window.Open.
    TestContainer* root = new TestContainer();
    ButtonUI* buttons[4] = {new ButtonUI(), new ButtonUI(), new ButtonUI(), new ButtonUI()};
    OptionUI* options[2] = {new OptionUI(), new OptionUI()};
    LabelUI* label = new LabelUI();
    TextUI* text = new TextUI();
    ProgressUI* progress = new ProgressUI();
    SliderUI* slider = new SliderUI();
    ScrollBarUI* bar = new ScrollBarUI();
    VerticalLayoutUI* list = new VerticalLayoutUI();

    Form() {
        root->SetBkColor(0xFFF4F8FC);
        const char16_t* captions[] = {u"normal", u"hot", u"pushed", u"disabled"};
        // Each button is 80 x 28 at y 10, and x steps by 85: 10, 95, 180 and 265. The picture
        // samples x 15, 100, 185 and 270 at y 30, one point inside each button's fill. All four
        // buttons get all four state images, so only the state picks the colour.
        for (int i = 0; i < 4; ++i) {
            buttons[i]->SetText(captions[i]);
            buttons[i]->SetNormalImage(Framed(u"btn.png"));
            buttons[i]->SetHotImage(Framed(u"btn_hot.png"));
            buttons[i]->SetPushedImage(Framed(u"btn_push.png"));
            buttons[i]->SetDisabledImage(Framed(u"btn_off.png"));
            buttons[i]->SetAttribute(u"keyboard", u"false");
            root->Add(buttons[i], 10 + i * 85, 10, 80, 28);
        }
        // The two options sit at x 10 and 95, y 48 to 76. They share the group "kind", so
        // selecting one deselects the other.
        for (int i = 0; i < 2; ++i) {
            options[i]->SetText(i == 0 ? u"selected" : u"unselected");
            options[i]->SetGroup(u"kind");
            options[i]->SetNormalImage(Framed(u"btn.png"));
            options[i]->SetSelectedImage(Framed(u"opt_on.png"));
            options[i]->SetAttribute(u"keyboard", u"false");
            root->Add(options[i], 10 + i * 85, 48, 80, 28);
        }
        // The option is selected after both have joined the group. The picture reads its
        // opt_on.png fill at (15, 70).
        options[0]->SetSelected(true);
        label->ApplyAttributeString(u"text=\"{b}Label{/b} with markup\" showhtml=\"true\" align=\"left\"");
        root->Add(label, 180, 48, 170, 28);
        text->ApplyAttributeString(u"text=\"Text that wraps over lines, with {a help}a link{/a}.\" showhtml=\"true\"");
        root->Add(text, 10, 86, 170, 40);
        // The range is left at its default, whose maximum is 100. 37 of 100 across 272 pixels is
        // 100.64, so 100 pixels are filled; SampleFormPicture checks x 109 and x 110.
        progress->ApplyAttributeString(u"bkimage=\"file='track.png' corner='2,2,2,2'\" foreimage=\"fill.png\" value=\"37\"");
        root->Add(progress, 10, 160, 272, 12);
        slider->ApplyAttributeString(u"bkimage=\"file='track.png' corner='2,2,2,2'\" foreimage=\"fill.png\" "
                                     u"thumbimage=\"thumb.png\" thumbsize=\"10,16\" value=\"60\"");
        root->Add(slider, 10, 184, 272, 16);
        // The bar spans x 300 to 316 and y 86 to 210. The press at (308, 205) lands in its last
        // rows, on an arrow.
        bar->ApplyAttributeString(u"range=\"100\" value=\"30\" bknormalimage=\"track.png\" "
                                  u"button1normalimage=\"arrow.png\" button2normalimage=\"arrow.png\" "
                                  u"thumbnormalimage=\"file='thumb.png' corner='2,2,2,2'\"");
        root->Add(bar, 300, 86, 16, 124);
        // Six rows of 20 make 120 pixels, which is more than the list's 64-pixel height. That
        // overflow is why SampleFormPicture can assert that the layout's bar is visible.
        list->SetAttribute(u"vscrollbar", u"true");
        list->SetBkColor(0xFFFFFFFF);
        for (int i = 0; i < 6; ++i) {
            auto* row = new LabelUI();
            row->SetText(u"row");
            row->SetPresetHeight(20);
            list->Append(row);
        }
        root->Add(list, 190, 86, 100, 64);  // the layout's bar has no images: outlines
    }
};

// These fill colours are the ones SampleFormPicture expects to read back inside each control.
void WriteImages(const std::wstring& folder) {
    WriteFrame(folder, L"btn.png", 12, 12, 0x1C7FC4, 0xD8ECFA);
    WriteFrame(folder, L"btn_hot.png", 12, 12, 0x1C7FC4, 0xFFFFFF);
    WriteFrame(folder, L"btn_push.png", 12, 12, 0x0E4F80, 0x9CCBEF);
    WriteFrame(folder, L"btn_off.png", 12, 12, 0xA0A0A0, 0xE0E0E0);
    WriteFrame(folder, L"opt_on.png", 12, 12, 0x0E4F80, 0x4FA3E0);
    WriteFrame(folder, L"track.png", 12, 12, 0xB0C4D8, 0xE8EEF4);
    WriteSolidPng(folder, L"fill.png", 4, 4, 0x2E9E48);
    WriteFrame(folder, L"thumb.png", 8, 8, 0x0E4F80, 0x1C7FC4);
    WriteFrame(folder, L"arrow.png", 8, 8, 0x1C7FC4, 0xB8DAF4);
}

// Only type and mouse are set, and the event goes straight to HandleEvent without hit-testing.
// This puts one control into a state without moving the pointer or touching its neighbours.
void Dispatch(ControlUI* control, int32_t type, POINT point) {
    ControlEvent event;
    event.type = type;
    event.mouse = point;
    control->HandleEvent(event);
}
}  // namespace

// Counted by our wrappers and in the process's handle table (from the end of a first round, which
// fills the caches): a skin bitmap no wrapper counts shows there.
TEST(LeafControls, WindowsFullOfControlsGiveBackEveryObject) {
    WriteImages(UseFreshSkinFolder());
    // The baseline counts are taken before any window exists. They are compared once all 20 rounds
    // have ended.
    int gdi = LiveObjects::Gdi(), user = LiveObjects::User();
    ProcessCounters held;
    // A leak of even one object per window would grow over the 20 rounds. Each round builds its
    // own Form and window and destroys them at the end of the iteration.
    for (int round = 0; round < 20; ++round) {
        Form form;
        // The pointer is declared before the window, so it is destroyed after it. The filter
        // therefore outlives the window it is installed on.
        IgnoreRealPointer pointer;
        TestWindow window;
        ASSERT_TRUE(window.Open(form.root, 360, 220));
        pointer.window = window;
        window.manager.InstallMessageFilter(&pointer);
        // (100, 20) falls in the second button (95 to 175, 10 to 38) and (100, 60) in the second
        // option. (150, 192) falls in the slider (10 to 282, 184 to 200).
        Click(window, 100, 20);   // a button
        Click(window, 100, 60);   // an option
        Click(window, 150, 192);  // the slider
        // Press an arrow of each bar: their repeat timers still run when the window closes.
        MouseDown(window, 308, 205);
        ScrollBarUI* listBar = form.list->GetVerticalBar();
        RECT arrow = listBar->Button2Rect();
        // The press lands 2 pixels inside the list bar's second arrow. It goes straight to the
        // bar, because the list's bar is placed by the layout rather than at fixed coordinates.
        Dispatch(listBar, kEventButtonDown, POINT{arrow.left + 2, arrow.top + 2});
        // Both StartTimer calls for kRepeatTimer are expected to fail while the presses above are
        // still held.
        EXPECT_FALSE(window.manager.StartTimer(form.bar, ScrollBarUI::kRepeatTimer, 50));
        EXPECT_FALSE(window.manager.StartTimer(listBar, ScrollBarUI::kRepeatTimer, 50));
        // The capture paints the window, so objects made at paint time are created in every round
        // before the close.
        Capture(window);
        window.Close();
        // This lets the close's pending messages run before the next round or the final counts.
        UiPump(1);
        if (round == 0) held = ProcessCounters::Quick();
    }
    EXPECT_EQ(LiveObjects::Gdi(), gdi);
    EXPECT_EQ(LiveObjects::User(), user);
    // GainedSince yields an empty string when no counter grew past its value after round 0.
    EXPECT_EQ(ProcessCounters::Quick().GainedSince(held), "");
}

TEST(LeafControls, SampleFormPicture) {
    WriteImages(UseFreshSkinFolder());
    Form form;
    TestWindow window;
    ASSERT_TRUE(window.Open(form.root, 360, 220));
    window.manager.ReplaceDefaultFont(u"微软雅黑", 12, false, false, false);
    // States set through events straight to the buttons, so that all show at once.
    Dispatch(form.buttons[1], kEventMouseEnter, POINT{100, 20});
    Dispatch(form.buttons[2], kEventButtonDown, POINT{190, 20});
    form.buttons[3]->SetEnabled(false);
    // This pumps messages so that the new states are repainted before the capture.
    UiPump(50);
    Picture p = Capture(window);
    SavePicture(p, "leaf_controls");
    EXPECT_EQ(p.At(15, 30), 0xD8ECFAu);   // normal
    EXPECT_EQ(p.At(100, 30), 0xFFFFFFu);  // hot
    EXPECT_EQ(p.At(185, 30), 0x9CCBEFu);  // pushed
    EXPECT_EQ(p.At(270, 30), 0xE0E0E0u);  // disabled
    EXPECT_EQ(p.At(15, 70), 0x4FA3E0u);   // selected option
    EXPECT_EQ(p.At(100, 70), 0xD8ECFAu);  // unselected option
    // The bar starts at x 10, so its 100 filled pixels are x 10 to 109.
    EXPECT_EQ(p.At(10 + 99, 166), 0x2E9E48u);  // 37 of 100 in 272 pixels: 100 filled
    EXPECT_NE(p.At(10 + 100, 166), 0x2E9E48u);
    ScrollBarUI* listBar = form.list->GetVerticalBar();
    ASSERT_TRUE(listBar->IsVisible());
    // The list's bar has no images, so its first arrow's top-left pixel is compared with a fixed
    // colour.
    EXPECT_EQ(p.At(listBar->Button1Rect().left, listBar->Button1Rect().top), 0x85E4FFu);
    window.Close();
}
