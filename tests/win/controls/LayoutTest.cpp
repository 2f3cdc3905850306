// Containers and layouts: the placement arithmetic on the numbers the dialogs use, floating
// children, scroll bars, tab pages, and child ownership.
#include "support/UiTest.h"
#include "ui/controls/ContainerUI.h"
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/TabLayoutUI.h"
#include "ui/controls/TileLayoutUI.h"
#include "ui/controls/VerticalLayoutUI.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {
// An empty container as a sized child. A 0 leaves that side unset, so the layout adjusts it. The
// attributes are applied after the presets and so can override them.
ControlUI* Sized(int w, int h, const char16_t* attributes = u"") {
    auto* c = new ContainerUI();
    if (w) c->SetPresetWidth(w);
    if (h) c->SetPresetHeight(h);
    c->ApplyAttributeString(attributes);
    return c;
}

// A comparable copy of a control's bounds, so EXPECT_EQ can compare whole rectangles.
struct Placed {
    int left, top, right, bottom;
    bool operator==(const Placed& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
Placed Of(ControlUI* c) {
    RECT r = c->GetBounds();
    return Placed{r.left, r.top, r.right, r.bottom};
}
}  // namespace

// Fixed heights are kept, and what remains of the layout's height goes to the adjustable children.
TEST(Layout, VerticalSharesWhatIsLeftWithTheAdjustableChildren) {
    struct Case {
        const char* what;
        std::vector<int> heights;  // 0: adjustable
        int childPadding;
        std::vector<int> expected;
    } cases[] = {
        {"three fixed, one adjustable", {30, 61, 36, 0}, 0, {30, 61, 36, 173}},
        {"the gaps count twice for the last adjustable", {30, 61, 36, 0}, 5, {30, 61, 36, 143}},
        {"two share 101", {0, 0}, 0, {50, 51}},
        {"nothing left", {200, 150, 0}, 0, {200, 150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VerticalLayoutUI* root = new VerticalLayoutUI();
        root->SetChildPadding(c.childPadding);
        std::vector<ControlUI*> children;
        for (int h : c.heights) {
            children.push_back(Sized(0, h));
            root->Append(children.back());
        }
        WindowManager manager;
        manager.SetRootControl(root);
        // Only the two-child case uses 101, to show how an odd remainder is split.
        int total = c.heights.size() == 2 ? 101 : 300;
        root->SetBounds(RECT{0, 0, 200, total});
        int y = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->GetHeight(), c.expected[i]) << i;
            EXPECT_EQ(children[i]->GetY(), y) << i;
            EXPECT_EQ(children[i]->GetWidth(), 200);
            // Each child starts one padding below the previous child's bottom.
            y += c.expected[i] + c.childPadding;
        }
    }
}

// A child's padding offsets its position. A maximum width caps an adjustable child. Unset heights
// fill the row's 60 pixels.
TEST(Layout, PaddingLimitsAndHorizontalRows) {
    HorizontalLayoutUI* row = new HorizontalLayoutUI();
    ControlUI* a = Sized(87, 26, u"padding=\"10,5,0,0\"");
    ControlUI* b = Sized(0, 0, u"maxwidth=\"40\"");
    ControlUI* c = Sized(0, 0);
    row->Append(a);
    row->Append(b);
    row->Append(c);
    WindowManager manager;
    manager.SetRootControl(row);
    row->SetBounds(RECT{0, 0, 300, 60});
    // Padding 10,5 puts the 87×26 child at x 10 to 97 and y 5 to 31.
    EXPECT_EQ(Of(a), (Placed{10, 5, 97, 31}));
    // 203 left for two: the first gets 101, clamped to 40; the last takes what remains less the
    // paddings of the children before it (10).
    EXPECT_EQ(b->GetWidth(), 40);
    EXPECT_EQ(b->GetHeight(), 60);
    // c starts where b ends: 97 + 40 = 137. Its width, 153, ends it at 290, which is 10 short of
    // the row's right edge.
    EXPECT_EQ(c->GetX(), 137);
    EXPECT_EQ(c->GetWidth(), 153);
}

// Floating children take their pos directly from the container's edges, ignoring the inset.
// Negative numbers count from the right edge.
TEST(Layout, FloatingChildrenIgnoreTheInsetAndKeepToTheirEdges) {
    ContainerUI* box = new ContainerUI();
    box->SetAttribute(u"inset", u"4,0,4,0");
    ControlUI* close = Sized(0, 0, u"float=\"true\" pos=\"307,8,321,22\"");
    ControlUI* anchored = Sized(0, 0, u"float=\"true\" pos=\"-40,10,-10,30\"");
    ControlUI* filler = Sized(0, 0);
    box->Append(close);
    box->Append(anchored);
    box->Append(filler);
    WindowManager manager;
    manager.SetRootControl(box);
    box->SetBounds(RECT{0, 0, 331, 168});
    EXPECT_EQ(Of(close), (Placed{307, 8, 321, 22}));
    // At width 331, −40 and −10 become 291 and 321.
    EXPECT_EQ(Of(anchored), (Placed{291, 10, 321, 30}));  // 10 from the right edge
    // The non-floating child alone keeps to the 4-pixel side insets: 4 to 327.
    EXPECT_EQ(Of(filler), (Placed{4, 0, 327, 168}));
    // After widening to 400, the right-anchored child follows the edge (360 to 390), while
    // positive positions stay put.
    box->SetBounds(RECT{0, 0, 400, 168});
    EXPECT_EQ(Of(anchored), (Placed{360, 10, 390, 30}));
    EXPECT_EQ(Of(close), (Placed{307, 8, 321, 22}));
}

// relativepos scales a floating child by how much its parent grows.
TEST(Layout, RelativeRuleMovesAndZoomsWithTheParent) {
    ContainerUI* box = new ContainerUI();
    ControlUI* c = Sized(0, 0, u"float=\"true\" pos=\"10,10,30,30\" relativepos=\"50,0,0,100\"");
    box->Append(c);
    WindowManager manager;
    manager.SetRootControl(box);
    box->SetBounds(RECT{0, 0, 100, 100});
    EXPECT_EQ(Of(c), (Placed{10, 10, 30, 30}));
    box->SetBounds(RECT{0, 0, 140, 120});
    // The parent grows by 40 wide and 20 high. Left and right each move by 50% of 40 = 20, the top
    // does not move, and the bottom grows by 100% of 20, so y 10 to 30 becomes 10 to 50.
    EXPECT_EQ(Of(c), (Placed{30, 10, 50, 50}));
}

// Four 35-pixel rows make 140 pixels in a 100-pixel list, so the range is 140 − 100 = 40. The bar
// takes the right 16 pixels.
TEST(Layout, OverflowShowsTheVerticalBarWithItsRange) {
    VerticalLayoutUI* list = new VerticalLayoutUI();
    list->SetAttribute(u"vscrollbar", u"true");
    for (int i = 0; i < 4; ++i) list->Append(Sized(0, 35));
    WindowManager manager;
    manager.SetRootControl(list);
    list->SetBounds(RECT{0, 0, 100, 100});
    ScrollBarUI* bar = list->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetScrollRange(), 40);
    EXPECT_EQ(Of(bar), (Placed{84, 0, 100, 100}));
    EXPECT_EQ(list->ItemAt(0)->GetWidth(), 84);  // laid out once more beside the bar
    // Scrolling shifts the children up by the scroll position.
    list->ScrollTo(0, 25);
    EXPECT_EQ(list->ItemAt(0)->GetY(), -25);
    list->ScrollToBottom();
    // At the bottom, the position is 40, and the last row ends at 140 − 40 = 100.
    EXPECT_EQ(list->ItemAt(3)->GetBounds().bottom, 100);
    // Content that fits again hides the bar.
    list->RemoveIndex(0);
    list->RemoveIndex(0);
    // Two rows (70 pixels) fit again: the bar hides and the position goes back to 0.
    list->SetBounds(RECT{0, 0, 100, 100});
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(list->ItemAt(0)->GetY(), 0);
}

