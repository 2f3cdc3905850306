// A window manager on a real window: input routed to controls, focus and Tab order, timers,
// notifications, and every GDI/USER object given back.
#include "support/UiTest.h"
#include "base/LiveObjects.h"

#include <gtest/gtest.h>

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

TEST(WindowManager, WindowsWithPaintedTreesGiveBackEveryObject) {
    int gdi = sky::LiveObjects::Gdi(), user = sky::LiveObjects::User();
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
    }
    EXPECT_EQ(sky::LiveObjects::Gdi(), gdi);
    EXPECT_EQ(sky::LiveObjects::User(), user);
}
