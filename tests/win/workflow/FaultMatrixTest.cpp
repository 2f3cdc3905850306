// The service misbehaving in every way the development cloud can be told to: each result code for
// each operation, requests that never finish, slow and failing transfers, cancels at random
// moments, and a client library that is missing whole or in part. The workflow runs inside the
// test program so that every row reads the message from the dialog that shows it; every row also
// checks the settings file and the cloud folder. Rows are printed as they run (MatrixLog).
#include "service/ClientLibrary.h"
#include "support/InProcessWorkflow.h"
#include "support/DialogSetup.h"
#include "support/MatrixLog.h"
#include "support/PeImage.h"
#include "support/ResultCodeRows.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "ui/controls/ControlUI.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

using namespace skytest;

namespace {
const std::wstring kRoot = L"『Pixvane相册』";
const std::u16string kLoggingIn = u"登录中...";
const std::u16string kUploadFailed = u"图片上传到Skyrell失败！";

// Every code of both tables (the rows written out in ResultCodeRows.h, not the plug-in's own
// tables), the login-expiry codes and two that no table knows. 0 is success, not a fault, and the
// workflow tests cover it.
std::vector<int32_t> AllCodes() {
    std::vector<int32_t> codes;
    for (const ResultCodeRow& row : kResultCodeRows) {
        if (row.code != 0) codes.push_back(row.code);
    }
    for (int32_t code : kLoginExpiryCodes) codes.push_back(code);
    for (int32_t code : {12345, -7}) codes.push_back(code);
    return codes;
}

// What the user must read for a failure with code after the operation's generic text: the row's
// message, the login-expiry text, or the generic text with the code appended.
std::u16string Expected(const std::u16string& generic, int32_t code) {
    for (int32_t expiry : kLoginExpiryCodes) {
        if (code == expiry) return kLoginExpiredMessage;
    }
    for (const ResultCodeRow& row : kResultCodeRows) {
        if (row.code == code) return row.message;
    }
    std::string digits = " (" + std::to_string(code) + ") ";
    return generic + std::u16string(digits.begin(), digits.end());
}

std::wstring W(int32_t value) { return std::to_wstring(value); }

std::string Bytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

std::u16string LoginStatus() { return TextOf(DialogOf(Login()), u"logining_text"); }
// The login dialog is waiting for the user again after an attempt.
bool LoginSettled() {
    sky::SkinnedDialog* login = DialogOf(Login());
    return login && EnabledControl(login, u"login") && LoginStatus() != kLoggingIn && !LoginStatus().empty();
}
bool PanelReady() {
    auto* panel = DialogOf(Panel());
    return panel && IsWindowEnabled(Panel()) && EnabledControl(panel, u"upload");
}
bool UploadingOpen() { return SmallDialogOpen() && ResultKind() < 0; }
// Names the new sub-album "春" in the new folder dialog and clicks "新建".
void TypeAndCreate() {
    HWND window = Dialog(kSmallW, kSmallH);
    DialogOf(window)->Manager().ControlByName(u"input_name")->SetText(u"春");
    ClickAt(window, kCreate);
}

class FaultMatrix : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseShippedSkin());
        Prepare();
    }
    // A fresh data folder: the demo account remembered with automatic login and the album 旅行,
    // which the cloud holds; no fault set.
    void Prepare() {
        cloud.Set(L"reset", L"");
        data = FreshFolder();
        cloudFolder = data + L"\\devcloud";
        albums = cloudFolder + L"\\" + kRoot;
        picture = data + L"\\picture.png";
        pictureBytes = Bytes(300000);
        WriteBytes(picture, pictureBytes);
        remembered = RememberedDemo("旅行", true, true);
        WriteBytes(Config(), remembered);
        CreateDirectoryW(cloudFolder.c_str(), nullptr);
        CreateDirectoryW(albums.c_str(), nullptr);
        CreateDirectoryW((albums + L"\\旅行").c_str(), nullptr);
        cloudBefore = Tree(cloudFolder);
    }
    void TearDown() override {
        cloud.Set(L"reset", L"");
        sky::ProgramModule::Set(nullptr);
    }
    std::wstring Config() const { return data + L"\\config.txt"; }
    // "" when the settings file holds what it should, else what it holds.
    std::string SettingsNote(const std::string& expected) {
        std::string now = ReadBytes(Config());
        return now == expected ? "" : "; settings now \"" + now + "\"";
    }
    // "" when the cloud folder holds exactly what it held before, plus extra.
    std::string CloudNote(std::vector<std::wstring> extra = {}) {
        std::vector<std::wstring> expected = cloudBefore;
        expected.insert(expected.end(), extra.begin(), extra.end());
        std::sort(expected.begin(), expected.end());
        std::vector<std::wstring> now = Tree(cloudFolder);
        if (now == expected) return "";
        std::string note = "; cloud holds";
        for (const std::wstring& path : now) note += " " + Utf8(path);
        return note;
    }

    DevCloud cloud;
    std::wstring data, cloudFolder, albums, picture;
    std::string pictureBytes, remembered;
    std::vector<std::wstring> cloudBefore;
};

