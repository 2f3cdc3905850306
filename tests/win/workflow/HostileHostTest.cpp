// A host that does more than call Init, Upload and UnInit in order: while a dialog of the workflow
// is open (each of them, during a login, a listing, a folder's creation and an upload) the host
// calls UnInit, ends its message loop, calls Upload again, ends the Windows session, or destroys
// its own window. Whatever it does, Upload returns, nothing of the plug-in is left on screen, the
// host gets its window back, the DLL can be unloaded, and the plug-in works again afterwards.
#include "support/DialogPlaces.h"
#include "support/PluginWindows.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skytest;

namespace {

// Where the workflow is when the host acts.
enum class Place { kLogin, kLoggingIn, kPanel, kListing, kNewFolder, kCreating, kUploading, kResult };
// What the host does there.
enum class Act { kUnInit, kQuit, kUploadAgain, kSessionEnd, kOwnerDestroyed };

const char* Name(Place place) {
    switch (place) {
        case Place::kLogin: return "Login";
        case Place::kLoggingIn: return "LoggingIn";
        case Place::kPanel: return "Panel";
        case Place::kListing: return "Listing";
        case Place::kNewFolder: return "NewFolder";
        case Place::kCreating: return "Creating";
        case Place::kUploading: return "Uploading";
        case Place::kResult: return "Result";
    }
    return "";
}

const char* Name(Act act) {
    switch (act) {
        case Act::kUnInit: return "UnInit";
        case Act::kQuit: return "Quit";
        case Act::kUploadAgain: return "UploadAgain";
        case Act::kSessionEnd: return "SessionEnd";
        case Act::kOwnerDestroyed: return "OwnerDestroyed";
    }
    return "";
}

bool ClassRegistered(const wchar_t* name, HMODULE module) {
    WNDCLASSW wc;
    return GetClassInfoW(module, name, &wc) != 0;
}

struct Case {
    Place place;
    Act act;
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::string(Name(info.param.act)) + "In" + Name(info.param.place);
}

class HostileHost : public testing::TestWithParam<Case>, public WorkflowHost {
protected:
    void SetUp() override { OpenHost(); }
    void TearDown() override {
        if (IsWindow(host)) CloseHost();
    }

    // Brings the workflow to the place (the settings and faults set before Init), then runs act there.
    void ReachThenAct(Place place, UserScript& script, const std::function<void()>& act) {
        bool remembered = place != Place::kLogin && place != Place::kLoggingIn;
        if (remembered || place == Place::kLoggingIn) Remember("demo", DemoDigest(), true, true);
        if (place == Place::kLoggingIn) cloud.Set(L"hang", L"login");
        if (place == Place::kListing) cloud.Set(L"hang", L"list");
        if (place == Place::kUploading) cloud.Set(L"hang", L"upload");
        if (place == Place::kResult) cloud.Set(L"upload", L"2002");
        switch (place) {
            case Place::kLogin:
                script.Then("login dialog", [] { return Login() != nullptr; }, act);
                break;
            case Place::kLoggingIn:
                script.Then("login running", [this] { return Login() && !cloud.Calls(L"Login(").empty(); }, act);
                break;
            case Place::kPanel:
                script.Then("panel filled", [this] { return Panel() && ListsDelivered(cloud) > 0; }, act);
                break;
            case Place::kListing:
                script.Then("panel loading", [this] { return Panel() && !cloud.Calls(L"GetFilesList(").empty(); }, act);
                break;
            case Place::kNewFolder:
                script.Then("new folder dialog",
                            [] { return ClickPanelUntil(kNewAlbum, [] { return SmallDialog() != nullptr; }); }, act);
                break;
            case Place::kCreating:
                script
                    .Then("new folder dialog",
                          [] { return ClickPanelUntil(kNewAlbum, [] { return SmallDialog() != nullptr; }); },
                          [] { ClickAt(SmallDialog(), kNameBox); })
                    .Then("focus in the name box", [] { return FocusIn(SmallDialog(), kNameRect); },
                          [this] {
                              // Only now: the panel's listing creates the album root when it is
                              // missing, and must not hang on it.
                              cloud.Set(L"hang", L"create");
                              PostText(L"猫");
                              ClickAt(SmallDialog(), kCreate);
                          })
                    .Then("folder being created", [this] { return !cloud.Calls(L"CreateNewFolder(").empty(); }, act);
                break;
            case Place::kUploading:
                script.Then("upload running",
                            [this] {
                                return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }) &&
                                       !cloud.Calls(L"Upload(").empty();
                            },
                            act);
                break;
            case Place::kResult:
                script.Then("uploading dialog",
                            [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                            [this] { uploading_ = SmallDialog(); })
                    .Then("result dialog", [this] { return SmallDialog() != nullptr && SmallDialog() != uploading_; }, act);
                break;
        }
    }

