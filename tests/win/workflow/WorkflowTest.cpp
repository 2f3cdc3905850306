// The login dialog as the user meets it at the start of every upload: through the real plug-in,
// its modal loops and the development cloud, with input posted to the windows it opens.
#include "base/Md5.h"
#include "support/ImportPatch.h"
#include "support/InProcessWorkflow.h"
#include "support/PostedMarker.h"
#include "support/ServicePages.h"
#include "support/DialogPlaces.h"
#include "support/UiTest.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;

namespace {
class Workflow : public testing::Test, public WorkflowHost {
protected:
    void SetUp() override { OpenHost(); }
    void TearDown() override { CloseHost(); }

    // The user opens the new folder dialog from the panel and types name into its box; lists, when
    // given, receives how many album lists the panel had before. The script goes on from there.
    UserScript& TypeNewAlbumName(UserScript& script, const std::wstring& name, size_t* lists = nullptr) {
        return script
            .Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, [] { return SmallDialog() != nullptr; }); },
                  [this, lists] {
                      if (lists) *lists = ListsDelivered(cloud);
                      ClickAt(SmallDialog(), kNameBox);
                  })
            .Then("focus in the name box", [] { return FocusIn(SmallDialog(), kNameRect); },
                  [name] { PostText(name); });
    }
};
}  // namespace

// Every way of closing the login dialog ends the workflow there: no other dialog, no login.
TEST_F(Workflow, ClosingTheDialogEndsTheWorkflow) {
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
    } ways[] = {
        {"close button", [](HWND w) { ClickAt(w, kCloseButton); }},
        {"Escape", [](HWND w) { PostKey(w, VK_ESCAPE); }},
        {"Alt+F4", [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        UserScript script;
        script.Then("login dialog", [] { return Login() != nullptr; }, [&] { way.close(Login()); })
            .Then("login dialog closed", [] { return Login() == nullptr; });
        RunWorkflow(script);
        EXPECT_EQ(script.Seen().size(), 1u);
        EXPECT_TRUE(cloud.Calls(L"Login(").empty());
    }
}

TEST_F(Workflow, RememberedPasswordIsMaskedAndTheFocusIsInThePasswordBox) {
    Remember("demo", DemoDigest(), false, true);
    bool focusInPassword = false, masked = false;
    std::wstring shown;
    UserScript script;
    script.Then("focus in the password box", [] { return Login() && FocusIn(Login(), kPasswordRect); },
                [&] {
                    focusInPassword = true;
                    masked = (GetWindowLongW(GetFocus(), GWL_STYLE) & ES_PASSWORD) != 0;
                    shown = FocusText();
                    SaveDialogPicture(Login(), "login-remembered");
                    ClickAt(Login(), kLoginButton);
                })
        .Then("upload panel after the login", [] { return Login() == nullptr && Panel() != nullptr; },
              [] { ClickAt(Panel(), kPanelClose); });
    RunWorkflow(script);
    EXPECT_TRUE(focusInPassword);
    EXPECT_TRUE(masked);
    EXPECT_EQ(shown, L"000000");
    // The stored digest is sent as it is.
    EXPECT_EQ(cloud.Calls(std::wstring(L"Login(demo, ") + sky::WStr(sky::Md5::Digest(u"demo123"))).size(), 1u);
}

TEST_F(Workflow, AutomaticLoginStartsBeforeTheDialogShowsAndClosesIt) {
    Remember("demo", DemoDigest(), true, true);
    UserScript script;  // the user does nothing until the panel shows
    script.Then("upload panel", [] { return Panel() != nullptr; }, [] { ClickAt(Panel(), kPanelClose); });
    RunWorkflow(script);
    EXPECT_EQ(script.Seen().size(), 2u);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 1u);
}