// One fault set through DevCloudSet.
struct Fault {
    const wchar_t* key;
    int32_t value;
    std::u16string expected;  // what the dialog must show
};

std::vector<Fault> CodeFaults(const wchar_t* key, const std::u16string& generic) {
    std::vector<Fault> faults;
    for (int32_t code : AllCodes()) faults.push_back({key, code, Expected(generic, code)});
    return faults;
}
std::string CaseName(const Fault& f) { return Utf8(std::wstring(f.key)) + " = " + std::to_string(f.value); }
}  // namespace

// Each code as the outcome of every login attempt: the login dialog shows its message, the saved
// options are switched off and nothing else in the settings changes.
TEST_F(FaultMatrix, LoginResultCodes) {
    MatrixLog log("login result code");
    std::vector<Fault> faults = CodeFaults(L"login", u"登录失败");
    const std::string settingsAfter = RememberedDemo("旅行", false, false);
    cloud.Set(L"login", W(faults[0].value).c_str());
    log.Begin(CaseName(faults[0]));
    UserScript script;
    for (size_t i = 0; i < faults.size(); ++i) {
        // Six attempts per failed login.
        script.Then(CaseName(faults[i]), [i] { return LoginSettled() && RequestsDone(1) >= 6 * (i + 1); },
                    [&, i] {
                        log.End(Utf8(faults[i].expected), Utf8(LoginStatus()) + SettingsNote(settingsAfter));
                        if (i + 1 == faults.size()) return ClickAt(Login(), kCloseButton);
                        cloud.Set(L"login", W(faults[i + 1].value).c_str());
                        log.Begin(CaseName(faults[i + 1]));
                        ClickAt(Login(), kLoginButton);
                    });
    }
    script.Then("login dialog closed", [] { return Dialogs().empty(); });
    EXPECT_TRUE(RunWorkflow(data, picture, script)) << script.Failure();
    EXPECT_EQ(CloudNote(), "");
}

// Each code as the outcome of the album listing: the result dialog's list-failure form over the
// panel, whose "重试" lists again; the settings file is not touched.
TEST_F(FaultMatrix, AlbumListResultCodes) {
    MatrixLog log("album list result code");
    std::vector<Fault> faults = CodeFaults(L"list", u"");
    for (Fault& f : faults) f.expected = u"加载分类列表失败！";
    cloud.Set(L"list", W(faults[0].value).c_str());
    log.Begin(CaseName(faults[0]));
    UserScript script;
    for (size_t i = 0; i < faults.size(); ++i) {
        script.Then(CaseName(faults[i]), [i] { return ResultKind() == 2 && RequestsDone(3) >= i + 1; },
                    [&, i] {
                        std::u16string shown = TextOf(ResultDialogShown(), u"imageupload_text");
                        log.End(Utf8(faults[i].expected), Utf8(shown) + SettingsNote(remembered) + CloudNote());
                        HWND result = ResultDialogShown()->GetHWND();
                        if (i + 1 == faults.size()) return ClickAt(result, kResultClose);
                        cloud.Set(L"list", W(faults[i + 1].value).c_str());
                        log.Begin(CaseName(faults[i + 1]));
                        ClickAt(result, kRetry);
                    });
    }
    script.Then("panel closed with the result", [] { return Dialogs().empty(); });
    EXPECT_TRUE(RunWorkflow(data, picture, script)) << script.Failure();
}

