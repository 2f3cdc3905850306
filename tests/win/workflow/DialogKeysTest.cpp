// The keys of the five dialogs as a user presses them, inside the test program: where Tab and
// Shift+Tab move the focus (each dialog's own step first, then the framework's one step on or
// back), where the focus is when a dialog opens, what Escape and Enter do. The end-to-end
// counterparts through the plug-in are in WorkflowTest.cpp.
#include "dialogs/LoginDialog.h"
#include "dialogs/NewFolderDialog.h"
#include "dialogs/ResultDialog.h"
#include "dialogs/UploadPanel.h"
#include "dialogs/UploadingDialog.h"
#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/PostedMarker.h"
#include "support/ServicePages.h"
#include "support/UiTest.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"
#include "service/WebPageOpener.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace skytest;
using namespace sky;

namespace {

// Where the focus goes when Tab is pressed on a control.
struct TabCase {
    const char16_t* from;
    const char16_t* to;
};

// The pages the dialogs asked to open; no browser starts.
std::vector<std::u16string> g_pages;
void RecordPage(const std::u16string& address) { g_pages.push_back(address); }

// Records which controls were clicked, after the dialog's own handling.
class ClickLog : public INotificationSink {
public:
    void Notify(Notification& n) override {
        if (n.type == u"click" && n.sender) clicks.push_back(n.sender->GetName().ToU16());
    }
    std::vector<std::u16string> clicks;
};

class DialogKeys : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseShippedSkin());
        data = FreshFolder();
        ASSERT_TRUE(StartSignedIn(data));
        g_pages.clear();
        opener = WebPageOpener::Replace(&RecordPage);
        // One sub-album, so that the panel's combo is enabled and a tab stop.
        std::wstring albums = data + L"\\devcloud\\『Pixvane相册』";
        CreateDirectoryW(albums.c_str(), nullptr);
        CreateDirectoryW((albums + L"\\春").c_str(), nullptr);
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        WebPageOpener::Replace(opener);
        GetCloudController()->Shutdown();
        DestroyCloudController();
        ProgramModule::Set(nullptr);
    }
    // Creates the dialog's window as the sequencer does (before is what it does between creating
    // and showing) and lets it paint once.
    template <typename Dialog>
    Dialog* Open(Dialog* created, const std::function<void(Dialog*)>& before = nullptr) {
        dialog = created;  // deletes itself with its window
        window = OpenAsTheSequencerDoes(created, [&] {
            dialog->Manager().AddNotificationSink(&log);
            if (before) before(created);
        });
        EXPECT_NE(window, nullptr);
        return created;
    }
    // The result dialog of the kind, given its kind as the sequencer does, before it shows.
    ResultDialog* OpenResult(int32_t kind) {
        return Open(new ResultDialog(), std::function<void(ResultDialog*)>([=](ResultDialog* d) { d->SetKind(kind, u""); }));
    }
    ControlUI* Named(const char16_t* name) { return dialog->Manager().ControlByName(name); }
    std::u16string Focused() {
        ControlUI* focus = dialog->Manager().FocusedControl();
        return focus ? focus->GetName().ToU16() : u"(none)";
    }
    // The key goes to the window with the keyboard focus (a native edit while one is open).
    void Press(UINT vk, bool shift = false) {
        HWND focus = GetFocus();
        Key(focus && (focus == window || GetParent(focus) == window) ? focus : window, vk, shift);
        UiPump(30);
    }
    void ExpectTabs(const std::vector<TabCase>& cases, bool shift = false) {
        for (const TabCase& c : cases) {
            dialog->Manager().FocusControl(Named(c.from));
            UiPump(20);
            ASSERT_EQ(Focused(), c.from);
            Press(VK_TAB, shift);
            EXPECT_EQ(Focused(), c.to) << (shift ? "Shift+Tab from " : "Tab from ") << Ascii(c.from);
        }
    }
    // The dialog's tab order: Tab walks the ring on and Shift+Tab back, both wrapping. The close
    // button is outside it: Tab from it goes to the first stop, Shift+Tab to the last.
    void ExpectTabOrder(const std::vector<const char16_t*>& ring) {
        std::vector<TabCase> on{{u"closebtn", ring.front()}}, back{{u"closebtn", ring.back()}};
        for (size_t i = 0; i < ring.size(); ++i) {
            const char16_t* next = ring[(i + 1) % ring.size()];
            on.push_back({ring[i], next});
            back.push_back({next, ring[i]});
        }
        ExpectTabs(on);
        ExpectTabs(back, true);
    }
    static std::string Ascii(const char16_t* name) {
        std::string out;
        for (; *name; ++name) out += static_cast<char>(*name);
        return out;
    }
    // Everything posted so far, the key pressed last included, has been handled.
    static void ExpectHandled() {
        PostedMarker marker;
        EXPECT_TRUE(marker.PumpPast());
    }
    // Escape leaves the dialog open; Enter on each focused button clicks just that button.
    void ExpectEscapeIgnoredAndEnterClicks(const std::vector<const char16_t*>& buttons) {
        Press(VK_ESCAPE);
        ExpectHandled();
        EXPECT_TRUE(IsWindow(window));
        for (const char16_t* name : buttons) {
            dialog->Manager().FocusControl(Named(name));
            log.clicks.clear();
            Press(VK_RETURN);
            ASSERT_TRUE(IsWindow(window)) << Ascii(name);
            EXPECT_EQ(log.clicks, std::vector<std::u16string>{name}) << Ascii(name);
        }
    }

    std::wstring data;
    WebPageOpener::OpenFunction opener = nullptr;
    ClickLog log;
    SkinnedDialog* dialog = nullptr;
    HWND window = nullptr;
};
}  // namespace

