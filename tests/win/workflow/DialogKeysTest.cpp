// The keys of the five dialogs as a user presses them, inside the test program: where Tab moves
// the focus (each dialog's own step first, then the framework's one step on), what Escape and
// Enter do. The end-to-end counterparts through the plug-in are in WorkflowTest.cpp.
#include "dialogs/LoginDialog.h"
#include "dialogs/NewFolderDialog.h"
#include "dialogs/ResultDialog.h"
#include "dialogs/UploadPanel.h"
#include "dialogs/UploadingDialog.h"
#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/UiTest.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"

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
        // One sub-album, so that the panel's combo is enabled and a tab stop.
        std::wstring albums = data + L"\\devcloud\\『Pixvane相册』";
        CreateDirectoryW(albums.c_str(), nullptr);
        CreateDirectoryW((albums + L"\\春").c_str(), nullptr);
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        GetCloudController()->Shutdown();
        DestroyCloudController();
        ProgramModule::Set(nullptr);
    }
    // Creates the dialog's window as the sequencer does (before is what it does between creating
    // and showing) and lets it paint once.
    template <typename Dialog>
    Dialog* Open(Dialog* created, const std::function<void(Dialog*)>& before = nullptr) {
        dialog = created;  // deletes itself with its window
        EXPECT_TRUE(dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
        window = dialog->GetHWND();
        dialog->Manager().AddNotificationSink(&log);
        if (before) before(created);
        created->PrepareToShow();
        UiPump(60);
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
            EXPECT_EQ(Focused(), c.to) << "Tab from " << Ascii(c.from);
        }
    }
    static std::string Ascii(const char16_t* name) {
        std::string out;
        for (; *name; ++name) out += static_cast<char>(*name);
        return out;
    }
    // Escape leaves the dialog open; Enter on each focused button clicks just that button.
    void ExpectEscapeIgnoredAndEnterClicks(const std::vector<const char16_t*>& buttons) {
        Press(VK_ESCAPE);
        UiPump(100);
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
    ClickLog log;
    SkinnedDialog* dialog = nullptr;
    HWND window = nullptr;
};
}  // namespace

TEST_F(DialogKeys, LoginTabSkipsEachOptionsOwnButtonsAndWrapsPastTheCloseButton) {
    Open(new LoginDialog());
    ExpectTabs({
        {u"closebtn", u"nologin"},
        {u"nologin", u"accountedit"},
        {u"accountedit", u"pwdedit"},
        {u"pwdedit", u"retpwd"},
        {u"retpwd", u"savepwdbk"},
        {u"savepwdbk", u"autologinbk"},  // past the option's box and text
        {u"save_passwd_btn", u"save_passwd_txt"},
        {u"autologinbk", u"login"},
        {u"auto_login_txt", u"login"},
        {u"login", u"nologin"},  // past the close button
    });
    ExpectTabs({{u"pwdedit", u"accountedit"}}, true);
}

