// The control base: its attribute forms, bounds, visibility and paint order, in a real window.
#include "support/PngBuilder.h"
#include "support/ControlTest.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/core/SkinRenderer.h"
#include "ui/core/SkinSource.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::ControlUI;

TEST(ControlUI, AttributeForms) {
    ControlUI c;
    c.SetAttribute(u"pos", u"-40,10,-10,30");
    EXPECT_EQ(c.GetPresetOffset().x, -10);
    EXPECT_EQ(c.GetPresetOffset().y, 10);
    EXPECT_EQ(c.GetPresetWidth(), 30);
    EXPECT_EQ(c.GetPresetHeight(), 20);

    c.SetAttribute(u"bkcolor1", u"#FF0093D1");
    EXPECT_EQ(c.GetBkColor(), 0xFF0093D1u);
    c.SetAttribute(u"bkcolor", u" #FF112233");  // blanks before "#" are skipped here
    EXPECT_EQ(c.GetBkColor(), 0xFF112233u);
    c.SetAttribute(u"bkcolor2", u"FF9EA5B8");
    EXPECT_EQ(c.GetBkColor2(), 0xFF9EA5B8u);
    c.SetAttribute(u"bordercolor", u" #FF112233");  // ... but not here
    EXPECT_EQ(c.GetBorderColor(), 0u);
    c.SetAttribute(u"focusbordercolor", u"#FF0093D1");
    EXPECT_EQ(c.GetFocusBorderColor(), 0xFF0093D1u);

    c.SetAttribute(u"padding", u"4, 3, 4, 3");
    EXPECT_EQ(c.GetPadding().left, 4);
    EXPECT_EQ(c.GetPadding().bottom, 3);
    c.SetAttribute(u"width", u"-5");  // negative sizes are ignored
    EXPECT_EQ(c.GetPresetWidth(), 30);
    c.SetAttribute(u"minwidth", u"abc");
    EXPECT_EQ(c.GetMinWidth(), 0);
    c.SetAttribute(u"visible", u"True");  // only "true" is true
    EXPECT_FALSE(c.IsVisible());
    c.SetAttribute(u"shortcut", u"kx");
    EXPECT_EQ(c.GetShortcut(), u'k');
    // An attribute the control does not know changes nothing it has.
    c.SetAttribute(u"name", u"n");
    c.SetAttribute(u"text", u"t");
    c.SetAttribute(u"unknown", u"1");
    c.SetAttribute(u"x", u"");
    EXPECT_EQ(c.GetName(), u"n");
    EXPECT_EQ(c.GetText(), u"t");
    EXPECT_EQ(c.GetPresetWidth(), 30);
    EXPECT_EQ(c.GetPresetOffset().x, -10);
    EXPECT_EQ(c.GetBkColor(), 0xFF112233u);
    EXPECT_EQ(c.GetShortcut(), u'k');
    EXPECT_FALSE(c.IsVisible());
}

TEST(ControlUI, AttributeListsStopAtTheFirstMalformedItem) {
    ControlUI c;
    c.ApplyAttributeString(u"name=\"a\" text=\"b\" tooltip=\"c\"");
    EXPECT_EQ(c.GetName(), u"a");
    EXPECT_EQ(c.GetText(), u"b");
    EXPECT_EQ(c.GetTooltip(), u"c");
    ControlUI d;
    d.ApplyAttributeString(u"name=\"a\"  text=\"b\" tooltip=\"c\"");  // two blanks: " text" matches nothing
    EXPECT_EQ(d.GetName(), u"a");
    EXPECT_EQ(d.GetText(), u"");
    EXPECT_EQ(d.GetTooltip(), u"c");
    ControlUI e;
    e.ApplyAttributeString(u"name=a text=\"b\"");
    EXPECT_EQ(e.GetName(), u"");
    EXPECT_EQ(e.GetText(), u"");
    ControlUI f;
    f.ApplyAttributeString(u"name=\"a\",text=\"b\"");
    EXPECT_EQ(f.GetName(), u"a");
    EXPECT_EQ(f.GetText(), u"");
    ControlUI g;
    g.ApplyAttributeString(u"name=\"unterminated");
    EXPECT_EQ(g.GetName(), u"");
}

TEST(ControlUI, BoundsCollapseAndFloatingControlsStayAnchored) {
    TestContainer* root = new TestContainer();
    ControlUI* c = new ControlUI();
    root->Add(c, 0, 0, 10, 10);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 200, 100));
    c->SetBounds(RECT{50, 20, 40, 10});
    EXPECT_EQ(c->GetBounds().right, 50);  // right < left collapses the width
    EXPECT_EQ(c->GetBounds().bottom, 20);
    c->SetFloat(true);
    c->SetPresetOffset(POINT{-10, 10});
    c->SetBounds(RECT{160, 10, 190, 30});
    EXPECT_EQ(c->GetPresetOffset().x, -10);  // 10 from the parent's right edge
    EXPECT_EQ(c->GetPresetOffset().y, 10);
    EXPECT_EQ(c->GetPresetWidth(), 30);
    window.Close();
}

