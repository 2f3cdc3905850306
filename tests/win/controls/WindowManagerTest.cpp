// A window manager on a real window: input routed to controls, focus and Tab order, timers,
// tooltips, notifications, and every GDI/USER object given back.
#include "support/ProcessCounters.h"
#include "support/ControlTest.h"
#include "support/UiTest.h"
#include "base/LiveObjects.h"
#include "ui/controls/ButtonUI.h"
#include "ui/controls/LabelUI.h"
#include "ui/controls/TextUI.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace skytest;
using sky::ControlUI;

namespace {
struct Recorder : sky::INotificationSink {
    std::vector<std::string> seen;
    void Notify(sky::Notification& n) override {
        std::string type;
        for (const char16_t* p = n.type.c_str(); *p; ++p) type.push_back(static_cast<char>(*p));
        std::string name;
        if (n.sender) {
            sky::UIString s = n.sender->GetName();
            for (const char16_t* p = s.c_str(); *p; ++p) name.push_back(static_cast<char>(*p));
        }
        seen.push_back(type + ":" + name);
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }
};

// Three probes in a row: a (0..40), b (50..90), c (100..140), all 30 high at y 10.
struct ThreeProbes {
    std::vector<std::string> log;
    TestContainer* root = new TestContainer();
    ProbeControl* a = new ProbeControl(&log, "a");
    ProbeControl* b = new ProbeControl(&log, "b");
    ProbeControl* c = new ProbeControl(&log, "c");
    ThreeProbes() {
        root->SetName(u"root");
        a->SetName(u"a");
        b->SetName(u"b");
        c->SetName(u"c");
        root->Add(a, 0, 10, 40, 30);
        root->Add(b, 50, 10, 40, 30);
        root->Add(c, 100, 10, 40, 30);
    }
};
struct TooltipSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindTooltip(HWND candidate, LPARAM data) {
    auto* search = reinterpret_cast<TooltipSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(candidate, name, 64);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(candidate, GW_OWNER) != search->owner) return TRUE;
    search->found = candidate;
    return FALSE;
}

// The tooltip window a manager made for window (its owner), or nullptr.
HWND TooltipOf(HWND window) {
    TooltipSearch search{window, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text the tooltip holds for its owner's tool.
std::wstring TooltipText(HWND tooltip, HWND owner) {
    wchar_t text[80] = {};
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(owner);
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// The pointer comes to rest at (x, y): the move, then the hover that leave tracking reports.
void Hover(HWND window, int x, int y) {
    MouseMove(window, x, y);
    PostMessageW(window, WM_MOUSEHOVER, 0, MAKELPARAM(x, y));
    UiPump();
}
}  // namespace

TEST(WindowManager, MouseEnterLeaveMoveOrderBetweenTwoControls) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    UiPump();
    MouseMove(window, 10, 20);
    t.log.clear();
    MouseMove(window, 60, 20);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a:leave", "b:enter", "b:move"}));
    window.Close();
}

TEST(WindowManager, PressInsideReleaseOutsideGoesToThePressedControl) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    UiPump();
    MouseMove(window, 10, 20);
    MouseDown(window, 10, 20);
    t.log.clear();
    MouseMove(window, 60, 20);  // dragged over b: the moves still go to a
    MouseUp(window, 60, 20);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a:leave", "b:enter", "a:move", "a:up"}));
    EXPECT_FALSE(window.manager.IsMouseCaptured());
    window.Close();
}

TEST(WindowManager, WindowInitOnceThenFirstTabStopFocusedAndTabWrapsBothWays) {
    ThreeProbes t;
    Recorder sink;
    TestWindow window;
    window.manager.AddNotificationSink(&sink);
    t.a->SetVisible(false);  // the first visible, enabled tab stop is b
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    UiPump(50);
    InvalidateRect(window, nullptr, FALSE);
    UiPump(50);
    EXPECT_EQ(sink.Count("windowinit:root"), 1);
    EXPECT_EQ(window.manager.FocusedControl(), t.b);
    auto position = [&](const std::string& what) {
        return std::find(sink.seen.begin(), sink.seen.end(), what) - sink.seen.begin();
    };
    EXPECT_LT(position("windowinit:root"), position("setfocus:b"));

    Key(window, VK_TAB);
    EXPECT_EQ(window.manager.FocusedControl(), t.c);
    Key(window, VK_TAB);  // from the last to the first
    EXPECT_EQ(window.manager.FocusedControl(), t.b);
    Key(window, VK_TAB, true);  // Shift+Tab from the first to the last
    EXPECT_EQ(window.manager.FocusedControl(), t.c);
    EXPECT_EQ(sink.Count("killfocus:b"), 2);
    window.Close();
}

