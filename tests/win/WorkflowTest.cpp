// The login dialog as the user meets it at the start of every upload: through the real plug-in,
// its modal loops and the development cloud, with input posted to the windows it opens.
#include "plugin/Md5.h"
#include "support/UiTest.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "ui/core/TextConv.h"
#include "ui/core/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;

namespace {
// The login dialog's size and the client points of its controls (from its layout).
constexpr int kLoginW = 331, kLoginH = 294;
const POINT kCloseButton = {314, 15};
const POINT kAccountBox = {182, 142};
const POINT kPasswordBox = {182, 179};
const POINT kRememberBox = {93, 207};
const POINT kAutoLoginBox = {181, 207};
const POINT kLoginButton = {167, 264};
const RECT kAccountRect = {86, 130, 278, 154};
const RECT kPasswordRect = {86, 167, 278, 191};
const RECT kStatusLine = {86, 219, 286, 233};

// The upload panel's.
constexpr int kPanelW = 331, kPanelH = 260;
const POINT kPanelClose = {314, 15};
const POINT kUserQuit = {60, 70};

const POINT kNewAlbum = {274, 146};
// The new folder dialog's.
constexpr int kSmallW = 331, kSmallH = 168;
const POINT kNewFolderClose = {304, 15};
const POINT kNameBox = {164, 57};
const POINT kCreate = {179, 141};
const POINT kCreateAndUpload = {264, 141};
const RECT kNameError = {40, 77, 248, 99};
// The uploading and result dialogs' (the same size as the new folder dialog).
const POINT kUploadButton = {197, 234};
const POINT kCancelUpload = {279, 141};
const POINT kResultOk = {177, 141};
const POINT kRetry = {279, 141};
const POINT kResultClose = {314, 15};
const RECT kResultIcon = {30, 46, 62, 78};

// How many album lists the controller has handed over: a list request is deleted only after its
// completion ran, so a deleted one means the panel has its combo filled.
size_t RequestsDone(DevCloud& cloud, int kind) {
    size_t count = 0;
    for (const std::wstring& line : cloud.Calls(L"CreateAsyncRequest(" + std::to_wstring(kind) + L") -> ")) {
        std::wstring tag = line.substr(line.find(L"#"));
        if (!cloud.Calls(L"DeleteAsyncRequest(" + tag + L")").empty()) ++count;
    }
    return count;
}
size_t ListsDelivered(DevCloud& cloud) { return RequestsDone(cloud, 3); }

HWND Login() { return Dialog(kLoginW, kLoginH); }
HWND Panel() { return Dialog(kPanelW, kPanelH); }
HWND NewFolder() { return Dialog(kSmallW, kSmallH); }
void ClickAt(HWND window, POINT p) { PostClick(window, p.x, p.y); }

// Clicks the point of the panel, at most once per tick, until the dialog it opens is there. A
// button still disabled (the list loading) ignores the click; a thread timer ticks only when no
// posted input is waiting, so a click that opened the dialog has disabled the panel by the next.
bool ClickPanelUntil(POINT at, const std::function<bool()>& opened) {
    if (opened()) return true;
    if (Panel() && IsWindowEnabled(Panel())) ClickAt(Panel(), at);
    return false;
}

// Whether the native edit with the keyboard focus lies over the given box of the dialog.
bool FocusIn(HWND dialog, RECT box) {
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != dialog) return false;
    RECT r;
    GetWindowRect(focus, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r.left >= box.left - 2 && r.right <= box.right + 2 && r.top >= box.top - 2 && r.bottom <= box.bottom + 2;
}
std::wstring FocusText() {
    wchar_t text[256] = {};
    GetWindowTextW(GetFocus(), text, 256);
    return text;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

class Workflow : public testing::Test {
protected:
    void SetUp() override {
        data = FreshFolder();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SkyTestHost";
        RegisterClassW(&wc);
        // The host's own window is active when the user asks to upload, as in the photo editor.
        host = CreateWindowExW(0, L"SkyTestHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 900, 700, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(host);
        SetActiveWindow(host);
        PumpFor(50);
        picture = data + L"\\picture.png";
        WriteBytes(picture, std::string(5000, 'p'));
    }
    void TearDown() override { DestroyWindow(host); }

    void Remember(const std::string& account, const std::string& digest, bool autoLogin, bool remember) {
        WriteBytes(data + L"\\config.txt", account + "\r\n" + digest + "\r\n\r\n" + (autoLogin ? "1" : "0") + "\r\n" +
                                              (remember ? "1" : "0"));
    }
    // Runs one Upload with the script acting as the user; Upload must return after it.
    void Run(UserScript& script, int uploads = 1) {
        ASSERT_TRUE(plugin.loaded());
        ASSERT_EQ(plugin.Init(1, data), 0);
        cloud.Set(L"clear_log", L"");
        script.Start();
        for (int i = 0; i < uploads; ++i) {
            SetForegroundWindow(host);
            EXPECT_EQ(plugin.Upload(picture), 0);
        }
        script.Stop();
        EXPECT_EQ(script.Stuck(), "");
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_EQ(plugin.UnInit(), 0);
    }

    std::wstring data, picture;
    HWND host = nullptr;
    Plugin plugin;
    DevCloud cloud;
};

std::string DemoDigest() { return sky::TextConv::ToUtf8(sky::Md5::Digest(u"demo123")); }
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
        Run(script);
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
                    ClickAt(Login(), kLoginButton);
                })
        .Then("upload panel after the login", [] { return Login() == nullptr && Panel() != nullptr; },
              [] { ClickAt(Panel(), kPanelClose); });
    Run(script);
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
    Run(script);
    EXPECT_EQ(script.Seen().size(), 2u);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 1u);
}

