// Scroll bars: geometry, press and hold with the repeat timer, thumb dragging, painting with
// images and the outline fallback, and a bar that scrolls its container.
#include "support/ControlTest.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/VerticalLayoutUI.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::ScrollBarUI;

namespace {
// A stand-alone vertical bar at (10, 10, 26, 110) in a 60 x 120 window, counting its repeat-timer
// ticks.
struct OneBar : ControlWindow {
    // The constructor places this bar under root at (10, 10), 16 wide and 100 high. Its button 1
    // covers y 10..26 and button 2 covers y 94..110, so presses at y 15 and y 105 land on them.
    ScrollBarUI* bar = new ScrollBarUI();
    // Only timer events carrying kRepeatTimer raise this, so other timers the bar may run do not
    // move the hold tests forward.
    int ticks = 0;
    // A range of 1000 makes the thumb only as long as the bar is thick. It also leaves room for
    // many 8-pixel line steps either way from the middle.
    explicit OneBar(int range = 1000) {
        bar->SetName(u"v");
        bar->SetScrollRange(range);
        // The handler sees every event the bar raises. It only counts repeat ticks and returns
        // true for all of them.
        bar->eventHandlers.Add([this](void* argument) {
            auto* event = static_cast<sky::ControlEvent*>(argument);
            if (event->type == sky::kEventTimer && event->wParam == ScrollBarUI::kRepeatTimer) ++ticks;
            return true;
        });
        root->Add(bar, 10, 10, 16, 100);
    }
    // ThumbRect and the mouse coordinates the tests use only hold once opening has laid the bar
    // out in the 60 x 120 window.
    void Open() { EXPECT_TRUE(ControlWindow::Open(60, 120)); }
};
}  // namespace

// With 16-pixel buttons a 100-high bar has a 68-pixel track. The thumb is 100 * 68 / (100 + range)
// long, but no shorter than the bar's thickness. Its top is track start + pos * (track - thumb) /
// range. For range 100 and pos 50 the thumb is 34 long and its top is 16 + 50 * 34 / 100 = 33. For
// range 10 the thumb is 61 long, so at the end it spans 23..84.
TEST(ScrollBarUI, ButtonsTrackAndThumbGeometry) {
    struct Case {
        const char* name;
        bool horizontal;
        RECT bounds;
        int range, pos;
        bool button1, button2;
        const char* b1;
        const char* b2;
        const char* thumb;
    } cases[] = {
        {"100 high, range 100: 34 pixels at 16", false, {0, 0, 16, 100}, 100, 0, true, true, "0,0,16,16", "0,84,16,100", "0,16,16,50"},
        {"half way", false, {0, 0, 16, 100}, 100, 50, true, true, "0,0,16,16", "0,84,16,100", "0,33,16,67"},
        {"at the end", false, {0, 0, 16, 100}, 100, 100, true, true, "0,0,16,16", "0,84,16,100", "0,50,16,84"},
        {"no range: the whole track", false, {0, 0, 16, 100}, 0, 0, true, true, "0,0,16,16", "0,84,16,100", "0,16,16,84"},
        {"small range: long thumb", false, {0, 0, 16, 100}, 10, 10, true, true, "0,0,16,16", "0,84,16,100", "0,23,16,84"},
        {"large range: thumb as thick as the bar", false, {0, 0, 16, 100}, 1000, 0, true, true, "0,0,16,16", "0,84,16,100", "0,16,16,32"},
        {"30 high: two 15-pixel buttons, no thumb", false, {0, 0, 16, 30}, 100, 0, true, true, "0,0,16,15", "0,15,16,30", "0,0,0,0"},
        {"without button 1", false, {0, 0, 16, 100}, 100, 0, false, true, "0,0,0,0", "0,84,16,100", "0,0,16,42"},
        {"without button 2", false, {0, 0, 16, 100}, 100, 100, true, false, "0,0,16,16", "0,100,0,100", "0,58,16,100"},
        {"offset bounds", false, {20, 30, 36, 130}, 100, 0, true, true, "20,30,36,46", "20,114,36,130", "20,46,36,80"},
        {"horizontal", true, {10, 5, 110, 21}, 100, 0, true, true, "10,5,26,21", "94,5,110,21", "26,5,60,21"},
        {"horizontal, too short", true, {10, 5, 30, 21}, 100, 0, true, true, "10,5,20,21", "20,5,30,21", "0,0,0,0"},
    };
    // Each case uses a fresh bar, so no setting from one case carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBarUI bar;
        bar.SetHorizontal(c.horizontal);
        bar.SetButton1Shown(c.button1);
        bar.SetButton2Shown(c.button2);
        bar.SetScrollRange(c.range);
        bar.SetScrollPos(c.pos);
        bar.SetBounds(c.bounds);
        // RectText gives left,top,right,bottom. "0,0,0,0" marks a part that got no room, such as
        // the thumb once the buttons fill the whole length.
        EXPECT_EQ(RectText(bar.Button1Rect()), c.b1);
        EXPECT_EQ(RectText(bar.Button2Rect()), c.b2);
        EXPECT_EQ(RectText(bar.ThumbRect()), c.thumb);
    }
}

