// Text controls: links in markup text (click, hover, cursor) and word-wrapped measuring.
#include "support/ControlTest.h"
#include "ui/controls/TextUI.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::TextUI;

namespace {
// A text with two links at (10, 10, 290, 50) in a 300 x 60 window.
struct LinkText : ControlWindow {
    TextUI* text = new TextUI();
    LinkText() {
        text->SetName(u"t");
        text->SetShowHtml(true);
        text->SetText(u"see {a first}one page{/a} or {a second}another{/a} here");
        root->Add(text, 10, 10, 280, 40);
        EXPECT_TRUE(Open(300, 60));
    }
};

// What the window shows on the screen, read back from its DC after the paints that are due: not a
// fresh PrintWindow paint, so a link shows a new colour there only when it was repainted.
Picture OnScreen(HWND window) {
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    return Draw(client.right, client.bottom, 0, [&](HDC dc) {
        HDC shown = GetDC(window);
        BitBlt(dc, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY);
        ReleaseDC(window, shown);
    });
}

constexpr uint32_t kLinkBlue = 0x0000FF, kLinkHover = 0xD3215F;  // the window's default link colours
}  // namespace

TEST(TextUI, ClickingALinkSendsItsNumber) {
    LinkText t;
    ASSERT_EQ(t.text->GetLinkCount(), 2);
    EXPECT_EQ(t.text->GetLinkText(0), u"first");
    EXPECT_EQ(t.text->GetLinkText(1), u"second");
    EXPECT_EQ(t.text->GetInputFlags(), 2u);
    RECT second = t.text->GetLinkRect(1);
    ASSERT_LT(t.text->GetLinkRect(0).right, second.left);
    POINT p = Centre(second);
    Click(t.window, p.x, p.y);
    ASSERT_EQ(t.log.Types(), (std::vector<std::string>{"link:t"}));
    EXPECT_EQ(t.log.entries.back().wParam, 1u);
    t.log.Clear();
    Click(t.window, 12, 45);  // beside the links
    EXPECT_TRUE(t.log.Types().empty());
    t.text->SetEnabled(false);
    Click(t.window, p.x, p.y);
    EXPECT_TRUE(t.log.Types().empty());
    EXPECT_EQ(t.text->GetInputFlags(), 0u);
}

// The hovered link is repainted in the hover colour, the other stays blue; moving off it (beside
// the links, or out of the control) paints it blue again.
TEST(TextUI, HoverAndCursorFollowTheLinks) {
    LinkText t;
    const RECT links[] = {t.text->GetLinkRect(0), t.text->GetLinkRect(1)};
    auto expectHot = [&](int hot, const char* when) {
        Picture shown = OnScreen(t.window);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(CountNear(shown, links[i], kLinkHover, 0x30) > 5, i == hot) << when << ", link " << i;
            EXPECT_EQ(CountNear(shown, links[i], kLinkBlue, 0x30) > 5, i != hot) << when << ", link " << i;
        }
    };
    expectHot(-1, "at first");
    POINT first = Centre(links[0]);
    MouseMove(t.window, first.x, first.y);
    EXPECT_EQ(t.text->GetHoverLink(), 0);
    expectHot(0, "over the first link");
    MouseMove(t.window, 12, 45);
    EXPECT_EQ(t.text->GetHoverLink(), -1);
    expectHot(-1, "beside the links");
    MouseMove(t.window, first.x, first.y);
    expectHot(0, "over the first link again");
    MouseMove(t.window, 5, 5);  // out of the control: leave
    EXPECT_EQ(t.text->GetHoverLink(), -1);
    expectHot(-1, "out of the control");

    sky::ControlEvent query;
    query.type = sky::kEventSetCursor;
    query.mouse = first;
    t.text->HandleEvent(query);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    query.mouse = POINT{12, 45};
    t.text->HandleEvent(query);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST(TextUI, AnEmptyOrPlainTextHasNoLinks) {
    LinkText t;
    ASSERT_EQ(t.text->GetLinkCount(), 2);
    t.text->SetText(u"");
    Capture(t.window);
    EXPECT_EQ(t.text->GetLinkCount(), 0);
    EXPECT_EQ(t.text->GetInputFlags(), 0u);
    t.text->SetText(u"see {a first}one{/a}");
    t.text->SetShowHtml(false);
    Capture(t.window);
    EXPECT_EQ(t.text->GetLinkCount(), 0);
    EXPECT_EQ(t.text->GetLinkText(0), u"");
}

TEST(TextUI, MeasuresWrappedTextInsideItsWidth) {
    TestContainer* root = new TestContainer();
    TextUI* free = new TextUI();
    TextUI* narrow = new TextUI();
    TextUI* tall = new TextUI();
    for (TextUI* t : {free, narrow, tall}) t->SetText(u"one two three four five six seven");
    narrow->SetPresetWidth(60);
    tall->SetPresetWidth(60);
    tall->SetPresetHeight(100);
    root->Add(free, 0, 0, 0, 0);
    root->Add(narrow, 0, 0, 60, 0);
    root->Add(tall, 0, 0, 60, 100);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 300, 100));
    int line = window.manager.FontRecordAt(-1)->metrics.tmHeight;
    SIZE wide = free->MeasureSize(SIZE{1000, 1000});
    EXPECT_EQ(wide.cy, line);
    EXPECT_GT(wide.cx, 60);
    SIZE wrapped = narrow->MeasureSize(SIZE{1000, 1000});
    EXPECT_LE(wrapped.cx, 60);
    EXPECT_GE(wrapped.cy, 3 * line);
    // Without a preset width the text wraps at the width it is offered.
    SIZE offered = free->MeasureSize(SIZE{60, 1000});
    EXPECT_EQ(offered.cy, wrapped.cy);
    EXPECT_EQ(tall->MeasureSize(SIZE{1000, 1000}).cy, 100);
    window.Close();
}