TEST_F(Workflow, WrongPasswordIsShownInRedUntilTheUserTypes) {
    bool redAfterFailure = false;
    UserScript script;
    script.Then("login dialog, focus in the account box", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [] {
                    SaveDialogPicture(Login(), "login-empty");
                    PostText(L"demo");
                })
        .Then("account typed", [] { return FocusText() == L"demo"; }, [] { ClickAt(Login(), kPasswordBox); })
        .Then("focus in the password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"wrong"); })
        .Then("password typed", [] { return FocusText() == L"wrong"; }, [] { PostKey(GetFocus(), VK_RETURN); })
        .Then("red message", [this] { return cloud.Calls(L"Login(").size() == 6 && HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
              [&] {
                  redAfterFailure = true;
                  SaveDialogPicture(Login(), "login-wrong-password");
                  ClickAt(Login(), kPasswordBox);
              })
        .Then("focus back in the password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"x"); })
        .Then("message cleared", [] { return !HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
              [] { ClickAt(Login(), kCloseButton); })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    RunWorkflow(script);
    EXPECT_TRUE(redAfterFailure);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 6u);
}

// The automatic login fails (a network error) and saves both options off; the user clicks "登录"
// with both boxes still ticked and gets in: the file says again what the dialog shows.
TEST_F(Workflow, ASuccessfulLoginAfterAFailedAutomaticOneSavesWhatTheDialogShows) {
    Remember("demo", DemoDigest(), true, true);
    cloud.Set(L"login", L"2002");
    std::string afterFailure;
    UserScript script;
    script.Then("red message after the automatic login", [] { return Login() && HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
                [&] {
                    afterFailure = ReadBytes(data + L"\\config.txt");
                    cloud.Set(L"reset", L"");  // the service works again
                    ClickAt(Login(), kLoginButton);
                })
        .Then("upload panel after the login", [] { return Login() == nullptr && Panel() != nullptr; },
              [] { ClickAt(Panel(), kPanelClose); });
    RunWorkflow(script);
    EXPECT_EQ(afterFailure, "demo\r\n" + DemoDigest() + "\r\n\r\n0\r\n0");
    EXPECT_EQ(cloud.Calls(std::wstring(L"Login(demo, ") + sky::WStr(sky::Md5::Digest(u"demo123"))).size(), 1u);
    EXPECT_EQ(ReadBytes(data + L"\\config.txt"), "demo\r\n" + DemoDigest() + "\r\n\r\n1\r\n1");
}

// "记住密码" is not ticked: no save writes the digest of the password typed, not after a login
// refused before it was sent (no account) and not after a failed one.
TEST_F(Workflow, AFailedLoginNeverSavesAPasswordNotToBeRemembered) {
    cloud.Set(L"login", L"2002");
    UserScript script;
    script.Then("login dialog, focus in the account box", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [] { ClickAt(Login(), kPasswordBox); })
        .Then("focus in the password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"demo123"); })
        .Then("password typed", [] { return FocusText() == L"demo123"; }, [] { ClickAt(Login(), kLoginButton); })
        .Then("red message: no account", [] { return HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
              [] { ClickAt(Login(), kAccountBox); })
        .Then("focus back in the account box", [] { return FocusIn(Login(), kAccountRect); }, [] { PostText(L"demo"); })
        .Then("account typed", [] { return FocusText() == L"demo"; }, [] { ClickAt(Login(), kLoginButton); })
        .Then("red message after the failed login",
              [this] { return cloud.Calls(L"Login(").size() == 6 && HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
              [] { ClickAt(Login(), kCloseButton); })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    RunWorkflow(script);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 6u);
    EXPECT_EQ(ReadBytes(data + L"\\config.txt"), "\r\n\r\n\r\n0\r\n0");
}

// The first login dialog is centred on the host's window; every later one appears where the last
// one was closed, also in the next Upload.
TEST_F(Workflow, TwoUploadsInARowTheSecondWhereTheFirstWasClosed) {
    POINT firstCentre = {}, secondCentre = {};
    HWND first = nullptr;
    auto centre = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    };
    UserScript script;
    script.Then("first login dialog", [] { return Login() != nullptr; },
                [&] {
                    first = Login();
                    firstCentre = centre(first);
                    // The user drags it elsewhere before closing it.
                    RECT r;
                    GetWindowRect(Login(), &r);
                    MoveWindow(Login(), 20, 30, r.right - r.left, r.bottom - r.top, TRUE);
                    ClickAt(Login(), kCloseButton);
                })
        .Then("second login dialog", [&] { return Login() != nullptr && Login() != first; },
              [&] {
                  secondCentre = centre(Login());
                  PostKey(Login(), VK_ESCAPE);
              });
    RunWorkflow(script, 2);
    EXPECT_EQ(script.Seen().size(), 2u);
    RECT host;
    GetWindowRect(this->host, &host);
    EXPECT_NEAR(firstCentre.x, (host.left + host.right) / 2, 1);
    EXPECT_NEAR(firstCentre.y, (host.top + host.bottom) / 2, 1);
    EXPECT_EQ(secondCentre.x, 20 + kLoginW / 2);
    EXPECT_EQ(secondCentre.y, 30 + kLoginH / 2);
}

// Closing the dialog while the automatic login runs ends the workflow; the login's late outcome,
// which arrives before UnInit, opens nothing and touches nothing.
TEST_F(Workflow, ALoginThatEndsAfterTheDialogClosedChangesNothing) {
    Remember("demo", DemoDigest(), true, true);
    const std::string remembered = ReadBytes(data + L"\\config.txt");
    cloud.Set(L"latency_ms", L"400");
    UserScript script;
    script.Then("login dialog logging in", [] { return Login() != nullptr; },
                [] {
                    SaveDialogPicture(Login(), "login-logging-in");
                    PostKey(Login(), VK_ESCAPE);
                });
    bool loginEndedLate = false;
    RunWorkflow(script, 1, [&] {
        // Upload has returned with the login's request still open: the controller deletes it
        // once the outcome has come and been handed on. Nothing may open, and the settings must
        // stay as they were (the outcome agrees with them).
        loginEndedLate = cloud.RequestsFinished(1) == 0;
        EXPECT_TRUE(PumpUntil([&] { return cloud.RequestsFinished(1) == 1; }));
        PostedMarker marker;
        EXPECT_TRUE(marker.PumpPast());  // and whatever the outcome posted has been handled
        EXPECT_TRUE(Dialogs().empty());
    });
    EXPECT_TRUE(loginEndedLate);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 1u);
    EXPECT_EQ(ReadBytes(data + L"\\config.txt"), remembered);
}

// After a login the panel shows; its close and cancel buttons end the workflow.
TEST_F(Workflow, ThePanelsCloseAndCancelButtonsEndTheWorkflow) {
    Remember("demo", DemoDigest(), true, true);
    const POINT buttons[] = {kPanelClose, kPanelCancel};
    for (POINT button : buttons) {
        UserScript script;
        script.Then("upload panel", [] { return Panel() != nullptr; }, [=] { ClickAt(Panel(), button); });
        RunWorkflow(script);
        EXPECT_EQ(script.Seen().size(), 2u);
    }
}

// The user signs in with Enter and presses it again at once: the new panel never signs out (the
// remembered login stays). While its list loads Enter does nothing; once the list is there "上传"
// has the focus, so Enter uploads, and Enter on the result confirms it: the workflow ends without
// the help page.
TEST_F(Workflow, EnterInTheNewPanelUploadsAndNeverSignsOut) {
    Remember("demo", DemoDigest(), false, true);
    HWND shown = nullptr;
    UserScript script;
    script.Then("focus in the password box", [] { return Login() && FocusIn(Login(), kPasswordRect); },
                [this] {
                    cloud.Set(L"latency_ms", L"1000");  // the album list comes a second after the panel
                    PostKey(GetFocus(), VK_RETURN);
                })
        .Then("upload panel", [] { return Panel() != nullptr; },
              [&] {
                  shown = Panel();
                  PostKey(shown, VK_RETURN);
              })
        .Then("uploading dialog over the same panel, after Enter once the list is there",
              [&] {
                  if (SmallDialog()) return true;
                  if (Panel() == shown && IsWindowEnabled(shown)) PostKey(shown, VK_RETURN);
                  return false;
              })
        .Then("result of the upload", [] { return SmallDialog() && ShowsSuccess(SmallDialog()); },
              [] { PostKey(SmallDialog(), VK_RETURN); })
        .Then("workflow ended", [] { return Dialogs().empty(); });
    RunWorkflow(script);
    EXPECT_EQ(ReadBytes(data + L"\\config.txt").rfind("demo\r\n" + DemoDigest() + "\r\n", 0), 0u);
    EXPECT_EQ(cloud.Calls(L"Upload(").size(), 1u);
    EXPECT_TRUE(ReadBytes(data + L"\\devcloud\\『Pixvane相册』\\picture.png") == std::string(5000, 'p'));
}

// "切换用户/退出": the service logout, the settings cleared and saved, and the login dialog again,
// centred where the panel was.
TEST_F(Workflow, SwitchingUserClearsTheSettingsAndShowsTheLoginWhereThePanelWas) {
    Remember("demo", DemoDigest(), true, true);
    HWND panel = nullptr;
    POINT loginCentre = {};
    UserScript script;
    script.Then("upload panel", [] { return Panel() != nullptr; },
                [&] {
                    panel = Panel();
                    RECT r;
                    GetWindowRect(panel, &r);
                    MoveWindow(panel, 40, 60, r.right - r.left, r.bottom - r.top, TRUE);
                    ClickAt(panel, kUserQuit);
                })
        .Then("login dialog again", [] { return Panel() == nullptr && Login() != nullptr; },
              [&] {
                  RECT r;
                  GetWindowRect(Login(), &r);
                  loginCentre = {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
                  ClickAt(Login(), kCloseButton);
              });
    RunWorkflow(script);
    EXPECT_FALSE(cloud.Calls(L"Logout(").empty());
    EXPECT_EQ(ReadBytes(data + L"\\config.txt"), "\r\n\r\n\r\n0\r\n0");
    EXPECT_EQ(loginCentre.x, 40 + kPanelW / 2);
    EXPECT_EQ(loginCentre.y, 60 + kPanelH / 2);
}

// "新建": the sub-album is created, the dialog closes, the panel lists the albums again (the new
// one remembered as the last album) and nothing is uploaded.
TEST_F(Workflow, CreatingASubAlbumReloadsTheListWithoutUploading) {
    Remember("demo", DemoDigest(), true, true);
    size_t lists = 0;
    UserScript script;
    TypeNewAlbumName(script, L" 旅行 ", &lists)
        .Then("name typed", [] { return FocusText() == L" 旅行 "; },
              [] {
                  SaveDialogPicture(SmallDialog(), "new-folder-typed");
                  ClickAt(SmallDialog(), kCreate);
              })
        .Then("dialog closed, list loaded again",
              [&] { return SmallDialog() == nullptr && ListsDelivered(cloud) > lists; },
              [] {
                  SaveDialogPicture(Panel(), "panel-new-album-selected");
                  ClickAt(Panel(), kPanelClose);
              });
    RunWorkflow(script);
    EXPECT_TRUE(Exists(data + L"\\devcloud\\『Pixvane相册』\\旅行"));
    EXPECT_EQ(ReadBytes(data + L"\\config.txt"), "demo\r\n" + DemoDigest() + "\r\n旅行\r\n1\r\n1");
    EXPECT_TRUE(cloud.Calls(L"Upload(").empty());
}

// A rejected name is shown in red under the input until the user types again; the dialog stays.
TEST_F(Workflow, ARejectedNameIsShownInRedUntilTheUserTypes) {
    Remember("demo", DemoDigest(), true, true);
    size_t lists = 0;
    UserScript script;
    TypeNewAlbumName(script, L"COM1", &lists)
        .Then("name typed", [] { return FocusText() == L"COM1"; }, [] { ClickAt(SmallDialog(), kCreate); })
        .Then("red message", [] { return HasColour(SmallDialog(), kNameError, RGB(255, 0, 0)); },
              [] {
                  SaveDialogPicture(SmallDialog(), "new-folder-rejected");
                  ClickAt(SmallDialog(), kNameBox);
              })
        .Then("focus back in the name box", [] { return FocusIn(SmallDialog(), kNameRect); },
              [] { PostText(L"x"); })
        .Then("message hidden", [] { return !HasColour(SmallDialog(), kNameError, RGB(255, 0, 0)); },
              [] { ClickAt(SmallDialog(), kNewFolderClose); })
        .Then("back in the panel", [] { return SmallDialog() == nullptr && Panel() != nullptr; },
              [] { ClickAt(Panel(), kPanelClose); });
    RunWorkflow(script);
    EXPECT_TRUE(cloud.Calls(L"CreateNewFolder(/『Pixvane相册』/COM1").empty());
    EXPECT_EQ(ListsDelivered(cloud), lists);
}

// "上传" into the root album: the picture arrives byte-identical, the result says so, and "确定"
// ends the workflow (panel included).
TEST_F(Workflow, ASuccessfulUploadArrivesAndConfirmingEndsTheWorkflow) {
    Remember("demo", DemoDigest(), true, true);
    std::string bytes(300000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
    WriteBytes(picture, bytes);
    HWND uploading = nullptr;
    bool success = false;
    UserScript script;
    script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                [&] { uploading = SmallDialog(); })
        .Then("result dialog", [&] { return SmallDialog() != nullptr && SmallDialog() != uploading; },
              [&] {
                  success = ShowsSuccess(SmallDialog());
                  SaveDialogPicture(SmallDialog(), "result-succeeded");
                  ClickAt(SmallDialog(), kResultOk);
              });
    RunWorkflow(script);
    EXPECT_TRUE(success);
    EXPECT_EQ(script.Seen().size(), 4u);  // login, panel, uploading, result
    EXPECT_EQ(ReadBytes(data + L"\\devcloud\\『Pixvane相册』\\picture.png"), bytes);
}

// A failed upload: the result without the tick; "重试" uploads again (this time the service
// accepts it) into the album selected in the panel.
TEST_F(Workflow, AFailedUploadCanBeRetried) {
    Remember("demo", DemoDigest(), true, true);
    cloud.Set(L"upload", L"2002");
    HWND uploading = nullptr;
    bool firstSuccess = true;
    UserScript script;
    script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                [&] { uploading = SmallDialog(); })
        .Then("result dialog", [&] { return SmallDialog() != nullptr && SmallDialog() != uploading; },
              [&] {
                  firstSuccess = ShowsSuccess(SmallDialog());
                  SaveDialogPicture(SmallDialog(), "result-failed");
                  cloud.Set(L"reset", L"");  // the service works again
                  ClickAt(SmallDialog(), kRetry);
              })
        .Then("result of the second upload", [] { return SmallDialog() != nullptr && ShowsSuccess(SmallDialog()); },
              [] { ClickAt(SmallDialog(), kResultOk); });
    RunWorkflow(script);
    EXPECT_FALSE(firstSuccess);
    EXPECT_EQ(cloud.Calls(L"Upload(").size(), 1u);  // the reset started the log again
    EXPECT_EQ(ReadBytes(data + L"\\devcloud\\『Pixvane相册』\\picture.png"), std::string(5000, 'p'));
}

// Cancelling the upload goes back to the panel: no result dialog, and the cancel reaches the
// service, which leaves nothing in the album (not even its hidden part file).
TEST_F(Workflow, CancellingTheUploadGoesBackToThePanel) {
    Remember("demo", DemoDigest(), true, true);
    WriteBytes(picture, std::string(512 * 1024, 'p'));
    cloud.Set(L"upload_rate", L"100000");
    const std::wstring album = data + L"\\devcloud\\『Pixvane相册』";
    std::vector<std::wstring> albumBefore;
    UserScript script;
    script.Then("upload panel with its list", [] { return Panel() && IsWindowEnabled(Panel()); },
                [&] { albumBefore = Tree(album); })
        .Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); })
        .Then("part of the picture sent: the bar shows progress", [] { return HasColour(SmallDialog(), kUploadBarStart, kBarBlue); },
              [] {
                  SaveDialogPicture(SmallDialog(), "uploading");
                  ClickAt(SmallDialog(), kCancelUpload);
              })
        .Then("back in the panel", [] { return SmallDialog() == nullptr && Panel() != nullptr && IsWindowEnabled(Panel()); },
              [] {
                  SaveDialogPicture(Panel(), "panel-ready");
                  ClickAt(Panel(), kPanelClose);
              });
    RunWorkflow(script, 1, [&] {
        // The cancel reaches the service at the controller's next tick: the request is deleted
        // while its upload runs, and the service cleans up.
        EXPECT_TRUE(PumpUntil([&] { return cloud.RequestsFinished(4) == 1; }));
        EXPECT_TRUE(PumpUntil([&] { return Tree(album) == albumBefore; })) << Tree(album).size() << " entries";
    });
    EXPECT_EQ(script.Seen().size(), 3u);  // login, panel, uploading: no result dialog
    EXPECT_EQ(cloud.Calls(L"Upload(").size(), 1u);
    EXPECT_FALSE(Exists(album + L"\\picture.png"));
}

// "新建并上传": the sub-album is created and the picture goes into it at once, into the folder as
// created (the name trimmed), not into the name as typed.
TEST_F(Workflow, CreatingASubAlbumForTheUploadUploadsIntoItAtOnce) {
    Remember("demo", DemoDigest(), true, true);
    UserScript script;
    TypeNewAlbumName(script, L" 猫 ")
        .Then("name typed", [] { return FocusText() == L" 猫 "; }, [] { ClickAt(SmallDialog(), kCreateAndUpload); })
        .Then("result of the upload", [] { return SmallDialog() != nullptr && ShowsSuccess(SmallDialog()); },
              [] { ClickAt(SmallDialog(), kResultOk); });
    RunWorkflow(script);
    EXPECT_EQ(ReadBytes(data + L"\\devcloud\\『Pixvane相册』\\猫\\picture.png"), std::string(5000, 'p'));
    EXPECT_EQ(script.Seen().size(), 5u);  // login, panel, new folder, uploading, result
    EXPECT_EQ(cloud.Calls(L"Upload(").size(), 1u);
}

// An album list that fails: the result dialog over the loading panel; "重试" loads the list again.
TEST_F(Workflow, AFailedAlbumListCanBeLoadedAgain) {
    Remember("demo", DemoDigest(), true, true);
    cloud.Set(L"list", L"2003");
    size_t lists = 0;
    UserScript script;
    script.Then("result dialog over the panel", [] { return Panel() != nullptr && SmallDialog() != nullptr; },
                [&] {
                    SaveDialogPicture(Panel(), "panel-loading");
                    SaveDialogPicture(SmallDialog(), "result-album-list-failed");
                    cloud.Set(L"reset", L"");  // the service works again
                    lists = ListsDelivered(cloud);
                    ClickAt(SmallDialog(), kRetry);
                })
        .Then("list loaded in the panel", [&] { return SmallDialog() == nullptr && ListsDelivered(cloud) > lists; },
              [] { ClickAt(Panel(), kPanelClose); });
    RunWorkflow(script);
    EXPECT_EQ(script.Seen().size(), 3u);  // login, panel, result
    EXPECT_FALSE(cloud.Calls(L"GetFilesList(").empty());
}

namespace {
// What the plug-in handed to ShellExecuteW: the test stands in for the system, so no browser starts.
struct ShellCall {
    HWND window;
    std::wstring verb, file;
    bool noParameters, noDirectory;
    int show;
};
std::vector<ShellCall> g_shellCalls;
HINSTANCE WINAPI RecordShellExecute(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                    INT show) {
    g_shellCalls.push_back({window, verb ? verb : L"", file ? file : L"", parameters == nullptr, directory == nullptr, show});
    return reinterpret_cast<HINSTANCE>(42);  // above 32: opened
}
}  // namespace

// Every link of the login and result dialogs, clicked in a real workflow: the plug-in's own call of
// ShellExecuteW is watched through its import table, which the test points at a recorder.
TEST_F(Workflow, EveryLinkOpensItsPageThroughTheSystem) {
    Remember("demo", DemoDigest(), false, true);
    ImportPatch patch(plugin.module(), "shell32.dll", "ShellExecuteW", reinterpret_cast<const void*>(&RecordShellExecute));
    ASSERT_TRUE(patch.Active());
    g_shellCalls.clear();
    HWND uploading = nullptr;
    UserScript script;
    script.Then("login dialog", [] { return Login() && FocusIn(Login(), kPasswordRect); },
                [] { ClickAt(Login(), kRegisterLink); })
        .Then("registration page", [] { return g_shellCalls.size() == 1; }, [] { ClickAt(Login(), kRecoverLink); })
        .Then("password page", [] { return g_shellCalls.size() == 2; }, [] { ClickAt(Login(), kLoginButton); })
        .Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
              [&] { uploading = SmallDialog(); })
        .Then("result dialog", [&] { return SmallDialog() && SmallDialog() != uploading && ShowsSuccess(SmallDialog()); },
              [] { ClickAt(SmallDialog(), kHomePage); })
        .Then("home page", [] { return g_shellCalls.size() == 3; }, [] { ClickAt(SmallDialog(), kHelpLink); })
        .Then("help page", [] { return g_shellCalls.size() == 4; }, [] { ClickAt(SmallDialog(), kResultOk); });
    RunWorkflow(script);
    const std::u16string pages[] = {WebPage(kRegisterPage), WebPage(kRecoverPasswordPage), WebPage(u""),
                                    HelpPage(kUploadHelpPage)};
    ASSERT_EQ(g_shellCalls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_shellCalls[i].file, sky::WStr(pages[i]));
        EXPECT_EQ(g_shellCalls[i].file.rfind(i == 3 ? L"http://" : L"https://", 0), 0u);
        EXPECT_EQ(g_shellCalls[i].verb, L"open");
        EXPECT_EQ(g_shellCalls[i].window, nullptr);
        EXPECT_TRUE(g_shellCalls[i].noParameters);
        EXPECT_TRUE(g_shellCalls[i].noDirectory);
        EXPECT_EQ(g_shellCalls[i].show, SW_SHOWNORMAL);
    }
}