// Each code as the outcome of creating a sub-album: the new folder dialog shows the message under
// the name and stays; no folder appears. 10724 (the name exists) counts as created: the dialog
// closes and the name is remembered.
TEST_F(FaultMatrix, CreateFolderResultCodes) {
    MatrixLog log("create folder result code");
    std::vector<Fault> faults;
    for (const Fault& f : CodeFaults(L"create", u"创建文件夹失败")) {
        if (f.value != 10724) faults.push_back(f);
    }
    UserScript script;
    script.Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, &SmallDialogOpen); },
                [&] {
                    cloud.Set(L"create", W(faults[0].value).c_str());
                    log.Begin(CaseName(faults[0]));
                    TypeAndCreate();
                });
    for (size_t i = 0; i < faults.size(); ++i) {
        script.Then(CaseName(faults[i]),
                    [i] {
                        auto* dialog = DialogOf(Dialog(kSmallW, kSmallH));
                        return dialog && EnabledControl(dialog, u"new_btn") && RequestsDone(9) >= i + 1;
                    },
                    [&, i] {
                        auto* dialog = DialogOf(Dialog(kSmallW, kSmallH));
                        std::u16string shown = Shows(dialog, u"classname_error") ? TextOf(dialog, u"classname_error") : u"(none)";
                        log.End(Utf8(faults[i].expected), Utf8(shown) + SettingsNote(remembered) + CloudNote());
                        const Fault& next = i + 1 < faults.size() ? faults[i + 1] : Fault{L"create", 10724, u""};
                        cloud.Set(L"create", W(next.value).c_str());
                        log.Begin(CaseName(next));
                        TypeAndCreate();
                    });
    }
    script.Then("create = 10724: dialog closed", [] { return !SmallDialogOpen() && PanelReady(); },
                [&] {
                    log.End("closed; 春 remembered", "closed" + std::string(ReadBytes(Config()) == RememberedDemo("春", true, true)
                                                                      ? "; 春 remembered"
                                                                      : SettingsNote(RememberedDemo("春", true, true))));
                    ClickAt(Panel(), kPanelClose);
                })
        .Then("panel closed", [] { return Dialogs().empty(); });
    EXPECT_TRUE(RunWorkflow(data, picture, script)) << script.Failure();
}

namespace {
// Runs the upload once per fault, each through "重试" of the previous result: the result dialog's
// failure form must show the row's text; the cloud holds no part of the picture.
void UploadRows(MatrixLog& log, const std::vector<Fault>& faults,
                const std::function<std::string()>& notes, UserScript& script, DevCloud& cloud) {
    script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, &SmallDialogOpen); });
    for (size_t i = 0; i < faults.size(); ++i) {
        script.Then(CaseName(faults[i]), [i] { return ResultKind() >= 0 && RequestsDone(4) >= i + 1; },
                    [&, i, notes] {
                        sky::SkinnedDialog* result = ResultDialogShown();
                        std::u16string shown = ResultKind() == 1 ? TextOf(result, u"unfinished_text") : u"(no failure shown)";
                        log.End(Utf8(faults[i].expected), Utf8(shown) + notes());
                        if (i + 1 == faults.size()) return ClickAt(result->GetHWND(), kResultClose);
                        cloud.Set(faults[i].key, L"0");
                        cloud.Set(faults[i + 1].key, W(faults[i + 1].value).c_str());
                        log.Begin(CaseName(faults[i + 1]));
                        ClickAt(result->GetHWND(), kRetry);
                    });
    }
    script.Then("panel closed with the result", [] { return Dialogs().empty(); });
}
}  // namespace

// Each code as the outcome of the upload request, and a few as the refusal of the Upload call:
// the failure form of the result dialog with the reason (none when the call refused); nothing of
// the picture in the cloud; the settings as they were.
TEST_F(FaultMatrix, UploadResultCodes) {
    MatrixLog log("upload result code");
    std::vector<Fault> faults;
    for (const Fault& f : CodeFaults(L"upload", u"")) faults.push_back({f.key, f.value, kUploadFailed + f.expected});
    for (int32_t code : {1001, 2007, 3002, 12345}) faults.push_back({L"upload_start", code, kUploadFailed});
    cloud.Set(faults[0].key, W(faults[0].value).c_str());
    log.Begin(CaseName(faults[0]));
    UserScript script;
    UploadRows(log, faults, [this] { return SettingsNote(remembered) + CloudNote(); }, script, cloud);
    EXPECT_TRUE(RunWorkflow(data, picture, script)) << script.Failure();
}