// Shift+Tab with nothing focused goes to the last stop, as Tab goes to the first. A window that
// chose its focus itself cancels the pending step on: the next paint leaves the focus alone.
TEST(WindowManager, ShiftTabWithoutFocusGoesToTheLastStopAndACancelledStepLeavesTheFocus) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    UiPump(50);
    window.manager.FocusControl(nullptr);
    Key(window, VK_TAB, true);
    EXPECT_EQ(window.manager.FocusedControl(), t.c);

    window.manager.FocusControlLater(t.c);  // the focus one stop before c, the step on pending
    window.manager.CancelFocusStep();
    InvalidateRect(window, nullptr, FALSE);
    UiPump(50);
    EXPECT_EQ(window.manager.FocusedControl(), t.b);
    window.Close();
}

// Alt with a control's shortcut letter focuses and triggers that control; a plain label, which
// names the field beside it, hands the letter on to the control after it in the search (the search
// visits the top child first). Controls built on the label, a button or a text, act themselves.
TEST(WindowManager, AltShortcutOfAPlainLabelGoesToTheNextControlOthersActThemselves) {
    Recorder sink;
    auto* root = new TestContainer();
    auto* field = new sky::ButtonUI();
    auto* label = new sky::LabelUI();
    auto* button = new sky::ButtonUI();
    auto* text = new sky::TextUI();
    field->SetName(u"field");
    button->SetName(u"button");
    label->SetShortcut(u'N');
    button->SetShortcut(u'K');
    text->SetShortcut(u'T');
    root->Add(field, 0, 10, 40, 20);
    root->Add(label, 50, 10, 40, 20);
    root->Add(button, 100, 10, 40, 20);
    root->Add(text, 150, 10, 40, 20);
    TestWindow window;
    window.manager.AddNotificationSink(&sink);
    ASSERT_TRUE(window.Open(root, 200, 40));
    UiPump(50);
    struct Case {
        wchar_t key;
        ControlUI* focused;
        int fieldClicks, buttonClicks;
    } cases[] = {{L'k', button, 0, 1}, {L't', text, 0, 0}, {L'n', field, 1, 0}};
    for (const Case& c : cases) {
        sink.seen.clear();
        PostMessageW(window, WM_SYSCHAR, c.key, 0x20000001);
        UiPump(20);
        EXPECT_EQ(window.manager.FocusedControl(), c.focused) << static_cast<char>(c.key);
        EXPECT_EQ(sink.Count("click:field"), c.fieldClicks) << static_cast<char>(c.key);
        EXPECT_EQ(sink.Count("click:button"), c.buttonClicks) << static_cast<char>(c.key);
    }
    window.Close();
}

TEST(WindowManager, HidingTheFocusedControlClearsTheFocus) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    UiPump(50);
    t.b->SetFocus();
    EXPECT_EQ(window.manager.FocusedControl(), t.b);
    t.b->SetVisible(false);
    EXPECT_EQ(window.manager.FocusedControl(), nullptr);
    t.b->SetVisible(true);
    EXPECT_EQ(window.manager.FocusedControl(), nullptr);
    window.Close();
}

TEST(WindowManager, ControlTimersReuseStoppedEntriesAndWrapTheirIds) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    sky::WindowManager& m = window.manager;
    EXPECT_TRUE(m.StartTimer(t.a, 1, 20));
    EXPECT_FALSE(m.StartTimer(t.a, 1, 20));  // running
    t.log.clear();
    UiPumpUntil([&] { return std::count(t.log.begin(), t.log.end(), "a:timer") >= 2; });
    EXPECT_GE(std::count(t.log.begin(), t.log.end(), "a:timer"), 2);
    // The first id handed out is 17: its native timer is there while the entry runs.
    EXPECT_TRUE(KillTimer(window, 17));
    EXPECT_TRUE(m.StopTimer(t.a, 1));
    EXPECT_FALSE(m.StopTimer(t.a, 1));
    EXPECT_TRUE(m.StartTimer(t.a, 1, 1000));  // restarted with the same native id
    EXPECT_TRUE(KillTimer(window, 17));
    m.StopTimer(t.a, 1);

    // Ids 18 .. 254, then 0: the 239th new entry wraps around.
    for (UINT key = 2; key <= 238; ++key) ASSERT_TRUE(m.StartTimer(t.b, key, 100000));
    EXPECT_TRUE(KillTimer(window, 254));
    EXPECT_TRUE(m.StartTimer(t.b, 239, 100000));
    EXPECT_TRUE(KillTimer(window, 0));
    m.StopTimers(t.b);
    window.Close();
}