TEST(ControlUI, BordersAndBackgrounds) {
    TestContainer* root = new TestContainer();
    root->SetBkColor(0xFFFFFFFF);
    ControlUI* square = new ControlUI();   // default border size 1, no colour: nothing
    ControlUI* rounded = new ControlUI();  // rounded corners: an outline even without a colour
    ControlUI* framed = new ControlUI();
    ControlUI* gradient = new ControlUI();
    ControlUI* imaged = new ControlUI();
    root->Add(square, 10, 10, 30, 30);
    root->Add(rounded, 50, 10, 30, 30);
    root->Add(framed, 90, 10, 30, 30);
    root->Add(gradient, 130, 10, 30, 60);
    root->Add(imaged, 170, 10, 20, 20);
    rounded->SetBorderRound(SIZE{8, 8});
    framed->SetAttribute(u"bordercolor", u"#FF0000FF");
    framed->SetAttribute(u"bordersize", u"2");
    gradient->ApplyAttributeString(u"bkcolor=\"#FFFF0000\" bkcolor2=\"#FF00FF00\" bkcolor3=\"#FF0000FF\"");
    imaged->SetBkImage(u"file='no-such-image.png'");
    imaged->SetBorderSize(0);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 200, 80));
    UiPump(50);
    Picture p = Capture(window);
    EXPECT_EQ(p.At(10, 20), 0xFFFFFFu);
    EXPECT_EQ(p.At(50, 25), 0u);            // left edge of the rounded outline, in black
    EXPECT_EQ(p.At(90, 20), 0x0000FFu);
    EXPECT_EQ(p.At(91, 20), 0x0000FFu);     // two pixels wide, inside the bounds
    EXPECT_EQ(p.At(92, 20), 0xFFFFFFu);
    EXPECT_GT((p.At(145, 40) >> 8) & 0xFF, 0xC0u);  // green in the middle
    EXPECT_GT((p.At(145, 11) >> 16) & 0xFF, 0xC0u);  // red at the top
    EXPECT_GT(p.At(145, 68) & 0xFF, 0xC0u);          // blue at the bottom
    EXPECT_EQ(p.At(180, 20), 0xFFFFFFu);             // a missing image draws nothing
    window.Close();
}

TEST(ControlUI, SampleTreePicture) {
    std::wstring folder = FreshFolder() + L"\\";
    sky::SkinSource::Process().SetSkinFolder(sky::U16(folder.c_str()).c_str());
    // A frame image: a dark 4-pixel border around a light centre, drawn as a nine-grid.
    std::vector<Rgba> frame(24 * 24, Rgba{230, 240, 250, 255});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (x < 4 || y < 4 || x >= 20 || y >= 20) frame[y * 24 + x] = Rgba{30, 90, 160, 255};
    WriteBytes(folder + L"frame.png", MakePng(24, 24, frame));

    TestContainer* root = new TestContainer();
    root->ApplyAttributeString(u"bkcolor=\"#FF1C7FC4\" bkcolor2=\"#FFF4F8FC\"");
    ControlUI* panel = new ControlUI();
    panel->SetBkImage(u"file='frame.png' corner='4,4,4,4'");
    ControlUI* card = new ControlUI();
    card->ApplyAttributeString(u"bkcolor=\"#FFFFFFFF\" bordercolor=\"#FF0093D1\" borderround=\"12,12\" bordersize=\"2\"");
    ControlUI* tint = new ControlUI();
    tint->SetBkColor(0x80FF8800);
    root->Add(panel, 10, 10, 180, 60);
    root->Add(card, 10, 80, 180, 70);
    root->Add(tint, 150, 30, 60, 60);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 220, 160));
    window.manager.ReplaceDefaultFont(u"微软雅黑", 13, false, false, false);
    UiPump(50);
    Picture p = Capture(window);
    // Markup text with a link, drawn into the picture through the window's manager.
    HDC screen = GetDC(nullptr);
    Picture text = Draw(220, 160, 0, [&](HDC dc) {
        HDC windowDc = GetDC(window);
        BitBlt(dc, 0, 0, 220, 160, windowDc, 0, 0, SRCCOPY);
        ReleaseDC(window, windowDc);
        RECT r = {20, 90, 180, 150};
        RECT links[4];
        sky::UIString targets[4];
        int n = 4;
        sky::SkinRenderer::PaintMarkupText(dc, &window.manager, r, u"{b}网盘{/b} 上传 {c #FFD3215F}完成{/c}，查看 {a help}帮助页面{/a}",
                                          0xFF37426B, links, targets, n, DT_WORDBREAK);
        // The link's pieces (it may wrap) all lead to its target, inside the text's rectangle.
        ASSERT_GE(n, 1);
        int linkWidth = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(targets[i], u"help");
            EXPECT_GE(links[i].left, 20);
            EXPECT_LE(links[i].right, 180);
            linkWidth += links[i].right - links[i].left;
        }
        EXPECT_GT(linkWidth, 20);
    });
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(p.At(12, 40), 0x1E5AA0u);  // the nine-grid's border keeps its width
    EXPECT_EQ(p.At(100, 40), 0xE6F0FAu);
    // The markup shows in its colours over the white card, where the window had none of them:
    // the body text and the coloured run.
    const RECT textArea = {20, 90, 180, 150};
    for (uint32_t colour : {0x37426Bu, 0xD3215Fu}) {
        EXPECT_GT(CountNear(text, textArea, colour, 0x30), 8) << std::hex << colour;
        EXPECT_EQ(CountNear(p, textArea, colour, 0x30), 0) << std::hex << colour;
    }
    SavePicture(p, "sample_tree");
    SavePicture(text, "sample_tree_text");
    window.Close();
}