// A new bar starts 16 wide with range 100.
TEST(ScrollBarUI, RangePositionAndDirection) {
    ScrollBarUI bar;
    EXPECT_EQ(bar.GetPresetWidth(), 16);
    EXPECT_EQ(bar.GetScrollRange(), 100);
    bar.ApplyAttributeString(u"range=\"50\" value=\"80\" linesize=\"5\" showbutton1=\"false\"");
    EXPECT_EQ(bar.GetScrollPos(), 50);  // limited to the range
    EXPECT_EQ(bar.GetLineSize(), 5);
    EXPECT_FALSE(bar.IsButton1Shown());
    // Shrinking the range below the position pulls the position down with it, here from 50 to 20.
    bar.SetScrollRange(20);
    EXPECT_EQ(bar.GetScrollPos(), 20);
    // A negative range is stored as 0, and the position follows it to 0.
    bar.SetScrollRange(-5);
    EXPECT_EQ(bar.GetScrollRange(), 0);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    bar.SetScrollRange(30);
    // A negative position is raised to 0.
    bar.SetScrollPos(-3);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    bar.SetAttribute(u"hor", u"true");  // a horizontal bar is 16 high
    // The preset thickness moves to the other axis, and the length preset is left at 0.
    EXPECT_EQ(bar.GetPresetWidth(), 0);
    EXPECT_EQ(bar.GetPresetHeight(), 16);
    bar.SetHorizontal(false);
    EXPECT_EQ(bar.GetPresetWidth(), 16);
    EXPECT_EQ(bar.GetPresetHeight(), 0);
    // Casting by the class name gives back the bar itself.
    EXPECT_EQ(bar.CastTo(u"ScrollBar"), &bar);
}