TEST_F(DialogKeys, LoginEnterTogglesTheFocusedOptionOrLogsInAndEscapeCloses) {
    auto* login = Open(new LoginDialog());
    Named(u"accountedit")->SetText(u"demo");
    Named(u"pwdedit")->SetText(u"demo123");
    DevCloud cloud;
    struct Case {
        const char16_t* focus;
        bool remember, autoLogin, logsIn;
    } cases[] = {
        {u"savepwdbk", true, false, false},
        {u"autologinbk", true, true, false},
        {u"savepwdbk", false, false, false},  // remember off takes automatic login with it
        {u"pwdedit", false, false, true},
    };
    for (const Case& c : cases) {
        cloud.Set(L"clear_log", L"");
        dialog->Manager().FocusControl(Named(c.focus));
        Press(VK_RETURN);
        UiPump(300);
        EXPECT_EQ(login->RememberPassword(), c.remember) << Ascii(c.focus);
        EXPECT_EQ(login->AutoLogin(), c.autoLogin) << Ascii(c.focus);
        EXPECT_EQ(cloud.Calls(L"Login(demo, ").size(), c.logsIn ? 1u : 0u) << Ascii(c.focus);
    }
    Press(VK_ESCAPE);
    EXPECT_TRUE(UiPumpUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(LoginDialog::Live(), nullptr);
}

TEST_F(DialogKeys, PanelTabWrapsPastTheCloseButtonAndEscapeDoesNotCloseIt) {
    auto* panel = Open(new UploadPanel());
    ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
    ASSERT_TRUE(Named(u"albumcombo")->IsEnabled());
    ExpectTabs({
        {u"closebtn", u"userquit"},
        {u"userquit", u"albumcombo"},
        {u"albumcombo", u"newImages"},
        {u"newImages", u"upload"},
        {u"upload", u"cancelbtn"},
        {u"cancelbtn", u"userquit"},
    });
    ExpectEscapeIgnoredAndEnterClicks({u"newImages", u"upload", u"cancelbtn"});
}

TEST_F(DialogKeys, NewFolderTabWrapsPastTheCloseButtonAndEnterInTheNameCreatesNothing) {
    Open(new NewFolderDialog());
    ExpectTabs({
        {u"closebtn", u"input_name"},
        {u"input_name", u"new_btn"},
        {u"new_btn", u"newupload_btn"},
        {u"newupload_btn", u"input_name"},
    });
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");
    dialog->Manager().FocusControl(Named(u"input_name"));
    UiPump(20);
    PostText(L"夏");
    UiPump(30);
    Press(VK_RETURN);
    UiPump(200);
    EXPECT_TRUE(log.clicks.empty());
    EXPECT_TRUE(cloud.Calls(L"CreateNewFolder(").empty());
    // Enter on "新建" creates the folder typed: the button reacts as to a click.
    ExpectEscapeIgnoredAndEnterClicks({u"new_btn"});
    EXPECT_TRUE(UiPumpUntil([&] { return Exists(data + L"\\devcloud\\『Pixvane相册』\\夏"); }));
}

// With only the close button and one other, the dialog's own step and the framework's step
// together keep the focus on the other button.
TEST_F(DialogKeys, UploadingAndResultTabsNeverLandOnTheCloseButtonFromTheirLastButton) {
    {
        SCOPED_TRACE("uploading");
        auto* uploading = new UploadingDialog();
        uploading->SetUploadTarget(u"C:\\no such picture.png", u"");  // ends at once; nothing follows
        Open(uploading);
        ExpectTabs({{u"closebtn", u"canceupload"}, {u"canceupload", u"canceupload"}});
        Press(VK_ESCAPE);
        UiPump(100);
        EXPECT_TRUE(IsWindow(window));
        DestroyWindow(window);
    }
    const std::vector<TabCase> kinds[] = {
        {{u"closebtn", u"uploadfinished_text"},
         {u"uploadfinished_text", u"uploadok_btn"},
         {u"uploadok_btn", u"uploadok_btn1"},
         {u"uploadok_btn1", u"uploadfinished_text"}},
        {{u"closebtn", u"unfinished_btn"}, {u"unfinished_btn", u"unfinished_btn"}},
        {{u"closebtn", u"imageupload_btn"}, {u"imageupload_btn", u"imageupload_btn"}},
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        OpenResult(kind);
        ExpectTabs(kinds[kind]);
        Press(VK_ESCAPE);
        UiPump(100);
        EXPECT_TRUE(IsWindow(window));
        DestroyWindow(window);
    }
}

// Each dialog but the login gives its close button the focus before it shows; the first paint then
// moves it one tab stop on, so Enter acts on that control.
TEST_F(DialogKeys, EachLaterDialogOpensWithTheFocusOneStopAfterItsCloseButton) {
    struct Case {
        const char* name;
        std::function<SkinnedDialog*()> open;
        const char16_t* focus;
    } cases[] = {
        {"panel", [this] { return Open(new UploadPanel()); }, u"userquit"},
        {"new folder", [this] { return Open(new NewFolderDialog()); }, u"input_name"},
        {"uploading",
         [this] {
             auto* d = new UploadingDialog();
             d->SetUploadTarget(u"C:\\no such picture.png", u"");
             return Open(d);
         },
         u"canceupload"},
        {"result 0", [this] { return OpenResult(0); }, u"uploadfinished_text"},
        {"result 1", [this] { return OpenResult(1); }, u"unfinished_btn"},
        {"result 2", [this] { return OpenResult(2); }, u"imageupload_btn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(Focused(), c.focus);
        DestroyWindow(window);
    }
}
