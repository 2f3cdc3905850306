// The drop-down list: popup size and place, selection by keys, wheel and clicks, hand-back of
// the items however the list goes, and items changed while it is open.
#include "support/ControlTest.h"
#include "support/PostedMarker.h"
#include "support/ProcessCounters.h"
#include "support/UiTest.h"
#include "ui/controls/ComboUI.h"
#include "ui/controls/ComboWnd.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ListLabelElementUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "base/LiveObjects.h"

#include <gtest/gtest.h>

#include <functional>

using namespace skytest;
using namespace sky;

namespace {
struct Selections : INotificationSink {
    std::vector<std::pair<int, int>> seen;
    int dropdowns = 0, clicks = 0;
    void Notify(Notification& n) override {
        if (n.type == u"itemselect") seen.push_back({static_cast<int>(n.wParam), static_cast<int>(n.lParam)});
        if (n.type == u"dropdown") ++dropdowns;
        if (n.type == u"itemclick") ++clicks;
    }
};

ListLabelElementUI* MakeItem(const std::u16string& text) {
    auto* item = new ListLabelElementUI();
    item->SetText(UIString(text.c_str()));
    item->SetPresetHeight(24);
    return item;
}

// The middle of row i of an open list (rows of 24 below an inset of 2), in its client area.
POINT Row(int i) { return POINT{40, 2 + 24 * i + 12}; }

// Pixels of the item text colour (black) in r: text is drawn there.
int TextPixels(const Picture& picture, const RECT& r) { return CountNear(picture, r, 0x000000, 0x60); }

struct ComboForm {
    TestContainer* root = new TestContainer();
    ComboUI* combo = new ComboUI();
    Selections sink;
    TestWindow window;
    ComboForm(int items, int windowY = 100) {
        root->SetBkColor(0xFFFFFFFF);
        for (int i = 0; i < items; ++i) {
            combo->Append(MakeItem(u"item " + std::u16string(1, static_cast<char16_t>(u'A' + i))));
        }
        root->Add(combo, 10, 10, 192, 24);
        window.manager.AddNotificationSink(&sink);
        window.Open(root, 220, 60, 100, windowY);
        UiPump(30);
    }
    HWND Popup() { return combo->GetDropWindow() ? combo->GetDropWindow()->GetHWND() : nullptr; }
    // Every item is the combo's again: in the dialog's manager, under the combo, parked.
    void ExpectItemsHome() {
        for (int i = 0; i < combo->Count(); ++i) {
            ControlUI* item = combo->ItemAt(i);
            EXPECT_EQ(item->GetWindowManager(), &window.manager) << "item " << i;
            EXPECT_EQ(item->GetParent(), combo) << "item " << i;
            RECT r = item->GetBounds();
            EXPECT_TRUE(IsRectEmpty(&r)) << "item " << i;
        }
    }
    RECT PopupRect() {
        RECT r = {};
        GetWindowRect(Popup(), &r);
        return r;
    }
};
}  // namespace

TEST(Combo, PopupHeightFollowsTheItemsUpToTheDropBox) {
    struct Case { int items; int height; bool bar; } cases[] = {{3, 76, false}, {10, 150, true}};
    for (const Case& c : cases) {
        ComboForm f(c.items);
        Click(f.window, 50, 20);
        ASSERT_NE(f.Popup(), nullptr);
        RECT r = f.PopupRect();
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(r.top, 100 + 34);  // right below the box
        EXPECT_EQ(r.right - r.left, 192);
        EXPECT_EQ(f.sink.dropdowns, 1);
        ScrollBarUI* bar = f.combo->GetDropWindow()->Layout()->GetVerticalBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->IsVisible(), c.bar);
        if (c.bar) SavePicture(Capture(f.Popup()), "combo_open_list");
        f.window.Close();
    }
}

TEST(Combo, OpensAboveNearTheBottomOfTheWorkArea) {
    MONITORINFO info = {sizeof info};
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    ComboForm f(3, info.rcWork.bottom - 60);
    Click(f.window, 50, 20);
    ASSERT_NE(f.Popup(), nullptr);
    RECT r = f.PopupRect();
    EXPECT_EQ(r.bottom, info.rcWork.bottom - 60 + 10);  // ends at the top of the box
    EXPECT_EQ(r.bottom - r.top, 76);
    f.window.Close();
}