// A column count of 0 is raised to 1. With an item width, the columns follow from the available
// width.
TEST(Layout, TileColumnsFromTheItemSize) {
    TileLayoutUI* tiles = new TileLayoutUI();
    tiles->SetAttribute(u"columns", u"0");
    EXPECT_EQ(tiles->GetColumns(), 1);
    tiles->SetAttribute(u"itemsize", u"80,0");
    for (int i = 0; i < 5; ++i) tiles->Append(Sized(60, 20));
    WindowManager manager;
    manager.SetRootControl(tiles);
    tiles->SetBounds(RECT{0, 0, 250, 200});
    // 250 / 80 gives 3 columns, each cell 250 / 3 = 83 wide.
    EXPECT_EQ(tiles->GetColumns(), 3);
    EXPECT_EQ(tiles->ItemAt(3)->GetY(), 20);  // second row
    // A 60-wide child in an 83-wide cell is offset by (83 − 60) / 2 = 11.
    EXPECT_EQ(tiles->ItemAt(1)->GetX(), 83 + 11);  // centred in its 83-pixel cell
}

// Only the selected page is visible, and the first is selected on opening. A change of selection
// sends one "tabselect" with the new index in wParam and the old one in lParam.
TEST(Layout, TabPagesShowOneAtATime) {
    struct Sink : INotificationSink {
        std::vector<std::pair<WPARAM, LPARAM>> seen;
        void Notify(Notification& n) override {
            if (n.type == u"tabselect") seen.push_back({n.wParam, n.lParam});
        }
    } sink;
    TabLayoutUI* tabs = new TabLayoutUI();
    ControlUI* pages[3];
    for (ControlUI*& page : pages) {
        page = Sized(0, 0);
        tabs->Append(page);
    }
    TestWindow window;
    window.manager.AddNotificationSink(&sink);
    ASSERT_TRUE(window.Open(tabs, 100, 100));
    EXPECT_EQ(tabs->GetSelectedIndex(), 0);
    EXPECT_TRUE(pages[0]->IsVisible());
    EXPECT_FALSE(pages[1]->IsVisible());
    EXPECT_TRUE(tabs->SelectPage(1));
    EXPECT_FALSE(pages[0]->IsVisible());
    EXPECT_TRUE(pages[1]->IsVisible());
    EXPECT_FALSE(pages[2]->IsVisible());
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].first, 1u);
    EXPECT_EQ(sink.seen[0].second, 0);
    // Selecting the page already shown succeeds and sends nothing.
    EXPECT_TRUE(tabs->SelectPage(1));
    EXPECT_EQ(sink.seen.size(), 1u);
    // Index 3 is past the three pages and is refused.
    EXPECT_FALSE(tabs->SelectPage(3));
    window.Close();
}