// Each option is one stop (its image-less stand-in): Tab and Shift+Tab go past the option's own box
// and text, which are stops only once clicked.
TEST_F(DialogKeys, LoginTabAndShiftTabSkipEachOptionsOwnButtonsAndWrapPastTheCloseButton) {
    Open(new LoginDialog());
    ExpectTabOrder({u"nologin", u"accountedit", u"pwdedit", u"retpwd", u"savepwdbk", u"autologinbk", u"login"});
    ExpectTabs({
        {u"save_passwd_btn", u"save_passwd_txt"},
        {u"save_passwd_txt", u"autologinbk"},
        {u"auto_login_txt", u"login"},
    });
    ExpectTabs({
                   {u"save_passwd_txt", u"save_passwd_btn"},
                   {u"save_passwd_btn", u"savepwdbk"},
                   {u"auto_login_btn", u"autologinbk"},
               },
               true);
}

// Enter toggles the focused option, acts on a focused button alone (as a click: only "登录" logs
// in) and logs in from either box. The password is wrong, so each login ends with the inputs
// enabled again and the focus where it was.
TEST_F(DialogKeys, LoginEnterActsOnTheFocusedControlAloneAndEscapeCloses) {
    auto* login = Open(new LoginDialog());
    Named(u"accountedit")->SetText(u"demo");
    Named(u"pwdedit")->SetText(u"wrong");
    DevCloud cloud;
    struct Case {
        const char16_t* focus;
        bool remember, autoLogin, logsIn;
        std::vector<std::u16string> clicks;
        std::vector<std::u16string> pages;
    } cases[] = {
        {u"savepwdbk", true, false, false, {u"savepwdbk"}, {}},
        {u"autologinbk", true, true, false, {u"autologinbk"}, {}},
        {u"savepwdbk", false, false, false, {u"savepwdbk"}, {}},  // remember off takes automatic login with it
        {u"closebtn", false, false, false, {u"closebtn"}, {}},
        {u"nologin", false, false, false, {u"nologin"}, {WebPage(kRegisterPage)}},
        {u"retpwd", false, false, false, {u"retpwd"}, {WebPage(kRecoverPasswordPage)}},
        {u"pwdedit", false, false, true, {}, {}},
        {u"accountedit", false, false, true, {}, {}},
        {u"login", false, false, true, {u"login"}, {}},
    };
    for (const Case& c : cases) {
        cloud.Set(L"clear_log", L"");
        log.clicks.clear();
        g_pages.clear();
        dialog->Manager().FocusControl(Named(c.focus));
        UiPump(20);
        Press(VK_RETURN);
        EXPECT_EQ(login->LoggingIn(), c.logsIn) << Ascii(c.focus);
        EXPECT_EQ(log.clicks, c.clicks) << Ascii(c.focus);
        EXPECT_EQ(g_pages, c.pages) << Ascii(c.focus);
        EXPECT_EQ(login->RememberPassword(), c.remember) << Ascii(c.focus);
        EXPECT_EQ(login->AutoLogin(), c.autoLogin) << Ascii(c.focus);
        if (!c.logsIn) {
            ExpectHandled();  // a login would have been asked for by now: it starts with the key
            EXPECT_TRUE(cloud.Calls(L"Login(").empty()) << Ascii(c.focus);
            EXPECT_TRUE(Named(u"login")->IsEnabled()) << Ascii(c.focus);
            continue;
        }
        ASSERT_TRUE(UiPumpUntil([&] { return !login->LoggingIn(); })) << Ascii(c.focus);
        EXPECT_FALSE(cloud.Calls(L"Login(demo, ").empty()) << Ascii(c.focus);
        EXPECT_TRUE(Named(u"pwdedit")->IsEnabled());
        EXPECT_EQ(Focused(), c.focus);
    }
    Press(VK_ESCAPE);
    EXPECT_TRUE(UiPumpUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(LoginDialog::Live(), nullptr);
}

// While a login runs every input is disabled, the open password box included: the keys go to the
// dialog, typing changes nothing and leaves "登录中..." shown, and Enter starts nothing and clicks
// nothing, whatever has the focus. Escape still closes the dialog.
TEST_F(DialogKeys, WhileALoginRunsTypingAndEnterDoNothing) {
    auto* login = Open(new LoginDialog());
    Named(u"accountedit")->SetText(u"demo");
    Named(u"pwdedit")->SetText(u"demo123");
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");
    cloud.Set(L"hang", L"login");
    dialog->Manager().FocusControl(Named(u"pwdedit"));
    UiPump(20);
    ASSERT_NE(GetFocus(), window);  // the password's native edit is open
    Press(VK_RETURN);
    ASSERT_TRUE(login->LoggingIn());
    EXPECT_EQ(GetFocus(), window);
    for (const char16_t* name : {u"accountedit", u"pwdedit", u"save_passwd_btn", u"auto_login_btn", u"login"}) {
        EXPECT_FALSE(Named(name)->IsEnabled()) << Ascii(name);
    }
    PostText(L"xyz");
    UiPump(30);
    EXPECT_EQ(Named(u"logining_text")->GetText().ToU16(), u"登录中...");
    EXPECT_EQ(Named(u"pwdedit")->GetText().ToU16(), u"demo123");
    for (const char16_t* focus : {u"pwdedit", u"closebtn", u"nologin"}) {
        dialog->Manager().FocusControl(Named(focus));
        log.clicks.clear();
        Press(VK_RETURN);
        EXPECT_TRUE(log.clicks.empty()) << Ascii(focus);
        EXPECT_TRUE(g_pages.empty()) << Ascii(focus);
        EXPECT_EQ(Named(u"logining_text")->GetText().ToU16(), u"登录中...");
    }
    EXPECT_TRUE(UiPumpUntil([&] { return cloud.Calls(L"Login(").size() == 1; }));
    Press(VK_ESCAPE);
    EXPECT_TRUE(UiPumpUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 1u);
}

TEST_F(DialogKeys, PanelTabAndShiftTabWrapPastTheCloseButtonAndEscapeDoesNotCloseIt) {
    auto* panel = Open(new UploadPanel());
    ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
    ASSERT_TRUE(Named(u"albumcombo")->IsEnabled());
    ExpectTabOrder({u"userquit", u"albumcombo", u"newImages", u"upload", u"cancelbtn"});
    ExpectEscapeIgnoredAndEnterClicks({u"newImages", u"upload", u"cancelbtn"});
}

// "切换用户/退出" erases the remembered login: Enter in the panel just opened never reaches it.
// While the list loads nothing has the focus and Enter does nothing; then "上传" takes it, unless
// the user has put it elsewhere meanwhile.
TEST_F(DialogKeys, PanelOpensWithoutFocusWhileLoadingThenOnUpload) {
    DevCloud cloud;
    cloud.Set(L"latency_ms", L"1000");
    auto* panel = Open(new UploadPanel());
    ASSERT_TRUE(panel->IsLoading());
    EXPECT_EQ(Focused(), u"(none)");
    Press(VK_RETURN);
    EXPECT_TRUE(log.clicks.empty());
    ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
    EXPECT_EQ(Focused(), u"upload");
    DestroyWindow(window);

    panel = Open(new UploadPanel());
    ASSERT_TRUE(panel->IsLoading());
    Press(VK_TAB, true);  // back from nothing: the last stop that takes the focus while loading
    EXPECT_EQ(Focused(), u"cancelbtn");
    ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
    EXPECT_EQ(Focused(), u"cancelbtn");
}

TEST_F(DialogKeys, NewFolderTabAndShiftTabWrapPastTheCloseButtonAndEnterInTheNameCreatesNothing) {
    Open(new NewFolderDialog());
    ExpectTabOrder({u"input_name", u"new_btn", u"newupload_btn"});
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");
    dialog->Manager().FocusControl(Named(u"input_name"));
    UiPump(20);
    PostText(L"夏");
    UiPump(30);
    Press(VK_RETURN);
    ExpectHandled();  // a creation would have been asked for by now: it starts with the click
    EXPECT_TRUE(log.clicks.empty());
    EXPECT_TRUE(cloud.Calls(L"CreateNewFolder(").empty());
    // Enter on "新建" creates the folder typed: the button reacts as to a click.
    ExpectEscapeIgnoredAndEnterClicks({u"new_btn"});
    EXPECT_TRUE(UiPumpUntil([&] { return Exists(data + L"\\devcloud\\『Pixvane相册』\\夏"); }));
}

// With only the close button and one other, Tab and Shift+Tab keep the focus on the other button.
TEST_F(DialogKeys, UploadingAndResultTabsAndShiftTabsNeverLandOnTheCloseButtonFromTheirButtons) {
    {
        SCOPED_TRACE("uploading");
        auto* uploading = new UploadingDialog();
        uploading->SetUploadTarget(u"C:\\no such picture.png", u"");  // ends at once; nothing follows
        Open(uploading);
        ExpectTabOrder({u"canceupload"});
        Press(VK_ESCAPE);
        ExpectHandled();
        EXPECT_TRUE(IsWindow(window));
        DestroyWindow(window);
    }
    const std::vector<const char16_t*> kinds[] = {
        {u"uploadfinished_text", u"uploadok_btn", u"uploadok_btn1"}, {u"unfinished_btn"}, {u"imageupload_btn"}};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        OpenResult(kind);
        ExpectTabOrder(kinds[kind]);
        Press(VK_ESCAPE);
        ExpectHandled();
        EXPECT_TRUE(IsWindow(window));
        DestroyWindow(window);
    }
}

