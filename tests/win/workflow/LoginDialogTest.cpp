// The login dialog inside the test program: its options, keys, links and cursor, with the web
// page opener replaced so that nothing leaves the machine.
#include "dialogs/LoginDialog.h"
#include "plugin/CloudController.h"
#include "service/WebPageOpener.h"
#include "support/DialogPlaces.h"
#include "support/DialogSetup.h"
#include "support/ServicePages.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/controls/ButtonUI.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {
std::vector<std::u16string> g_opened;
void Remember(const std::u16string& address) { g_opened.push_back(address); }

class LoginDialogTest : public testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        before = WebPageOpener::Replace(&Remember);
        // The shipped skin package, read from the plug-in's resources.
        ASSERT_TRUE(UseShippedSkin());
        ASSERT_EQ(GetCloudController()->Startup(1, U16(FreshFolder().c_str())), 0);
        dialog = new LoginDialog();  // deletes itself with its window
        window = OpenAsTheSequencerDoes(dialog);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        EXPECT_EQ(LoginDialog::Live(), nullptr);
        GetCloudController()->Shutdown();
        DestroyCloudController();
        WebPageOpener::Replace(before);
        ProgramModule::Set(nullptr);
    }
    UIString Image(const char16_t* name) {
        return static_cast<ButtonUI*>(dialog->Manager().ControlByName(name)->CastTo(u"Button"))->GetNormalImage();
    }

    WebPageOpener::OpenFunction before = nullptr;
    LoginDialog* dialog = nullptr;
    HWND window = nullptr;
};
}  // namespace

TEST_F(LoginDialogTest, AutomaticLoginImpliesRememberPasswordAndLosesIt) {
    struct Step {
        POINT click;
        bool remember, autoLogin;
    } steps[] = {
        {kAutoLoginBox, true, true},   // "自动登录" box while both are off: both on
        {kRememberBox, false, false},  // "记住密码" box while both are on: both off
        {{120, 206}, true, false},     // "记住密码" text: remember only
        {{210, 206}, true, true},      // "自动登录" text: both on
        {{210, 206}, true, false},     // automatic login off keeps the password remembered
    };
    for (const Step& step : steps) {
        Click(window, step.click.x, step.click.y);
        UiPump(20);
        EXPECT_EQ(dialog->RememberPassword(), step.remember);
        EXPECT_EQ(dialog->AutoLogin(), step.autoLogin);
        EXPECT_EQ(Image(u"save_passwd_btn"), step.remember ? u"checked.png" : u"unchecked.png");
        EXPECT_EQ(Image(u"auto_login_btn"), step.autoLogin ? u"checked.png" : u"unchecked.png");
    }
}

// Enter on an option toggles it without logging in: a row of the key table in DialogKeysTest.cpp.

TEST_F(LoginDialogTest, LinksOpenTheServicePagesWithAHandCursor) {
    struct Link {
        POINT at;
        const char16_t* path;
    } links[] = {{kRegisterLink, kRegisterPage}, {kRecoverLink, kRecoverPasswordPage}};
    for (const Link& link : links) {
        EXPECT_EQ(CursorOver(window, link.at.x, link.at.y), LoadCursorW(nullptr, IDC_HAND));
        g_opened.clear();
        Click(window, link.at.x, link.at.y);
        UiPump(20);
        ASSERT_EQ(g_opened.size(), 1u);
        EXPECT_EQ(g_opened[0], WebPage(link.path));
    }
    EXPECT_EQ(CursorOver(window, 60, 250), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(LoginDialogTest, EmptyInputIsRefusedInRedWithoutAskingTheService) {
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");
    Key(window, VK_RETURN);  // the focus is in the empty account box
    ASSERT_TRUE(UiPumpUntil([&] { return dialog->Manager().ControlByName(u"login")->IsEnabled(); }));
    EXPECT_EQ(dialog->Manager().ControlByName(u"logining_text")->GetText(), u"请输入用户名称");
    EXPECT_TRUE(cloud.Calls(L"Login(").empty());
}