// The upload breaks off after N bytes: the failure with "网络错误" and no partial file, at chunk
// edges (64 KiB) and one byte short of the end.
TEST_F(FaultMatrix, UploadFailsAfterNBytes) {
    MatrixLog log("upload fails after N bytes");
    std::vector<Fault> faults;
    for (int32_t n : {1, 65535, 65536, 65537, 131072, 299999}) faults.push_back({L"fail_after_bytes", n, kUploadFailed + u"网络错误"});
    cloud.Set(faults[0].key, W(faults[0].value).c_str());
    log.Begin(CaseName(faults[0]));
    UserScript script;
    UploadRows(log, faults, [this] { return SettingsNote(remembered) + CloudNote(); }, script, cloud);
    EXPECT_TRUE(RunWorkflow(data, picture, script)) << script.Failure();
}

// A request that never finishes, for each operation: a second later the request is still open and
// the dialog waiting for it is enabled, its loop still running (the step itself runs from a timer
// inside that loop), and a click on its close (or cancel) button ends the workflow.
TEST_F(FaultMatrix, RequestsThatNeverFinish) {
    MatrixLog log("request never finishes");
    struct Case {
        const wchar_t* operation;
        int kind;                                // the request's kind in the cloud's call log
        std::function<void(UserScript&)> reach;  // steps up to the request that hangs
        POINT close;                             // what the user clicks in the waiting dialog
        HWND (*waiting)();
    };
    auto small = [] { return Dialog(kSmallW, kSmallH); };
    Case cases[] = {
        {L"login", 1, [](UserScript&) {}, kCloseButton, &Login},
        {L"list", 3, [](UserScript&) {}, kPanelClose, &Panel},
        {L"create", 9,
         [](UserScript& s) {
             s.Then("new folder dialog", [] { return ClickPanelUntil(kNewAlbum, &SmallDialogOpen); },
&TypeAndCreate);
         },
         kNewFolderClose, small},
        {L"upload", 4, [](UserScript& s) { s.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, &UploadingOpen); }); },
         kCancelUpload, small},
    };
    for (Case& c : cases) {
        Prepare();
        cloud.Set(L"hang", c.operation);
        log.Begin(Utf8(std::wstring(L"hang = ") + c.operation));
        DWORD since = 0;
        bool answered = false;
        UserScript script;
        c.reach(script);
        script.Then("waiting", [&] { return c.waiting() != nullptr; }, [&] { since = GetTickCount(); })
            .Then("a second later", [&] { return GetTickCount() - since > 1000; },
                  [&] {
                      // The request was made and has not finished: the dialog is waiting for it.
                      std::wstring made = L"CreateAsyncRequest(" + std::to_wstring(c.kind) + L")";
                      answered = !cloud.Calls(made).empty() && cloud.RequestsFinished(c.kind) == 0 &&
                                 IsWindowEnabled(c.waiting());
                      ClickAt(c.waiting(), c.close);
                  })
            .Then("closed", [&] { return c.waiting() == nullptr || (c.waiting() == Panel() && PanelReady() && !SmallDialogOpen()); },
                  [] {
                      if (Panel()) ClickAt(Panel(), kPanelClose);
                  })
            .Then("every dialog closed", [] { return Dialogs().empty(); });
        bool ended = RunWorkflow(data, picture, script);
        log.End("answers; closes; workflow ends" + SettingsNote(remembered) + CloudNote(),
                std::string(answered ? "answers" : "does not answer") + "; " + (script.Failure().empty() ? "closes" : script.Failure()) +
                    "; " + (ended ? "workflow ends" : "workflow left open") + SettingsNote(remembered) + CloudNote());
        cloud.Set(L"reset", L"");
    }
}