TEST(Combo, WheelAndKeysSelectWithoutOpening) {
    ComboForm f(3);
    EXPECT_EQ(f.combo->GetText(), u"");
    // Without a selection the box shows no text: it looks as it does with no items at all.
    Picture none = Capture(f.window);
    for (int y = 10; y < 34; ++y)
        for (int x = 10; x < 202; ++x) ASSERT_EQ(none.At(x, y), 0xFFFFFFu) << x << "," << y;
    MouseMove(f.window, 50, 20);
    POINT screen = {50, 20};
    ClientToScreen(f.window, &screen);
    PostMessageW(f.window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
    UiPump(20);
    EXPECT_EQ(f.combo->GetSelectedIndex(), 0);
    EXPECT_EQ(f.Popup(), nullptr);
    ASSERT_EQ(f.sink.seen.size(), 1u);
    EXPECT_EQ(f.sink.seen[0], (std::pair<int, int>{0, -1}));
    f.combo->SetFocus();
    Key(f.window, VK_DOWN);
    Key(f.window, VK_END);
    EXPECT_EQ(f.combo->GetSelectedIndex(), 2);
    EXPECT_EQ(f.combo->GetText(), u"item C");
    Key(f.window, VK_HOME);
    EXPECT_EQ(f.combo->GetSelectedIndex(), 0);
    EXPECT_EQ(f.Popup(), nullptr);
    // Each change told as "itemselect" (new index, previous index), once.
    const std::vector<std::pair<int, int>> told = {{0, -1}, {1, 0}, {2, 1}, {0, 2}};
    EXPECT_EQ(f.sink.seen, told);
    f.window.Close();
}

TEST(Combo, EscapeRestoresTheSelectionAndAClickOnAnItemSelectsAndCloses) {
    ComboForm f(10);
    f.combo->SelectIndex(1, false);
    Click(f.window, 50, 20);
    ASSERT_NE(f.Popup(), nullptr);
    PostMessageW(f.Popup(), WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(f.Popup(), WM_KEYDOWN, VK_DOWN, 1);
    UiPump(20);
    EXPECT_EQ(f.combo->GetSelectedIndex(), 3);
    PostMessageW(f.Popup(), WM_KEYDOWN, VK_ESCAPE, 1);
    UiPumpUntil([&] { return f.Popup() == nullptr; });
    EXPECT_EQ(f.Popup(), nullptr);
    EXPECT_EQ(f.combo->GetSelectedIndex(), 1);
    EXPECT_EQ(f.combo->ItemAt(1)->GetBounds().right, 0);  // parked again inside the combo
    // The moves in the list and the restore are each told; the restore goes back from 3 to 1.
    const std::vector<std::pair<int, int>> told = {{1, -1}, {2, 1}, {3, 2}, {1, 3}};
    EXPECT_EQ(f.sink.seen, told);

    // The scroll bar keeps the list open; an item closes it.
    Click(f.window, 50, 20);
    ASSERT_NE(f.Popup(), nullptr);
    HWND popup = f.Popup();
    RECT bar = f.combo->GetDropWindow()->Layout()->GetVerticalBar()->GetBounds();
    Click(popup, (bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    PostedMarker marker;
    ASSERT_TRUE(marker.PumpPast());  // the click and what it posted have been handled
    EXPECT_EQ(f.Popup(), popup);
    size_t before = f.sink.seen.size();
    ControlUI* under = f.combo->GetDropWindow()->Manager().ControlAt(POINT{40, 2 + 24 * 2 + 12});
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(UIString(under->GetClassName()), u"ListLabelElementUI");
    EXPECT_EQ(under, f.combo->ItemAt(2));
    // While the list is open its items belong to the popup's manager: "itemclick" is told there.
    Selections popupSink;
    f.combo->GetDropWindow()->Manager().AddNotificationSink(&popupSink);
    Click(popup, 40, 2 + 24 * 2 + 12);  // the third item
    UiPumpUntil([&] { return f.Popup() == nullptr; });
    EXPECT_EQ(f.Popup(), nullptr);
    EXPECT_GT(f.sink.seen.size(), before);
    EXPECT_EQ(popupSink.clicks, 1);
    EXPECT_EQ(f.combo->GetSelectedIndex(), 2);
    EXPECT_EQ(f.sink.seen.size(), before + 1);
    EXPECT_EQ(f.sink.seen.back(), (std::pair<int, int>{2, 1}));
    f.ExpectItemsHome();
    f.window.Close();
}

// Counted twice: by our wrappers, and in the process's handle table (after a first opening has
// filled the caches), where an object that no wrapper counts, or one released and never deleted,
// shows too.
TEST(Combo, OpenAndCloseAHundredTimesGivesBackEveryObject) {
    ComboForm f(10);
    int gdi = LiveObjects::Gdi(), user = LiveObjects::User();
    ProcessCounters held;
    for (int round = 0; round < 100; ++round) {
        Click(f.window, 50, 20);
        ASSERT_NE(f.Popup(), nullptr);
        PostMessageW(f.Popup(), WM_KEYDOWN, VK_RETURN, 1);
        UiPumpUntil([&] { return f.Popup() == nullptr; });
        if (round == 0) held = ProcessCounters::Quick();
    }
    EXPECT_EQ(LiveObjects::Gdi(), gdi);
    EXPECT_EQ(LiveObjects::User(), user);
    EXPECT_EQ(ProcessCounters::Quick().GainedSince(held), "");
    f.window.Close();
}

TEST(Combo, TheItemsComeBackHoweverTheListGoesAndTheComboWorksOn) {
    struct Case {
        const char* name;
        std::function<void(ComboForm&)> end;  // ends the open list
        bool dialogStays;
    } cases[] = {
        {"escape", [](ComboForm& f) { PostMessageW(f.Popup(), WM_KEYDOWN, VK_ESCAPE, 1); }, true},
        {"DestroyWindow on the list", [](ComboForm& f) { DestroyWindow(f.Popup()); }, true},
        {"the dialog destroyed under its open list", [](ComboForm& f) { DestroyWindow(f.window); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboForm f(3);
        f.combo->SelectIndex(1, false);
        Click(f.window, 50, 20);
        HWND popup = f.Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(f.combo->ItemAt(0)->GetWindowManager(), &f.combo->GetDropWindow()->Manager());
        c.end(f);
        ASSERT_TRUE(UiPumpUntil([&] { return !IsWindow(popup); }));
        EXPECT_EQ(f.combo->GetDropWindow(), nullptr);
        f.ExpectItemsHome();
        if (!c.dialogStays) continue;

        // The box paints the selection, the keys select, the list opens again and a click selects.
        RECT box = {10, 10, 202, 34};
        EXPECT_GT(TextPixels(Capture(f.window), box), 0);
        f.combo->SetFocus();
        Key(f.window, VK_DOWN);
        EXPECT_EQ(f.combo->GetText(), u"item C");
        Click(f.window, 50, 20);
        ASSERT_NE(f.Popup(), nullptr);
        EXPECT_NE(f.Popup(), popup);
        Click(f.Popup(), Row(0).x, Row(0).y);
        ASSERT_TRUE(UiPumpUntil([&] { return f.Popup() == nullptr; }));
        EXPECT_EQ(f.combo->GetText(), u"item A");
        f.ExpectItemsHome();
        f.window.Close();
    }
}

TEST(Combo, TheOpenListNeverShowsOrHitsAnItemTheComboLetGo) {
    struct Case {
        const char* name;
        std::function<void(ComboUI*)> change;  // while the list is open, the second item hovered
        int deleted;                           // of the three items
        std::vector<std::u16string> rows;      // the open list's rows afterwards
    } cases[] = {
        {"clear", [](ComboUI* c) { c->Clear(); }, 3, {}},
        {"remove the selected, hovered item", [](ComboUI* c) { c->Remove(c->ItemAt(1)); }, 1, {u"item A", u"item C"}},
        {"clear and refill", [](ComboUI* c) {
             c->Clear();
             c->Append(MakeItem(u"item X"));
         }, 3, {u"item X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deleted = 0;  // outlives f: the kept items report to it when f deletes them
        ComboForm f(3);
        for (int i = 0; i < 3; ++i) {
            f.combo->ItemAt(i)->destroyHandlers.Add([&](void*) {
                ++deleted;
                return true;
            });
        }
        f.combo->SelectIndex(1, false);
        Click(f.window, 50, 20);
        HWND popup = f.Popup();
        ASSERT_NE(popup, nullptr);
        MouseMove(popup, Row(1).x, Row(1).y);
        c.change(f.combo);
        auto expectRows = [&](const char* when) {
            SCOPED_TRACE(when);
            ASSERT_EQ(f.Popup(), popup);  // the list stays open and follows
            Picture picture = Capture(popup);
            for (int row = 0; row < 3; ++row) {
                ControlUI* hit = f.combo->GetDropWindow()->Manager().ControlAt(Row(row));
                RECT inside = {4, 2 + 24 * row + 2, 186, 2 + 24 * row + 22};
                if (row < static_cast<int>(c.rows.size())) {
                    ASSERT_NE(hit, nullptr) << "row " << row;
                    EXPECT_EQ(std::u16string(hit->GetText().c_str()), c.rows[row]) << "row " << row;
                    EXPECT_GT(TextPixels(picture, inside), 0) << "row " << row;
                } else {
                    EXPECT_TRUE(hit == nullptr || !As<ListElementUI>(hit)) << "row " << row;
                    EXPECT_EQ(TextPixels(picture, inside), 0) << "row " << row;
                }
            }
        };
        expectRows("at once");
        // The dialog deletes what the combo let go of; the list must not reach it after that.
        ASSERT_TRUE(UiPumpUntil([&] { return deleted == c.deleted; }));
        expectRows("after the deletion");
        MouseMove(popup, Row(0).x, Row(0).y);
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 1);
        ASSERT_TRUE(UiPumpUntil([&] { return f.Popup() == nullptr; }));
        EXPECT_EQ(f.combo->Count(), static_cast<int>(c.rows.size()));
        f.ExpectItemsHome();
        if (!c.rows.empty()) {
            Click(f.window, 50, 20);
            ASSERT_NE(f.Popup(), nullptr);
            Click(f.Popup(), Row(0).x, Row(0).y);
            ASSERT_TRUE(UiPumpUntil([&] { return f.Popup() == nullptr; }));
            EXPECT_EQ(f.combo->GetText(), c.rows[0]);
        }
        f.window.Close();
    }
}