// Escape closes only the login dialog; in every later dialog it does nothing. Enter acts on the
// control that has the focus when a dialog opens: nothing in the empty name box, "取消上传" in the
// uploading dialog; a failed upload's result it confirms, as its close button does (the workflow
// ends; nothing is retried). A key that must change nothing is followed by a posted marker: once
// the marker has been handled, so has the key.
TEST_F(Workflow, EscapeLeavesTheLaterDialogsOpenAndEnterPressesTheFocusedButton) {
    Remember("demo", DemoDigest(), true, true);
    WriteBytes(picture, std::string(512 * 1024, 'p'));
    HWND shown = nullptr, uploading = nullptr;
    PostedMarker marker;
    UserScript script;
    auto press = [&](HWND window, UINT vk) {
        shown = window;
        PostKey(window, vk);
        marker.Post();
    };
    // The step after a key that must leave the dialog open: fails at once when it closed.
    auto stillOpen = [&](const char* what, std::function<void()> next) {
        return [&script, &shown, what, next] {
            if (!IsWindow(shown)) return script.Fail(std::string(what) + ": the dialog closed");
            next();
        };
    };
    auto passed = [&] { return marker.Passed(); };
    script.Then("upload panel", [] { return Panel() != nullptr; }, [&] { press(Panel(), VK_ESCAPE); })
        .Then("Escape handled in the panel", passed, stillOpen("panel", [] {}))
        .Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, [] { return SmallDialog() != nullptr; }); },
              [&] { press(SmallDialog(), VK_ESCAPE); })
        .Then("Escape handled in the new folder dialog", passed,
              stillOpen("new folder, Escape", [&] { press(shown, VK_RETURN); }))
        .Then("Enter handled in the empty name", passed,
              stillOpen("new folder, Enter", [&] { ClickAt(shown, kNewFolderClose); }))
        .Then("back in the panel", [] { return SmallDialog() == nullptr && Panel() && IsWindowEnabled(Panel()); },
              [this] { cloud.Set(L"upload_rate", L"100000"); })
        .Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
              [&] { press(SmallDialog(), VK_ESCAPE); })
        .Then("Escape handled in the uploading dialog", passed,
              stillOpen("uploading", [&] { PostKey(shown, VK_RETURN); }))
        .Then("upload cancelled", [] { return SmallDialog() == nullptr && Panel() && IsWindowEnabled(Panel()); },
              [this] {
                  cloud.Set(L"upload_rate", L"0");
                  cloud.Set(L"upload", L"2002");
              })
        .Then("failing upload", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
              [&] { uploading = SmallDialog(); })
        .Then("result dialog", [&] { return SmallDialog() && SmallDialog() != uploading; },
              [&] { press(SmallDialog(), VK_ESCAPE); })
        .Then("Escape handled in the result dialog", passed,
              stillOpen("result", [&] { PostKey(shown, VK_RETURN); }))
        .Then("result confirmed: the workflow ended, as by the close button", [] { return Dialogs().empty(); });
    const std::wstring album = data + L"\\devcloud\\『Pixvane相册』";
    RunWorkflow(script, 1, [&] {
        // The cancelled upload left nothing, not even the service's hidden part file.
        EXPECT_TRUE(PumpUntil([&] { return Tree(album).empty(); })) << Tree(album).size() << " entries";
    });
    EXPECT_EQ(cloud.Calls(L"Upload(").size(), 2u);  // cancelled, failed; none retried
    EXPECT_EQ(cloud.RequestsFinished(4), 2u);
}