TEST(WindowManager, EachWindowShowsItsHoveredControlsTooltipAndHidesItOnLeaving) {
    int user = sky::LiveObjects::User();
    ThreeProbes first, second;
    first.a->SetTooltip(u"first a");
    first.b->SetTooltip(u"first b");
    second.a->SetTooltip(u"second a");
    TestWindow one, two;
    IgnoreRealPointer pointerOne, pointerTwo;
    ASSERT_TRUE(one.Open(first.root, 200, 60));
    ASSERT_TRUE(two.Open(second.root, 200, 60, 100, 300));
    pointerOne.window = one;
    pointerTwo.window = two;
    one.manager.InstallMessageFilter(&pointerOne);
    two.manager.InstallMessageFilter(&pointerTwo);
    UiPump();

    Hover(one, 10, 20);
    HWND tipOne = TooltipOf(one);
    ASSERT_NE(tipOne, nullptr);
    EXPECT_TRUE(IsWindowVisible(tipOne));
    EXPECT_EQ(TooltipText(tipOne, one), L"first a");
    Hover(two, 10, 20);
    HWND tipTwo = TooltipOf(two);
    ASSERT_NE(tipTwo, nullptr);
    EXPECT_NE(tipTwo, tipOne);
    EXPECT_EQ(TooltipText(tipTwo, two), L"second a");
    EXPECT_EQ(TooltipText(tipOne, one), L"first a");  // the other window keeps its own text
    EXPECT_TRUE(IsWindowVisible(tipOne));

    Hover(one, 60, 20);  // on to b: the same tooltip window with b's text
    EXPECT_EQ(TooltipOf(one), tipOne);
    EXPECT_EQ(TooltipText(tipOne, one), L"first b");
    EXPECT_TRUE(IsWindowVisible(tipOne));
    Hover(one, 110, 20);  // c has no tooltip: leaving b hides it, and nothing shows again
    EXPECT_FALSE(IsWindowVisible(tipOne));
    EXPECT_EQ(TooltipText(tipOne, one), L"first b");
    EXPECT_TRUE(IsWindowVisible(tipTwo));

    one.Close();
    EXPECT_FALSE(IsWindow(tipOne));  // the tooltip goes with its window
    EXPECT_TRUE(IsWindow(tipTwo));
    two.Close();
    EXPECT_FALSE(IsWindow(tipTwo));
    EXPECT_EQ(sky::LiveObjects::User(), user);
}

TEST(WindowManager, NotificationsGoToTheSendersListenersThenTheSinks) {
    ThreeProbes t;
    Recorder sink;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    window.manager.AddNotificationSink(&sink);
    std::vector<std::string> order;
    t.a->notifyHandlers.Add([&](void*) {
        order.push_back("listener");
        return false;  // declining stops further listeners, not the sinks
    });
    t.a->notifyHandlers.Add([&](void*) {
        order.push_back("second listener");
        return true;
    });
    window.manager.SendNotification(t.a, u"click");
    EXPECT_EQ(order, std::vector<std::string>{"listener"});
    EXPECT_EQ(sink.Count("click:a"), 1);
    window.manager.RemoveNotificationSink(&sink);
    window.manager.SendNotification(t.a, u"click");
    EXPECT_EQ(sink.Count("click:a"), 1);
    EXPECT_EQ(window.manager.ControlByName(u"b"), t.b);
    window.Close();
}

TEST(WindowManager, OptionGroupsAndClassDefaults) {
    sky::WindowManager m;
    ControlUI x, y;
    EXPECT_TRUE(m.JoinOptionGroup(u"g", &x));
    EXPECT_FALSE(m.JoinOptionGroup(u"g", &x));
    EXPECT_TRUE(m.JoinOptionGroup(u"g", &y));
    EXPECT_EQ(m.OptionGroup(u"g")->Count(), 2);
    m.LeaveOptionGroup(u"g", &x);
    m.LeaveOptionGroup(u"g", &y);
    EXPECT_EQ(m.OptionGroup(u"g"), nullptr);

    sky::WindowManager parent;
    EXPECT_TRUE(parent.SetClassDefaults(u"Button", u"height=\"26\""));
    EXPECT_FALSE(parent.SetClassDefaults(u"Button", u"height=\"30\""));  // the first stays
    EXPECT_TRUE(m.ShareResourcesWith(&parent));
    EXPECT_FALSE(parent.ShareResourcesWith(&m));  // no cycles
    EXPECT_EQ(sky::UIString(m.FindClassDefaults(u"Button")), u"height=\"26\"");
    parent.SetLinkColor(0xFF112233);
    EXPECT_EQ(m.LinkColor(), 0xFF112233u);
}

TEST(WindowManager, FontsAreRegisteredMatchedAndFallBackToTheDefault) {
    sky::WindowManager m;
    HFONT f0 = m.RegisterFont(u"微软雅黑", 12, false, false, false);
    HFONT f1 = m.RegisterFont(u"微软雅黑", 12, true, false, false);
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(m.FontAt(0), f0);
    EXPECT_EQ(m.FontAt(1), f1);
    EXPECT_EQ(m.FontAt(7), m.DefaultFontRecord()->font);
    EXPECT_EQ(m.MatchFont(u"微软雅黑", 12, true, false, false), f1);
    EXPECT_EQ(m.MatchFont(u"微软雅黑", 13, true, false, false), nullptr);
    EXPECT_EQ(m.FontRecordOf(f1)->bold, true);
    EXPECT_GT(m.FontRecordAt(0)->metrics.tmHeight, 0);
}