// Where the focus is when each later dialog has opened, and so what Enter acts on: "上传" in the
// panel once its list is there, the name box (Enter creates nothing), "取消上传", and the control
// that confirms a result: "确定" of a success, the close button of either failure (never the help
// link, never "重试"). Uploading's Enter (cancel) is covered end to end.
TEST_F(DialogKeys, EachLaterDialogOpensWithTheFocusOnItsDefaultControl) {
    struct Case {
        const char* name;
        std::function<SkinnedDialog*()> open;
        const char16_t* focus;
        bool enterClicks;
    } cases[] = {
        {"panel",
         [this] {
             auto* panel = Open(new UploadPanel());
             EXPECT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
             return panel;
         },
         u"upload", true},
        {"new folder", [this] { return Open(new NewFolderDialog()); }, u"input_name", false},
        {"uploading",
         [this] {
             auto* d = new UploadingDialog();
             d->SetUploadTarget(u"C:\\no such picture.png", u"");
             return Open(d);
         },
         u"canceupload", false},
        {"result 0", [this] { return OpenResult(0); }, u"uploadok_btn", true},
        {"result 1", [this] { return OpenResult(1); }, u"closebtn", true},
        {"result 2", [this] { return OpenResult(2); }, u"closebtn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(Focused(), c.focus);
        if (c.enterClicks) {
            log.clicks.clear();
            g_pages.clear();
            Press(VK_RETURN);
            EXPECT_EQ(log.clicks, std::vector<std::u16string>{c.focus});
            EXPECT_TRUE(g_pages.empty());
        }
        DestroyWindow(window);
    }
}