TEST_F(Workflow, WrongPasswordIsShownInRedUntilTheUserTypes) {
    bool redAfterFailure = false;
    UserScript script;
    script.Then("login dialog, focus in the account box", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [] { PostText(L"demo"); })
        .Then("account typed", [] { return FocusText() == L"demo"; }, [] { ClickAt(Login(), kPasswordBox); })
        .Then("focus in the password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"wrong"); })
        .Then("password typed", [] { return FocusText() == L"wrong"; }, [] { PostKey(GetFocus(), VK_RETURN); })
        .Then("red message", [this] { return cloud.Calls(L"Login(").size() == 6 && HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
              [&] {
                  redAfterFailure = true;
                  ClickAt(Login(), kPasswordBox);
              })
        .Then("focus back in the password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"x"); })
        .Then("message cleared", [] { return !HasColour(Login(), kStatusLine, RGB(255, 0, 0)); },
              [] { ClickAt(Login(), kCloseButton); })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    Run(script);
    EXPECT_TRUE(redAfterFailure);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 6u);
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
    Run(script, 2);
    EXPECT_EQ(script.Seen().size(), 2u);
    RECT host;
    GetWindowRect(this->host, &host);
    EXPECT_NEAR(firstCentre.x, (host.left + host.right) / 2, 1);
    EXPECT_NEAR(firstCentre.y, (host.top + host.bottom) / 2, 1);
    EXPECT_EQ(secondCentre.x, 20 + kLoginW / 2);
    EXPECT_EQ(secondCentre.y, 30 + kLoginH / 2);
}

// Closing the dialog while the automatic login runs ends the workflow; the login's late outcome
// opens nothing and touches nothing.
TEST_F(Workflow, ALoginThatEndsAfterTheDialogClosedChangesNothing) {
    Remember("demo", DemoDigest(), true, true);
    cloud.Set(L"latency_ms", L"400");
    UserScript script;
    script.Then("login dialog logging in", [] { return Login() != nullptr; }, [] { PostKey(Login(), VK_ESCAPE); });
    Run(script);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 1u);
    PumpFor(800);
    EXPECT_TRUE(Dialogs().empty());
}

// After a login the panel shows; its close and cancel buttons end the workflow.
TEST_F(Workflow, ThePanelsCloseAndCancelButtonsEndTheWorkflow) {
    Remember("demo", DemoDigest(), true, true);
    const POINT buttons[] = {kPanelClose, {279, 234}};
    for (POINT button : buttons) {
        UserScript script;
        script.Then("upload panel", [] { return Panel() != nullptr; }, [=] { ClickAt(Panel(), button); });
        Run(script);
        EXPECT_EQ(script.Seen().size(), 2u);
    }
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
    Run(script);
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
    script.Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, [] { return NewFolder() != nullptr; }); },
              [&] {
                  lists = ListsDelivered(cloud);
                  ClickAt(NewFolder(), kNameBox);
              })
        .Then("focus in the name box", [] { return FocusIn(NewFolder(), {68, 45, 260, 69}); },
              [] { PostText(L" 旅行 "); })
        .Then("name typed", [] { return FocusText() == L" 旅行 "; }, [] { ClickAt(NewFolder(), kCreate); })
        .Then("dialog closed, list loaded again",
              [&] { return NewFolder() == nullptr && ListsDelivered(cloud) > lists; },
              [] { ClickAt(Panel(), kPanelClose); });
    Run(script);
    EXPECT_TRUE(Exists(data + L"\\devcloud\\『Pixvane相册』\\旅行"));
    EXPECT_EQ(ReadBytes(data + L"\\config.txt"), "demo\r\n" + DemoDigest() + "\r\n旅行\r\n1\r\n1");
    EXPECT_TRUE(cloud.Calls(L"Upload(").empty());
}