// Slow answers: the same latency on every request, and spikes where the listing and the upload
// take far longer than the login. The picture arrives whole each time.
TEST_F(FaultMatrix, LatencySpikes) {
    MatrixLog log("latency");
    struct Case {
        const char* name;
        int login, list, upload;  // latency in ms set before each stage
    } cases[] = {{"300 ms on every request", 300, 300, 300}, {"spikes: 0 / 900 / 1200 ms", 0, 900, 1200}, {"spikes: 800 / 0 / 0 ms", 800, 0, 0}};
    for (const Case& c : cases) {
        Prepare();
        log.Begin(c.name);
        cloud.Set(L"latency_ms", W(c.login).c_str());
        UserScript script;
        bool loggedIn = false;
        script.Then("panel", [&] { return Panel() != nullptr; },
                    [&] {
                        loggedIn = true;
                        cloud.Set(L"latency_ms", W(c.list).c_str());
                    })
            .Then("list loaded", [] { return PanelReady(); }, [&] { cloud.Set(L"latency_ms", W(c.upload).c_str()); })
            .Then("result", [] { return ClickPanelUntil(kUploadButton, [] { return ResultKind() >= 0; }); },
                  [] { ClickAt(ResultDialogShown()->GetHWND(), kResultClose); })
            .Then("every dialog closed", [] { return Dialogs().empty(); });
        bool ended = RunWorkflow(data, picture, script);
        std::string arrived = ReadBytes(albums + L"\\旅行\\picture.png") == pictureBytes ? "picture arrived whole" : "picture missing or damaged";
        log.End("signed in; picture arrived whole; workflow ends",
                std::string(loggedIn ? "signed in" : "not signed in") + "; " + arrived + "; " + (ended ? "workflow ends" : script.Failure()));
        cloud.Set(L"reset", L"");
    }
}

// Cancel at moments drawn from a fixed seed while a rate-limited upload runs: the panel again and
// no part of the picture in the cloud (or, should the upload win the race, the whole picture and
// the success form).
TEST_F(FaultMatrix, CancelAtRandomMoments) {
    MatrixLog log("cancel at a random moment (seed 20261212)");
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> delay(0, 900);
    const std::string big = Bytes(1 << 20);
    for (int round = 0; round < 8; ++round) {
        Prepare();
        WriteBytes(picture, big);
        int wait = delay(random);
        log.Begin("cancel " + std::to_string(wait) + " ms after the uploading dialog opened");
        cloud.Set(L"upload_rate", L"800000");  // about 1.3 s for the picture
        DWORD opened = 0;
        std::string outcome = "nothing";
        UserScript script;
        script.Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, &UploadingOpen); }, [&] { opened = GetTickCount(); })
            .Then("cancel", [&] { return GetTickCount() - opened >= static_cast<DWORD>(wait) || ResultKind() >= 0; },
                  [&] {
                      if (UploadingOpen()) ClickAt(Dialog(kSmallW, kSmallH), kCancelUpload);
                  })
            .Then("settled",
                  [&] {
                      if (ResultKind() >= 0) return true;
                      // Back in the panel once the cloud dropped the partial file.
                      return PanelReady() && !SmallDialogOpen() &&
                             (Tree(cloudFolder) == cloudBefore || GetTickCount() - opened > 8000);
                  },
                  [&] {
                      if (ResultKind() >= 0) {
                          outcome = ResultKind() == 0 && ReadBytes(albums + L"\\旅行\\picture.png") == big ? "whole" : "result without the whole picture";
                          ClickAt(ResultDialogShown()->GetHWND(), kResultClose);
                      } else {
                          outcome = Tree(cloudFolder) == cloudBefore ? "nothing" : "partial";
                          ClickAt(Panel(), kPanelClose);
                      }
                  })
            .Then("every dialog closed", [] { return Dialogs().empty(); });
        bool ended = RunWorkflow(data, picture, script);
        std::string observed = outcome == "whole" ? "finished first: the whole picture" : outcome == "nothing" ? "back in the panel, nothing in the cloud" : outcome;
        std::string expected = outcome == "whole" ? observed : "back in the panel, nothing in the cloud";
        log.End(expected + "; workflow ends", observed + "; " + (ended ? "workflow ends" : script.Failure()));
        cloud.Set(L"reset", L"");
    }
}