// The probe fills the box's inner area, inside the 10-pixel inset. Hits inside it find the probe,
// and hits in the inset find the box.
TEST(Layout, ContainersOwnTheirChildrenAndSearchWithinTheirInnerArea) {
    std::vector<std::string> log;
    ContainerUI* box = new ContainerUI();
    box->SetAttribute(u"inset", u"10,10,10,10");
    ProbeControl* probe = new ProbeControl(&log, "p");
    box->Append(probe);
    bool deleted = false;
    probe->destroyHandlers.Add([&](void*) {
        deleted = true;
        return true;
    });
    TestWindow window;
    ASSERT_TRUE(window.Open(box, 100, 100));
    UiPump(30);
    EXPECT_EQ(window.manager.ControlAt(POINT{50, 50}), probe);
    EXPECT_EQ(window.manager.ControlAt(POINT{5, 5}), box);
    // With mouse children off, the box answers for points over its children.
    box->SetMouseChild(false);
    EXPECT_EQ(window.manager.ControlAt(POINT{50, 50}), box);
    // Removing something that is not a child fails.
    EXPECT_FALSE(box->Remove(box));
    // A removed child is not deleted right away. The manager deletes it later, so the test pumps
    // until the destroy handler has run.
    EXPECT_TRUE(box->Remove(probe));
    EXPECT_FALSE(deleted);  // handed to the manager's clean-up
    UiPumpUntil([&] { return deleted; });
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(box->Insert(nullptr, 0));
    ControlUI* stray = Sized(1, 1);
    // Index 5 is past the end of a now empty box, so the insert is refused and ownership stays
    // with the test.
    EXPECT_FALSE(box->Insert(stray, 5));
    delete stray;  // not taken: still the caller's
    window.Close();
}