TEST(ScrollBarUI, HoldingAnArrowActsOnceThenRepeatsAfterFiveTicks) {
    struct Case {
        const char* name;
        int startPos;
        POINT press;
        // The direction is +1 for button 2 and -1 for button 1, the sign of each line step.
        int direction;
    } cases[] = {{"button 2", 500, {18, 105}, 1}, {"button 1", 500, {18, 15}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneBar t;
        // Starting at 500 of 1000 keeps every expected step inside the range in both directions.
        t.bar->SetScrollPos(c.startPos);
        t.Open();
        MouseMove(t.window, c.press.x, c.press.y);
        MouseDown(t.window, c.press.x, c.press.y);
        // Each check reads the ticks seen so far: one line at the press, none for ticks 1 to 5,
        // then one line per tick.
        auto expectLines = [&](int ticks) {
            // Each line is 8. For example, after 7 ticks lines = 1 + 2 = 3, so button 2 stands at
            // 500 + 24.
            int lines = 1 + std::max(0, ticks - 5);  // the sixth tick is the first repeat
            EXPECT_EQ(t.bar->GetScrollPos(), c.startPos + c.direction * 8 * lines) << "after " << ticks << " ticks";
            EXPECT_EQ(t.log.Count("scroll", t.bar), lines) << "after " << ticks << " ticks";
        };
        // This reads the actual tick count rather than assuming 0, so it holds even if a tick came
        // before the first check.
        expectLines(t.ticks);
        // Four ticks is still before the first repeat. If the pump overshoots, expectLines checks
        // against the count actually reached.
        ASSERT_TRUE(UiPumpUntil([&] { return t.ticks >= 4; }));
        expectLines(t.ticks);
        ASSERT_TRUE(UiPumpUntil([&] { return t.ticks >= 8; }));
        expectLines(t.ticks);
        MouseUp(t.window, c.press.x, c.press.y);
        // These are taken after the release; the pump that follows must change neither.
        int ticks = t.ticks, pos = t.bar->GetScrollPos();
        UiPump(200);
        EXPECT_EQ(t.ticks, ticks);  // the release stopped the timer
        EXPECT_EQ(t.bar->GetScrollPos(), pos);
        // The release clears the pushed flag on both buttons.
        EXPECT_EQ((t.bar->Button1State() | t.bar->Button2State()) & ScrollBarUI::kPushed, 0u);
    }
}

TEST(ScrollBarUI, PressingTheTrackPagesTowardsThePointer) {
    OneBar t;
    t.bar->SetScrollPos(300);
    t.Open();
    RECT thumb = t.bar->ThumbRect();
    // Two pixels below the short thumb is track, well above button 2. The click pages the position
    // from 300 to 400.
    Click(t.window, 18, thumb.bottom + 2);
    EXPECT_EQ(t.bar->GetScrollPos(), 400);  // a page is the bar's height
    // The thumb is read again because the page moved it.
    thumb = t.bar->ThumbRect();
    Click(t.window, 18, thumb.top - 2);
    EXPECT_EQ(t.bar->GetScrollPos(), 300);
    // Each track click logs exactly one scroll.
    EXPECT_EQ(t.log.Count("scroll", t.bar), 2);
}

TEST(ScrollBarUI, DraggingTheThumbMovesByTheDragOffsetOnTheNextTick) {
    OneBar t(100);
    t.Open();
    RECT thumb = t.bar->ThumbRect();  // 26..60: the track is 68, the thumb 34
    ASSERT_EQ(RectText(thumb), "10,26,26,60");
    MouseMove(t.window, 18, 30);
    // The press falls 4 pixels into the thumb (26..60). It captures and pushes the thumb without
    // moving the position.
    MouseDown(t.window, 18, 30);
    EXPECT_EQ(t.bar->ThumbState() & (ScrollBarUI::kCaptured | ScrollBarUI::kPushed),
              ScrollBarUI::kCaptured | ScrollBarUI::kPushed);
    EXPECT_EQ(t.bar->GetScrollPos(), 0);
    MouseMove(t.window, 18, 47);  // 17 pixels: 17 * 100 / (68 - 34) = 50
    // The move alone does not change the position. The test pumps until a later tick applies the
    // drag.
    ASSERT_TRUE(UiPumpUntil([&] { return t.bar->GetScrollPos() != 0; }));
    EXPECT_EQ(t.bar->GetScrollPos(), 50);
    MouseMove(t.window, 18, 200);  // far past the end: limited to the range
    ASSERT_TRUE(UiPumpUntil([&] { return t.bar->GetScrollPos() == 100; }));
    MouseUp(t.window, 18, 200);
    EXPECT_EQ(t.bar->ThumbState() & (ScrollBarUI::kCaptured | ScrollBarUI::kPushed), 0u);
    EXPECT_GE(t.log.Count("scroll", t.bar), 3);
}

TEST(ScrollBarUI, ADisabledBarIgnoresPressesAndStopsRepeating) {
    OneBar t;
    t.Open();
    MouseMove(t.window, 18, 105);
    MouseDown(t.window, 18, 105);
    // The press acts at once: one 8-pixel line down from 0.
    EXPECT_EQ(t.bar->GetScrollPos(), 8);
    // Disabling while the button is held clears button 2's state and stops the repeat timer, so
    // the pump below adds no ticks.
    t.bar->SetEnabled(false);
    EXPECT_EQ(t.bar->Button2State(), 0u);
    int ticks = t.ticks;
    UiPump(400);
    EXPECT_EQ(t.ticks, ticks);
    EXPECT_EQ(t.bar->GetScrollPos(), 8);
    MouseUp(t.window, 18, 105);
    // After the release, a full click on the disabled bar still leaves the position at 8.
    Click(t.window, 18, 105);
    EXPECT_EQ(t.bar->GetScrollPos(), 8);
}

TEST(ScrollBarUI, PartsWithoutImagesShowAnOutline) {
    OneBar t(100);
    // The white background shows through the inside of each outlined part, which is what the white
    // probes read.
    t.root->SetBkColor(0xFFFFFFFF);
    ScrollBarUI* shortBar = new ScrollBarUI();
    // This bar is 30 high with the default range. Its two 15-pixel buttons meet at y 25 and there
    // is no thumb, so y 24 and y 25 are the edges of both buttons.
    t.root->Add(shortBar, 40, 10, 16, 30);
    t.Open();
    Picture p = Capture(t.window);
    // Colours are 0x00RRGGBB, as Picture::At returns them.
    const uint32_t outline = 0x85E4FF, white = 0xFFFFFF;
    struct Probe {
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {10, 10, outline}, {11, 11, outline}, {12, 12, white}, {18, 18, white},  // button 1: two pixels wide
        {18, 108, outline}, {18, 100, white},                                     // button 2
        {18, 26, outline}, {18, 58, outline}, {18, 40, white},                    // thumb 26..60
        {18, 70, white},                                                          // the track
        {48, 24, outline}, {48, 25, outline}, {48, 20, white},                    // short bar: 15-pixel buttons
    };
    // Outlines are two pixels wide, so a part's first two pixels read as outline and the third
    // reads white.
    for (const Probe& probe : probes) {
        EXPECT_EQ(p.At(probe.x, probe.y), probe.rgb) << probe.x << "," << probe.y;
    }
}

TEST(ScrollBarUI, TwentyImagesByPartAndState) {
    std::wstring folder = UseFreshSkinFolder();
    struct Image {
        const wchar_t* file;
        uint32_t rgb;
    } images[] = {
        {L"bk.png", 0x808080},     {L"b1.png", 0x00C000},     {L"b1hot.png", 0x00C0C0}, {L"b2.png", 0x0000C0},
        {L"b2push.png", 0xC000C0}, {L"thumb.png", 0xC00000}, {L"thumbhot.png", 0xFF8000}, {L"rail.png", 0xC0C000},
        {L"off.png", 0x404040},
    };
    // A solid image gives one colour wherever it lands, whatever scaling the bar applies to it.
    for (const Image& i : images) WriteSolidPng(folder, i.file, 8, 8, i.rgb);
    OneBar t(100);
    t.bar->ApplyAttributeString(
        u"bknormalimage=\"bk.png\" button1normalimage=\"b1.png\" button1hotimage=\"b1hot.png\" "
        u"button2normalimage=\"b2.png\" button2pushedimage=\"b2push.png\" thumbnormalimage=\"thumb.png\" "
        u"thumbhotimage=\"thumbhot.png\" railnormalimage=\"rail.png\" button1disabledimage=\"off.png\" "
        u"button2disabledimage=\"off.png\" thumbdisabledimage=\"off.png\" raildisabledimage=\"off.png\" "
        u"bkdisabledimage=\"off.png\"");
    t.Open();
    // Thumb 26..60 with the rail square centred on it: 35..51.
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    auto check = [&](const char* name, std::vector<Probe> probes) {
        SCOPED_TRACE(name);
        Picture p = Capture(t.window);
        for (const Probe& probe : probes) EXPECT_EQ(p.At(probe.x, probe.y), probe.rgb) << probe.x << "," << probe.y;
        EXPECT_EQ(CountNear(p, RECT{10, 10, 26, 110}, 0x85E4FF), 0);  // no outline with images
    };
    // At y 28 the thumb image shows. At y 43 the rail shows, inside its square at 35..51. At y 80
    // the background shows below the thumb.
    check("normal", {{18, 18, 0x00C000}, {18, 100, 0x0000C0}, {18, 28, 0xC00000}, {18, 43, 0xC0C000}, {18, 80, 0x808080}});
    MouseMove(t.window, 18, 28);  // enter over the thumb: both buttons and the thumb are hot
    // Button 2 has no hot image, so it keeps b2.png while hot.
    check("hot", {{18, 18, 0x00C0C0}, {18, 100, 0x0000C0}, {18, 28, 0xFF8000}});
    // The press at y 105 is on button 2 and switches it to its pushed image.
    MouseDown(t.window, 18, 105);
    check("button 2 pushed", {{18, 100, 0xC000C0}});
    MouseUp(t.window, 18, 105);
    t.bar->SetEnabled(false);
    // Every part has off.png as its disabled image, so all five probes read its colour.
    check("disabled", {{18, 18, 0x404040}, {18, 100, 0x404040}, {18, 28, 0x404040}, {18, 43, 0x404040}, {18, 80, 0x404040}});
}

TEST(ScrollBarUI, AContainersBarScrollsTheContainer) {
    auto* layout = new sky::VerticalLayoutUI();
    // This attribute gives the layout its own vertical bar, which GetVerticalBar returns.
    layout->SetAttribute(u"vscrollbar", u"true");
    std::vector<sky::ControlUI*> rows;
    // Ten 30-high rows in a 100-high layout make 300 of content, so the range is 300 - 100 = 200.
    for (int i = 0; i < 10; ++i) {
        auto* row = new sky::ControlUI();
        row->SetPresetHeight(30);
        layout->Append(row);
        rows.push_back(row);
    }
    ControlWindow t;
    t.root->Add(layout, 0, 0, 120, 100);
    ASSERT_TRUE(t.Open(120, 100));
    HWND window = t.window;
    ScrollBarUI* bar = layout->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetOwner(), layout);
    ASSERT_EQ(bar->GetScrollRange(), 200);
    int line = t.window.manager.DefaultFontRecord()->metrics.tmHeight + 8;  // the container's line

    // A full click on button 2 scrolls the container by one line, and the bar's position follows.
    POINT down = Centre(bar->Button2Rect());
    MouseMove(window, down.x, down.y);
    MouseDown(window, down.x, down.y);
    MouseUp(window, down.x, down.y);
    EXPECT_EQ(layout->GetScrollOffset().cy, line);
    EXPECT_EQ(bar->GetScrollPos(), line);
    // The rows move up by the scroll offset.
    EXPECT_EQ(rows[0]->GetBounds().top, -line);
    EXPECT_EQ(t.window.manager.FocusedControl(), layout);  // the bar hands the focus to its owner
    EXPECT_EQ(t.log.Count("scroll"), 0);  // the owner reports scrolling, not the bar

    // The thumb: 100 high with 68 of track and range 200 gives 100 * 68 / 300 = 22 pixels.
    RECT thumb = bar->ThumbRect();
    ASSERT_EQ(thumb.bottom - thumb.top, 22);
    POINT grab = Centre(thumb);
    MouseMove(window, grab.x, grab.y);
    MouseDown(window, grab.x, grab.y);
    MouseMove(window, grab.x, grab.y + 23);  // 23 * 200 / (68 - 22) = 100
    // As with the stand-alone bar, a later tick applies the drag, so the test pumps for the
    // change.
    ASSERT_TRUE(UiPumpUntil([&] { return layout->GetScrollOffset().cy != line; }));
    EXPECT_EQ(layout->GetScrollOffset().cy, line + 100);
    MouseUp(window, grab.x, grab.y + 23);

    // The wheel over the bar goes to its owner.
    Wheel(window, Centre(bar->GetBounds()), -120);
    // A delta of -120 scrolls one line further down, and the offset stops at the range of 200.
    EXPECT_EQ(layout->GetScrollOffset().cy, std::min(200, 2 * line + 100));
}