TEST(WindowManager, AChildFindsItsSharedParentsFontsAndTheTopmostDefault) {
    int gdi = sky::LiveObjects::Gdi();
    {
        sky::WindowManager parent, child;
        ASSERT_TRUE(child.ShareResourcesWith(&parent));
        HFONT parentDefault = parent.ReplaceDefaultFont(u"Arial", 20, true, false, false);
        HFONT parentFont = parent.RegisterFont(u"Arial", 9, false, false, true);
        HFONT childFont = child.RegisterFont(u"Arial", 11, false, true, false);
        child.ReplaceDefaultFont(u"Arial", 30, false, false, false);
        HFONT childDefault = child.ReplaceDefaultFont(u"Arial", 31, false, false, false);  // 30 is deleted
        ASSERT_NE(parentDefault, nullptr);

        EXPECT_EQ(child.DefaultFontRecord()->font, parentDefault);  // the topmost parent's default wins
        EXPECT_EQ(child.FontAt(0), childFont);
        EXPECT_EQ(child.FontAt(1), parentDefault);  // indexes are the child's own
        EXPECT_EQ(child.FontCount(), 1);
        EXPECT_EQ(child.FontRecordAt(-1)->size, 20);
        EXPECT_EQ(child.MatchFont(u"Arial", 9, false, false, true), parentFont);
        EXPECT_EQ(parent.MatchFont(u"Arial", 11, false, true, false), nullptr);  // never downwards
        EXPECT_EQ(child.MatchFont(u"Arial", 20, true, false, false), nullptr);   // defaults are not matched
        EXPECT_TRUE(child.FontRecordOf(parentFont)->italic);
        EXPECT_EQ(child.FontRecordOf(parentDefault)->size, 20);
        EXPECT_EQ(child.FontRecordOf(child.FontAt(0))->size, 11);
        EXPECT_EQ(child.FontRecordOf(childDefault)->size, 31);  // its own default, found by its handle
        EXPECT_GT(child.FontRecordOf(parentFont)->metrics.tmHeight, 0);
        EXPECT_EQ(sky::LiveObjects::Gdi(), gdi + 4);
    }
    EXPECT_EQ(sky::LiveObjects::Gdi(), gdi);
}

TEST(WindowManager, AlphaKeepsOrRemovesTheLayeredStyle) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    window.manager.SetWindowAlpha(255);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    window.manager.SetWindowAlpha(256);
    EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    window.Close();
}

TEST(WindowManager, ReplacingTheRootDefersTheOldTreesDeletion) {
    ThreeProbes t;
    TestWindow window;
    ASSERT_TRUE(window.Open(t.root, 200, 60));
    bool deleted = false;
    t.root->destroyHandlers.Add([&](void*) {
        deleted = true;
        return true;
    });
    window.manager.SetRootControl(new TestContainer());
    EXPECT_FALSE(deleted);
    EXPECT_EQ(window.manager.ControlByName(u"a"), t.a);  // names stay until the tree is gone
    UiPumpUntil([&] { return deleted; });
    EXPECT_TRUE(deleted);
    EXPECT_EQ(window.manager.ControlByName(u"a"), nullptr);
    window.Close();
}

// Counted by our wrappers and in the process's handle table (from the end of a first round, which
// fills the caches).
TEST(WindowManager, WindowsWithPaintedTreesGiveBackEveryObject) {
    int gdi = sky::LiveObjects::Gdi(), user = sky::LiveObjects::User();
    ProcessCounters held;
    for (int round = 0; round < 100; ++round) {
        ThreeProbes t;
        t.root->SetBkColor(0xFF336699);
        t.a->SetBkColor(0x80FF0000);
        t.b->SetBkColor(0xFF00FF00);
        t.b->SetBkColor2(0xFF0000FF);
        t.c->SetBorderRound(SIZE{6, 6});
        t.c->SetBorderColor(0xFF000000);
        TestWindow window;
        ASSERT_TRUE(window.Open(t.root, 200, 60));
        window.manager.StartTimer(t.a, 1, 1000);
        UiPump(5);
        Capture(window);
        window.Close();
        UiPump(1);
        if (round == 0) held = ProcessCounters::Quick();
    }
    EXPECT_EQ(sky::LiveObjects::Gdi(), gdi);
    EXPECT_EQ(sky::LiveObjects::User(), user);
    EXPECT_EQ(ProcessCounters::Quick().GainedSince(held), "");
}