namespace {
const char* const kEntryNames[17] = {"Init",         "Uninit",        "Login",           "Logout",         "GetAccountInfo",
                                     "GetFilesList", "CreateAsyncRequest", "QueryRequest", "DeleteAsyncRequest", "Delete",
                                     "CreateNewFolder", "Move",       "Copy",            "Upload",         "GetUploadDetails",
                                     "Rename",       "GetLoginInfo"};

// The library with one export renamed: its last letter becomes "_", which keeps the name table
// sorted (GetProcAddress searches it by halves), so only that one name stops resolving.
std::string WithoutExport(std::string pe, const char* name) {
    size_t at = PeImage(pe).ExportNameOffset(name);
    if (at != std::string::npos) pe[at + std::strlen(name) - 1] = '_';
    return pe;
}

// Drives the workflow as far as it goes: uploads when the panel allows it, writes the first
// failure (or the success) that a dialog shows into outcome, then closes that dialog.
void DriveToOutcome(UserScript& script, const std::wstring& uploaded, const std::string& picture, std::string& outcome) {
    outcome = "(none)";
    script
        .Then("an outcome",
              [] {
                  if (ResultKind() >= 0 || LoginSettled()) return true;
                  ClickPanelUntil(kUploadButton, &SmallDialogOpen);
                  return false;
              },
              [uploaded, &picture, &outcome] {
                  int kind = ResultKind();
                  if (kind < 0) {
                      outcome = "login: " + Utf8(LoginStatus());
                      return ClickAt(Login(), kCloseButton);
                  }
                  if (kind == 0) outcome = ReadBytes(uploaded) == picture ? "upload succeeded" : "success shown, picture missing";
                  if (kind == 1) outcome = "upload failed: " + Utf8(TextOf(ResultDialogShown(), u"unfinished_text"));
                  if (kind == 2) outcome = "album list failed";
                  ClickAt(ResultDialogShown()->GetHWND(), kResultClose);
              })
        .Then("every dialog closed", [] { return Dialogs().empty(); });
}
}  // namespace

// The client library missing, or present with one of its 17 entry points missing in turn (a copy
// with that export renamed, loaded as the plug-in's library): never a crash; the operation that
// needs the entry fails with "尚未初始化" (or, for the upload, the plain failure), the others work.
TEST_F(FaultMatrix, ClientLibraryMissingWholeOrInPart) {
    MatrixLog log("client library");
    sky::ClientLibrary& library = sky::ClientLibrary::Get();
    const sky::ClientLibrary shipped = library;
    const std::string sdk = ReadBytes(BinFolder() + L"\\SkyrellSDK.dll");
    struct Case {
        const char* missing;  // null: the whole library
        const char* expected;
    } cases[] = {
        {nullptr, "login: 尚未初始化"},
        {"Init", "login: 尚未初始化"},
        {"Uninit", "upload succeeded"},
        {"Login", "login: 尚未初始化"},
        {"Logout", "upload succeeded"},
        {"GetAccountInfo", "upload succeeded"},
        {"GetFilesList", "album list failed"},
        {"CreateAsyncRequest", "login: 尚未初始化"},
        {"QueryRequest", "login: 尚未初始化"},
        {"DeleteAsyncRequest", "login: 尚未初始化"},
        {"Delete", "upload succeeded"},
        {"CreateNewFolder", "album list failed"},  // the empty cloud's root cannot be created
        {"Move", "upload succeeded"},
        {"Copy", "upload succeeded"},
        {"Upload", "upload failed: 图片上传到Skyrell失败！"},
        {"GetUploadDetails", "upload succeeded"},
        {"Rename", "upload succeeded"},
        {"GetLoginInfo", "upload succeeded"},
    };
    for (const Case& c : cases) {
        Prepare();
        std::string name = c.missing ? std::string(c.missing) + " missing" : "SkyrellSDK.dll missing";
        log.Begin(name);
        std::wstring folder = FreshFolder();
        if (c.missing) {
            ASSERT_TRUE(WriteBytes(folder + L"\\SkyrellSDK.dll", WithoutExport(sdk, c.missing)));
        }
        // An empty cloud: the listing must create the root folder.
        RemoveDirectoryW((albums + L"\\旅行").c_str());
        RemoveDirectoryW(albums.c_str());
        library = sky::ClientLibrary();
        library.LoadFrom(sky::U16(folder.c_str()) + u"\\");
        std::string binding = std::to_string(library.ResolvedCount()) + " entries";
        if (c.missing && library.module && !GetProcAddress(library.module, c.missing)) binding += ", not " + std::string(c.missing);
        UserScript script;
        std::string outcome;
        DriveToOutcome(script, albums + L"\\picture.png", pictureBytes, outcome);
        bool ended = RunWorkflow(data, picture, script);
        log.End((c.missing ? "16 entries, not " + std::string(c.missing) : std::string("0 entries")) + "; " + c.expected + "; workflow ends",
                binding + "; " + outcome + "; " + (ended ? "workflow ends" : script.Failure()));
        library = shipped;
    }
}