    HWND uploading_ = nullptr;
};

TEST_P(HostileHost, UploadReturnsAndThePluginLeavesNothingBehind) {
    const Case c = GetParam();
    ASSERT_TRUE(plugin.loaded());

    bool acted = false, reentryReturned = false, dialogStayed = false;
    std::vector<LRESULT> queryAnswers;
    UserScript script;
    ReachThenAct(c.place, script, [&] {
        acted = true;
        switch (c.act) {
            case Act::kUnInit:
                EXPECT_EQ(plugin.UnInit(), 0);
                break;
            case Act::kQuit:
                PostQuitMessage(7);
                break;
            case Act::kUploadAgain: {
                std::vector<HWND> before = Dialogs();
                reentryReturned = plugin.Upload(picture) == 0;
                // Nothing opened, nothing closed: the running workflow is as it was.
                dialogStayed = Dialogs() == before;
                EXPECT_EQ(plugin.UnInit(), 0);  // then the host closes down
                break;
            }
            case Act::kSessionEnd: {
                std::vector<HWND> top = PluginWindows();
                for (HWND window : top) queryAnswers.push_back(SendMessageW(window, WM_QUERYENDSESSION, 0, 0));
                for (HWND window : top) {
                    if (IsWindow(window)) SendMessageW(window, WM_ENDSESSION, TRUE, 0);
                }
                break;
            }
            case Act::kOwnerDestroyed:
                DestroyWindow(host);
                break;
        }
    });

    // The settings and faults are in place: the plug-in reads the settings at Init.
    ASSERT_EQ(plugin.Init(1, data), 0);
    script.Start();
    SetForegroundWindow(host);
    EXPECT_EQ(plugin.Upload(picture), 0);
    script.StopAndCatchUp();
    ASSERT_TRUE(acted) << "stuck at: " << script.Failure();

    // Nothing of the workflow is on screen; the host has its window back.
    EXPECT_TRUE(Dialogs().empty());
    if (c.act == Act::kUnInit || c.act == Act::kUploadAgain) {
        EXPECT_TRUE(PluginWindows().empty());
    }
    if (c.act != Act::kOwnerDestroyed) {
        EXPECT_TRUE(IsWindowEnabled(host));
        EXPECT_EQ(GetActiveWindow(), host);
    }
    if (c.act == Act::kUploadAgain) {
        EXPECT_TRUE(reentryReturned);
        EXPECT_TRUE(dialogStayed);
    }
    if (c.act == Act::kSessionEnd) {
        ASSERT_FALSE(queryAnswers.empty());
        for (LRESULT answer : queryAnswers) EXPECT_NE(answer, 0) << "a window of the plug-in vetoed the session's end";
    }
    if (c.act == Act::kQuit) {
        // The host's own loop gets its quit, with its code.
        MSG msg;
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 7u);
    }

    // The plug-in works again: a later workflow opens its login dialog and ends when it is closed.
    if (c.act == Act::kUnInit || c.act == Act::kUploadAgain) {
        ASSERT_EQ(plugin.Init(2, data), 0);
    }
    if (c.act == Act::kOwnerDestroyed) OpenHost();
    cloud.Set(L"reset", L"");
    Remember("", "", false, false);
    UserScript again;
    again.Then("login dialog", [] { return Login() != nullptr; }, [] { PostKey(Login(), VK_ESCAPE); })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    EXPECT_TRUE(UploadOnce(again)) << again.Failure();
    EXPECT_EQ(plugin.UnInit(), 0);

    // After UnInit nothing of the plug-in is left, and it can be unloaded under a pumping host.
    EXPECT_TRUE(PluginWindows().empty());
    EXPECT_FALSE(ClassRegistered(L"SkyrellGuiFoundation", plugin.module()));
    EXPECT_TRUE(FreeLibrary(plugin.module()));
    PumpFor(1000);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (Act act : {Act::kUnInit, Act::kQuit, Act::kUploadAgain, Act::kSessionEnd, Act::kOwnerDestroyed}) {
        for (Place place : {Place::kLogin, Place::kLoggingIn, Place::kPanel, Place::kListing, Place::kNewFolder,
                            Place::kCreating, Place::kUploading, Place::kResult}) {
            cases.push_back({place, act});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, HostileHost, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