// A rejected name is shown in red under the input until the user types again; the dialog stays.
TEST_F(Workflow, ARejectedNameIsShownInRedUntilTheUserTypes) {
    Remember("demo", DemoDigest(), true, true);
    size_t lists = 0;
    UserScript script;
    script.Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, [] { return NewFolder() != nullptr; }); },
                [&] {
                    lists = ListsDelivered(cloud);
                    ClickAt(NewFolder(), kNameBox);
                })
        .Then("focus in the name box", [] { return FocusIn(NewFolder(), {68, 45, 260, 69}); },
              [] { PostText(L"COM1"); })
        .Then("name typed", [] { return FocusText() == L"COM1"; }, [] { ClickAt(NewFolder(), kCreate); })
        .Then("red message", [] { return HasColour(NewFolder(), kNameError, RGB(255, 0, 0)); },
              [] { ClickAt(NewFolder(), kNameBox); })
        .Then("focus back in the name box", [] { return FocusIn(NewFolder(), {68, 45, 260, 69}); },
              [] { PostText(L"x"); })
        .Then("message hidden", [] { return !HasColour(NewFolder(), kNameError, RGB(255, 0, 0)); },
              [] { ClickAt(NewFolder(), kNewFolderClose); })
        .Then("back in the panel", [] { return NewFolder() == nullptr && Panel() != nullptr; },
              [] { ClickAt(Panel(), kPanelClose); });
    Run(script);
    EXPECT_TRUE(cloud.Calls(L"CreateNewFolder(/『Pixvane相册』/COM1").empty());
    EXPECT_EQ(ListsDelivered(cloud), lists);
}

namespace {
// Whether the dialog shows the green tick of a successful upload.
bool ShowsSuccess(HWND dialog) { return HasColour(dialog, kResultIcon, RGB(80, 170, 60)); }
}  // namespace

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
    script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return NewFolder() != nullptr; }); },
                [&] { uploading = NewFolder(); })
        .Then("result dialog", [&] { return NewFolder() != nullptr && NewFolder() != uploading; },
              [&] {
                  success = ShowsSuccess(NewFolder());
                  ClickAt(NewFolder(), kResultOk);
              });
    Run(script);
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
    script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return NewFolder() != nullptr; }); },
                [&] { uploading = NewFolder(); })
        .Then("result dialog", [&] { return NewFolder() != nullptr && NewFolder() != uploading; },
              [&] {
                  firstSuccess = ShowsSuccess(NewFolder());
                  cloud.Set(L"reset", L"");  // the service works again
                  ClickAt(NewFolder(), kRetry);
              })
        .Then("result of the second upload", [] { return NewFolder() != nullptr && ShowsSuccess(NewFolder()); },
              [] { ClickAt(NewFolder(), kResultOk); });
    Run(script);
    EXPECT_FALSE(firstSuccess);
    EXPECT_EQ(cloud.Calls(L"Upload(").size(), 1u);  // the reset started the log again
    EXPECT_EQ(ReadBytes(data + L"\\devcloud\\『Pixvane相册』\\picture.png"), std::string(5000, 'p'));
}

// Cancelling the upload goes back to the panel: no result dialog, no partial file.
TEST_F(Workflow, CancellingTheUploadGoesBackToThePanel) {
    Remember("demo", DemoDigest(), true, true);
    WriteBytes(picture, std::string(512 * 1024, 'p'));
    cloud.Set(L"upload_rate", L"100000");
    UserScript script;
    script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return NewFolder() != nullptr; }); },
                [] { ClickAt(NewFolder(), kCancelUpload); })
        .Then("back in the panel", [] { return NewFolder() == nullptr && Panel() != nullptr && IsWindowEnabled(Panel()); },
              [] { ClickAt(Panel(), kPanelClose); });
    Run(script);
    EXPECT_EQ(script.Seen().size(), 3u);  // login, panel, uploading: no result dialog
    EXPECT_TRUE(PumpUntil([&] { return !Exists(data + L"\\devcloud\\『Pixvane相册』\\picture.png"); }));
}

// "新建并上传": the sub-album is created and the picture goes into it at once, into the folder as
// created (the name trimmed), not into the name as typed.
TEST_F(Workflow, CreatingASubAlbumForTheUploadUploadsIntoItAtOnce) {
    Remember("demo", DemoDigest(), true, true);
    UserScript script;
    script.Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, [] { return NewFolder() != nullptr; }); },
                [] { ClickAt(NewFolder(), kNameBox); })
        .Then("focus in the name box", [] { return FocusIn(NewFolder(), {68, 45, 260, 69}); }, [] { PostText(L" 猫 "); })
        .Then("name typed", [] { return FocusText() == L" 猫 "; }, [] { ClickAt(NewFolder(), kCreateAndUpload); })
        .Then("result of the upload", [] { return NewFolder() != nullptr && ShowsSuccess(NewFolder()); },
              [] { ClickAt(NewFolder(), kResultOk); });
    Run(script);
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
    script.Then("result dialog over the panel", [] { return Panel() != nullptr && NewFolder() != nullptr; },
                [&] {
                    cloud.Set(L"reset", L"");  // the service works again
                    lists = ListsDelivered(cloud);
                    ClickAt(NewFolder(), kRetry);
                })
        .Then("list loaded in the panel", [&] { return NewFolder() == nullptr && ListsDelivered(cloud) > lists; },
              [] { ClickAt(Panel(), kPanelClose); });
    Run(script);
    EXPECT_EQ(script.Seen().size(), 3u);  // login, panel, result
    EXPECT_FALSE(cloud.Calls(L"GetFilesList(").empty());
}
