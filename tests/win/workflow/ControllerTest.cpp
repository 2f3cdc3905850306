// The cloud controller on a real message loop against the development cloud: what the dialogs
// get in their completion records, and what the service was asked (its call log).
#include "plugin/CloudController.h"
#include "base/Md5.h"
#include "service/ClientLibrary.h"
#include "settings/Settings.h"
#include "support/ProcessCounters.h"
#include "support/WinTest.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace skytest;
using namespace sky;

namespace {
// Root album folder in the service's namespace; remote paths start with "/" plus this name, and
// the development cloud mirrors it as a folder under the data directory's devcloud subfolder.
const std::wstring kRootFolder = L"『Pixvane相册』";

// Each completion callback appends a copy of its record, so tests read every report in arrival
// order; SetUp empties all four vectors.
std::vector<LoginRecord> g_logins;
std::vector<AlbumListResult> g_lists;
std::vector<FolderResult> g_folders;
std::vector<UploadProgress> g_uploads;
void OnLogin(LoginRecord* r) { g_logins.push_back(*r); }
void OnList(AlbumListResult* r) { g_lists.push_back(*r); }
void OnFolder(FolderResult* r) { g_folders.push_back(*r); }
void OnUpload(UploadProgress* r) { g_uploads.push_back(*r); }
// Counts completions that reach the first, superseded login; that test expects it to stay zero.
int g_otherLogins = 0;
void OnOtherLogin(LoginRecord*) { ++g_otherLogins; }

// Builds a login record as the dialog would from typed input; the other fields keep their
// defaults, so useSavedCredentials and passwordFromSettings stay at their default values.
LoginRecord Typed(const std::u16string& account, const std::u16string& password, bool remember, bool autoLogin) {
    LoginRecord r;
    r.account = account;
    r.password = password;
    r.rememberPassword = remember;
    r.autoLogin = autoLogin;
    return r;
}

class ControllerTest : public testing::Test {
protected:
    // Window creation must succeed before Startup, which returns 0 on success and takes the fresh
    // data folder where config.txt and the cloud mirror live.
    void SetUp() override {
        g_logins.clear();
        g_lists.clear();
        g_folders.clear();
        g_uploads.clear();
        // The library path gets a trailing backslash so the folder name is used as a prefix.
        lib.LoadFrom(U16((BinFolder() + L"\\").c_str()));
        data = FreshFolder();
        albums = data + L"\\devcloud\\" + kRootFolder;
        controller = new CloudController(lib, settings);
        ASSERT_TRUE(controller->CreateWindowOnce());
        ASSERT_EQ(controller->Startup(1, U16(data.c_str())), 0);
    }
    // The controller can be null here because the shutdown test deletes it itself and clears the
    // pointer.
    void TearDown() override {
        if (controller) {
            controller->Shutdown();
            delete controller;
        }
    }

    std::string SettingsFile() { return ReadBytes(data + L"\\config.txt"); }
    void LogIn() {
        ASSERT_TRUE(controller->StartLogin(Typed(u"demo", u"demo123", false, false), &OnLogin));
        ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
        ASSERT_TRUE(g_logins.back().success);
        g_logins.clear();
        // Clearing the service's call log after login means later Calls() counts see only the
        // test's own requests.
        cloud.Set(L"clear_log", L"");
    }
    void LogInAndMakeRoot() {
        LogIn();
        ASSERT_TRUE(CreateDirectoryW(albums.c_str(), nullptr));
    }
    // Writes a picture of the given size into the data folder; the multiply and shift give a
    // varying byte pattern, so a copy that drops or shifts bytes fails the byte comparison.
    std::wstring Picture(const std::wstring& name, size_t size) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
        std::wstring path = data + L"\\" + name;
        WriteBytes(path, bytes);
        return path;
    }
    bool TimerRunning(unsigned id) {
        // KillTimer fails for a timer that is not running; one that was is started again.
        if (!KillTimer(controller->window(), id)) return false;
        // Restarting the timer keeps the check from stopping a timer the controller still relies
        // on.
        SetTimer(controller->window(), id, 100, nullptr);
        return true;
    }

    ClientLibrary lib;
    Settings settings;
    // Raw pointer so the shutdown test can destroy the controller mid-test and TearDown can skip
    // it.
    CloudController* controller = nullptr;  // owned; deleted in TearDown
    DevCloud cloud;
    std::wstring data, albums;
};
}  // namespace

// ---- Login ---------------------------------------------------------------------------------

TEST_F(ControllerTest, WrongPasswordIsTriedSixTimesThenReported) {
    // Both options start on and lastAlbum is set, so the saved file shows which fields the failure
    // resets and which it keeps.
    settings.autoLogin = settings.rememberPassword = true;
    settings.lastAlbum = u"kept";
    ASSERT_TRUE(controller->StartLogin(Typed(u"demo", u"wrong", true, true), &OnLogin));
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    // Pumping past the first completion would reveal a second one; only one report must arrive
    // after the six attempts.
    PumpFor(200);
    ASSERT_EQ(g_logins.size(), 1u);
    EXPECT_FALSE(g_logins[0].success);
    EXPECT_TRUE(g_logins[0].done);
    EXPECT_EQ(g_logins[0].message, u"密码错误");
    std::wstring digest = WStr(Md5::Digest(u"wrong"));
    // The prefix ends at "#", so request numbers are ignored; every attempt must carry the account
    // and the digest of the wrong password.
    std::vector<std::wstring> calls = cloud.Calls(L"Login(demo, " + digest + L", #");
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(cloud.Calls(L"Login(").size(), 6u);
    // A failed login turns both options off in the file and keeps the rest.
    EXPECT_EQ(SettingsFile(), "\r\n\r\nkept\r\n0\r\n0");
    // Once the failure is reported, the login timer is no longer running.
    EXPECT_FALSE(TimerRunning(CloudController::kLoginTimer));
}

TEST_F(ControllerTest, ExpiredLoginHasItsOwnMessage) {
    // The "login" key makes the development cloud answer Login with this code, which the
    // controller maps to its own message.
    cloud.Set(L"login", L"10304");
    controller->StartLogin(Typed(u"demo", u"demo123", false, false), &OnLogin);
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    EXPECT_EQ(g_logins[0].message, u"登录超时，请您重新登录！");
}

TEST_F(ControllerTest, EmptyAccountOrPasswordFailsAtOnceWithoutARequest) {
    struct Case { std::u16string account, password, message; } cases[] = {
        {u"", u"secret", u"请输入用户名称"},
        {u"demo", u"", u"请输入密码"},
        {u"", u"", u"请输入用户名称"},
    };
    for (const Case& c : cases) {
        g_logins.clear();
        // StartLogin returns false and calls the callback before returning, so the record is
        // present without pumping.
        EXPECT_FALSE(controller->StartLogin(Typed(c.account, c.password, true, false), &OnLogin));
        ASSERT_EQ(g_logins.size(), 1u);
        EXPECT_FALSE(g_logins[0].success);
        EXPECT_EQ(g_logins[0].message, c.message);
        // The dialog's state stays in memory, but never the typed password itself.
        EXPECT_EQ(settings.account, c.account);
        EXPECT_TRUE(settings.rememberPassword);
        // The digest is kept only for a non-empty password; an empty one leaves an empty digest.
        EXPECT_EQ(settings.passwordDigest, c.password.empty() ? u"" : Md5::Digest(c.password));
    }
    EXPECT_TRUE(cloud.Calls(L"CreateAsyncRequest(").empty());
    // With no successful login, nothing is written: the file stays empty.
    EXPECT_EQ(SettingsFile(), "");  // nothing saved
}

TEST_F(ControllerTest, AutomaticLoginSendsTheSavedDigestAndWritesNothing) {
    // LF line endings: any save would rewrite them as CR LF.
    std::string saved = "demo\n62cc2d8b4bf2d8728120d052163a77df\nalbum\n1\n1";
    WriteBytes(data + L"\\config.txt", saved);
    ASSERT_TRUE(settings.LoadSettings());
    LoginRecord record;
    // The loaded file has both flags set, so the record marks saved credentials and fills the
    // password with a fixed text rather than the digest.
    controller->FillLoginRecord(record);
    EXPECT_TRUE(record.useSavedCredentials);
    EXPECT_TRUE(record.passwordFromSettings);
    EXPECT_EQ(record.password, u"000000");
    EXPECT_EQ(record.account, u"demo");
    ASSERT_TRUE(controller->StartLogin(record, &OnLogin));
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    EXPECT_TRUE(g_logins[0].success);
    // Exactly one Login call, with the stored digest unchanged and request #1: the fixed text is
    // never hashed.
    EXPECT_EQ(cloud.Calls(L"Login("), std::vector<std::wstring>{L"Login(demo, 62cc2d8b4bf2d8728120d052163a77df, #1)"});
    EXPECT_EQ(SettingsFile(), saved);
}

TEST_F(ControllerTest, RememberedPasswordIsSentAsStoredUntilANewOneIsTyped) {
    WriteBytes(data + L"\\config.txt", "demo\r\n62cc2d8b4bf2d8728120d052163a77df\r\n\r\n0\r\n1");
    ASSERT_TRUE(settings.LoadSettings());
    LoginRecord record;
    controller->FillLoginRecord(record);
    // Auto-login off with remember on: the record still takes its password from settings but does
    // not use saved credentials.
    EXPECT_FALSE(record.useSavedCredentials);
    EXPECT_FALSE(record.autoLogin);
    EXPECT_TRUE(record.passwordFromSettings);
    ASSERT_TRUE(controller->StartLogin(record, &OnLogin));
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    EXPECT_TRUE(g_logins[0].success);

    // The user typed a new password: the digest of the new text goes out.
    g_logins.clear();
    record.passwordFromSettings = false;
    record.password = u"typed";
    controller->StartLogin(record, &OnLogin);
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    std::vector<std::wstring> calls = cloud.Calls(L"Login(");
    // The first login succeeds, and the wrong typed password is tried six times, as in the first
    // test, giving seven calls.
    ASSERT_EQ(calls.size(), 7u);  // one success, then six attempts of the wrong password
    // A 50-character cut covers the whole 49-character call, so this is an exact match.
    EXPECT_EQ(calls[0].substr(0, 50), L"Login(demo, 62cc2d8b4bf2d8728120d052163a77df, #1)");
    // 12 characters of "Login(demo, ", 32 of digest and ", " make 46; the request number after
    // them is not compared.
    EXPECT_EQ(calls[1].substr(0, 46), L"Login(demo, " + std::wstring(WStr(Md5::Digest(u"typed"))) + L", ");
}

TEST_F(ControllerTest, SuccessfulLoginSavesAccountAndDigestOnlyWhenRemembered) {
    // The last album survives every save below except the one made by Logout.
    settings.lastAlbum = u"相册";
    controller->StartLogin(Typed(u"demo", u"demo123", false, false), &OnLogin);
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    // Without remember, a successful login still saves, but with empty account and digest and both
    // flags 0.
    EXPECT_EQ(SettingsFile(), "\r\n\r\n\xE7\x9B\xB8\xE5\x86\x8C\r\n0\r\n0");

    g_logins.clear();
    controller->StartLogin(Typed(u"demo", u"demo123", true, true), &OnLogin);
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    EXPECT_EQ(SettingsFile(), "demo\r\n62cc2d8b4bf2d8728120d052163a77df\r\n\xE7\x9B\xB8\xE5\x86\x8C\r\n1\r\n1");

    // Logout(true) empties all five fields, including the last album.
    EXPECT_TRUE(controller->Logout(true));
    EXPECT_EQ(SettingsFile(), "\r\n\r\n\r\n0\r\n0");
}

TEST_F(ControllerTest, ASecondLoginDropsTheFirstAndItsCompletion) {
    // A 300 ms delay keeps the first login in flight while the second starts.
    cloud.Set(L"latency_ms", L"300");
    controller->StartLogin(Typed(u"demo", u"demo123", false, false), &OnOtherLogin);
    controller->StartLogin(Typed(u"demo", u"demo123", false, false), &OnLogin);
    ASSERT_TRUE(PumpUntil([] { return !g_logins.empty(); }));
    // Waiting past the delay gives the first request time to complete had it not been dropped.
    PumpFor(400);
    EXPECT_EQ(g_otherLogins, 0);
    EXPECT_EQ(g_logins.size(), 1u);
    // The superseded login, request #1, is deleted exactly once.
    EXPECT_EQ(cloud.Calls(L"DeleteAsyncRequest(#1)").size(), 1u);
}

// ---- Album list ----------------------------------------------------------------------------

TEST_F(ControllerTest, EmptyCloudGetsItsRootAndListsOnlyThePlaceholder) {
    LogIn();
    // LoadAlbumList returns 0 when the request is started; the result arrives on the message loop.
    EXPECT_EQ(controller->LoadAlbumList(&OnList), 0);
    ASSERT_TRUE(PumpUntil([] { return !g_lists.empty(); }));
    EXPECT_TRUE(g_lists[0].ok);
    EXPECT_EQ(g_lists[0].names, std::vector<std::u16string>{u"(未选子相册)"});
    EXPECT_EQ(g_lists[0].selectedIndex, 0);
    // Two listings of the root: one that finds it missing and one after CreateNewFolder made it.
    EXPECT_EQ(cloud.Calls(L"GetFilesList(/" + kRootFolder + L", 0, #").size(), 2u);
    EXPECT_EQ(cloud.Calls(L"CreateNewFolder(/" + kRootFolder + L", #").size(), 1u);
    EXPECT_TRUE(Exists(albums));
    EXPECT_FALSE(TimerRunning(CloudController::kListTimer));
}

TEST_F(ControllerTest, AlbumsAreOrderedByCodeUnitsAndTheLastOneIsPreselected) {
    LogInAndMakeRoot();
    // A real folder named like the placeholder is created too; the expected list shows it only
    // once, at the front.
    for (const wchar_t* name : {L"b", L"Z", L"a", L"ab", L"中", L"(未选子相册)"}) {
        ASSERT_TRUE(CreateDirectoryW((albums + L"\\" + name).c_str(), nullptr));
    }
    WriteBytes(albums + L"\\photo.png", "x");
    // "ab" sorts third among the real albums, behind the placeholder at 0, giving index 3; an
    // unknown or empty last album selects the placeholder.
    struct Case { std::u16string lastAlbum; int32_t index; } cases[] = {{u"ab", 3}, {u"gone", 0}, {u"", 0}};
    for (const Case& c : cases) {
        g_lists.clear();
        settings.lastAlbum = c.lastAlbum;
        controller->LoadAlbumList(&OnList);
        ASSERT_TRUE(PumpUntil([] { return !g_lists.empty(); }));
        EXPECT_EQ(g_lists[0].names,
                  (std::vector<std::u16string>{u"(未选子相册)", u"Z", u"a", u"ab", u"b", u"中"}));
        EXPECT_EQ(g_lists[0].selectedIndex, c.index);
    }
}

TEST_F(ControllerTest, ListFailureGivesAnEmptyResult) {
    LogInAndMakeRoot();
    // The "list" key forces GetFilesList to fail with this code.
    cloud.Set(L"list", L"2003");
    controller->LoadAlbumList(&OnList);
    ASSERT_TRUE(PumpUntil([] { return !g_lists.empty(); }));
    EXPECT_FALSE(g_lists[0].ok);
    EXPECT_TRUE(g_lists[0].names.empty());
    // A root that cannot be created fails the list with nothing in it, too.
    cloud.Set(L"list", L"10723");
    cloud.Set(L"create", L"10011");
    g_lists.clear();
    controller->LoadAlbumList(&OnList);
    ASSERT_TRUE(PumpUntil([] { return !g_lists.empty(); }));
    EXPECT_FALSE(g_lists[0].ok);
    EXPECT_EQ(cloud.Calls(L"CreateNewFolder(").size(), 1u);
}

// ---- Create folder -------------------------------------------------------------------------

TEST_F(ControllerTest, CreatingAFolderRemembersItAsTheLastAlbum) {
    LogInAndMakeRoot();
    // Returns 1 once the request is started; the name is trimmed of surrounding spaces before it
    // is sent, stored and reported.
    EXPECT_EQ(controller->CreateAlbumFolder(u"  旅行  ", &OnFolder), 1);
    ASSERT_TRUE(PumpUntil([] { return !g_folders.empty(); }));
    EXPECT_TRUE(g_folders[0].success);
    EXPECT_EQ(g_folders[0].name, u"旅行");
    EXPECT_TRUE(g_folders[0].message.empty());
    EXPECT_TRUE(Exists(albums + L"\\旅行"));
    // The trimmed name is saved as the last album, with empty account and digest since no password
    // was remembered.
    EXPECT_EQ(SettingsFile(), "\r\n\r\n\xE6\x97\x85\xE8\xA1\x8C\r\n0\r\n0");

    // An existing folder counts as created.
    g_folders.clear();
    // Cleared so the next assertion shows that creating an existing folder also sets the last
    // album.
    settings.lastAlbum.clear();
    controller->CreateAlbumFolder(u"旅行", &OnFolder);
    ASSERT_TRUE(PumpUntil([] { return !g_folders.empty(); }));
    EXPECT_TRUE(g_folders[0].success);
    EXPECT_EQ(settings.lastAlbum, u"旅行");
    EXPECT_FALSE(TimerRunning(CloudController::kCreateTimer));
}

TEST_F(ControllerTest, RejectedNamesAndServiceFailures) {
    LogInAndMakeRoot();
    std::string before = SettingsFile();
    // A rejected name returns 0, completes before returning and sends no request.
    EXPECT_EQ(controller->CreateAlbumFolder(u"COM1", &OnFolder), 0);
    ASSERT_EQ(g_folders.size(), 1u);
    EXPECT_EQ(g_folders[0].message, u"文件夹名称无效");
    EXPECT_TRUE(cloud.Calls(L"CreateNewFolder(").empty());

    g_folders.clear();
    cloud.Set(L"create", L"12345");
    EXPECT_EQ(controller->CreateAlbumFolder(u"x", &OnFolder), 1);
    ASSERT_TRUE(PumpUntil([] { return !g_folders.empty(); }));
    EXPECT_FALSE(g_folders[0].success);
    // Unknown service codes are shown in parentheses after the message.
    EXPECT_EQ(g_folders[0].message, u"创建文件夹失败 (12345) ");
    // A failed creation leaves the saved settings untouched.
    EXPECT_EQ(SettingsFile(), before);
}

// ---- Upload --------------------------------------------------------------------------------

TEST_F(ControllerTest, UploadReportsRisingProgressAndArrivesByteIdentical) {
    LogInAndMakeRoot();
    CreateDirectoryW((albums + L"\\旅行").c_str(), nullptr);
    // 400 KiB at the rate set next takes about half a second, giving several progress reports.
    std::wstring picture = Picture(L"湖.png", 400 * 1024);
    cloud.Set(L"upload_rate", L"800000");  // about half a second: several ticks
    // StartUpload returns 0 when started; the chosen album is saved at once, before any progress.
    EXPECT_EQ(controller->StartUpload(U16(picture.c_str()), u"旅行", &OnUpload), 0);
    EXPECT_EQ(SettingsFile(), "\r\n\r\n\xE6\x97\x85\xE8\xA1\x8C\r\n0\r\n0");
    ASSERT_TRUE(PumpUntil([] { return !g_uploads.empty() && g_uploads.back().finished; }));
    // At least three reports, so at least one falls strictly between start and end.
    ASSERT_GE(g_uploads.size(), 3u);
    bool between = false;
    for (size_t i = 0; i + 1 < g_uploads.size(); ++i) {
        EXPECT_FALSE(g_uploads[i].finished);
        // Progress is on a 0..1000 scale and never goes backwards; only the last report is
        // finished.
        EXPECT_LE(g_uploads[i].progress, g_uploads[i + 1].progress);
        between = between || (g_uploads[i].progress > 0 && g_uploads[i].progress < 1000);
    }
    EXPECT_TRUE(between);
    const UploadProgress& last = g_uploads.back();
    EXPECT_TRUE(last.success);
    EXPECT_EQ(last.progress, 1000);
    EXPECT_EQ(last.scale, 1000);
    EXPECT_EQ(last.message, u"图片已经成功上传到Skyrell！");
    EXPECT_EQ(ReadBytes(albums + L"\\旅行\\湖.png"), ReadBytes(picture));
    // The remote path is root, album, then file name, separated by "/".
    EXPECT_EQ(cloud.Calls(L"Upload(" + picture + L", /" + kRootFolder + L"/旅行/湖.png, #").size(), 1u);
    EXPECT_FALSE(TimerRunning(CloudController::kUploadTimer));
}

// A picture over 4 GiB, as a sparse file: the service skips its first 4 GiB + 1 MiB (a hole in both
// files) and sends the last 2 MiB slowly. Any 32-bit step between the service's count and the bar
// shows: a truncated count gives a bar near 0, a truncated total one pinned at the end.
TEST_F(ControllerTest, APictureOverFourGiBReportsItsProgressAndArrivesWhole) {
    LogInAndMakeRoot();
    // kSize is 4 GiB + 3 MiB and kSkip 4 GiB + 1 MiB; a count cut to 32 bits would read 1 MiB,
    // under 1 per mille of kSize.
    const uint64_t kSize = (4ull << 30) + (3u << 20);
    const uint64_t kSkip = (4ull << 30) + (1u << 20);
    std::wstring picture = data + L"\\大.png";
    {
        HANDLE f = CreateFileW(picture.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        LARGE_INTEGER at;
        // Writing 16 bytes ending at kSize makes the file exactly kSize long with a known tail to
        // check in the copy.
        at.QuadPart = static_cast<LONGLONG>(kSize - 16);
        DWORD written = 0;
        EXPECT_TRUE(SetFilePointerEx(f, at, nullptr, FILE_BEGIN));
        EXPECT_TRUE(WriteFile(f, "the picture ends", 16, &written, nullptr));
        CloseHandle(f);
    }
    cloud.Set(L"skip_bytes", std::to_wstring(kSkip));
    cloud.Set(L"upload_rate", L"1048576");  // the last 2 MiB take about two seconds: many ticks
    skytest::ProcessCounters before = skytest::ProcessCounters::Quick();
    // Peak heap is sampled on every pump iteration while the upload runs.
    size_t mostHeap = before.heapBytes;
    EXPECT_EQ(controller->StartUpload(U16(picture.c_str()), u"(未选子相册)", &OnUpload), 0);
    ASSERT_TRUE(PumpUntil([&] {
        mostHeap = std::max(mostHeap, skytest::ProcessCounters::Quick().heapBytes);
        return !g_uploads.empty() && g_uploads.back().finished;
    }));
    // (4 GiB + 1 MiB .. 4 GiB + 3 MiB) of 4 GiB + 3 MiB is 999.7 .. 1000 per mille: once bytes
    // moved every report reads 999, or 1000 when the last byte is sent before the request ends.
    int reportsAt999 = 0;
    for (size_t i = 0; i + 1 < g_uploads.size(); ++i) {
        int p = g_uploads[i].progress;
        // The first report may come before any bytes moved (0); every later unfinished one must
        // read 999 or 1000.
        EXPECT_TRUE(p == 0 || p == 999 || p == 1000) << i << ": " << p;
        if (i > 0) {
            EXPECT_GE(p, g_uploads[i - 1].progress) << i;
        }
        reportsAt999 += p == 999;
    }
    // At least three reports at 999 show progress was reported while the last bytes moved, not
    // only at the end.
    EXPECT_GE(reportsAt999, 3);
    EXPECT_TRUE(g_uploads.back().success);
    EXPECT_EQ(g_uploads.back().progress, 1000);
    // The copy has the picture's length and its last bytes.
    std::wstring copy = albums + L"\\大.png";
    HANDLE f = CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{}, at{};
    EXPECT_TRUE(GetFileSizeEx(f, &size));
    EXPECT_EQ(static_cast<uint64_t>(size.QuadPart), kSize);
    at.QuadPart = static_cast<LONGLONG>(kSize - 16);
    char tail[16] = {};
    DWORD got = 0;
    EXPECT_TRUE(SetFilePointerEx(f, at, nullptr, FILE_BEGIN));
    EXPECT_TRUE(ReadFile(f, tail, 16, &got, nullptr));
    CloseHandle(f);
    EXPECT_EQ(std::string(tail, got), "the picture ends");
    // Memory stays flat while the bytes move: nothing grows with the picture.
    EXPECT_LT(mostHeap, before.heapBytes + (1u << 20)) << "heap grew by " << (mostHeap - before.heapBytes);
    // The two files take over 4 GiB of disk each unless sparse, so they are removed here rather
    // than left in the data folder.
    DeleteFileW(copy.c_str());
    DeleteFileW(picture.c_str());
}

TEST_F(ControllerTest, RootAlbumUploadsWithTwoSlashesAndTwiceInARow) {
    LogInAndMakeRoot();
    // Uploading to the placeholder album saves an empty last album, replacing "old".
    settings.lastAlbum = u"old";
    std::wstring picture = Picture(L"a.png", 1000);
    for (int round = 0; round < 2; ++round) {
        g_uploads.clear();
        // The earlier copy is removed each round so the second upload must write the file again.
        DeleteFileW((albums + L"\\a.png").c_str());
        EXPECT_EQ(controller->StartUpload(U16(picture.c_str()), u"(未选子相册)", &OnUpload), 0);
        ASSERT_TRUE(PumpUntil([] { return !g_uploads.empty() && g_uploads.back().finished; }));
        EXPECT_TRUE(g_uploads.back().success);
        EXPECT_EQ(ReadBytes(albums + L"\\a.png"), ReadBytes(picture));
    }
    // The placeholder album gives an empty segment, hence "//" before the file name, once per
    // round.
    EXPECT_EQ(cloud.Calls(L"Upload(" + picture + L", /" + kRootFolder + L"//a.png, #").size(), 2u);
    EXPECT_EQ(settings.lastAlbum, u"");
}

TEST_F(ControllerTest, MissingPictureFailsAtOnceWithoutARequest) {
    LogIn();
    // The data folder exists but is a directory, so it fails the same way as a missing file.
    for (const std::wstring& path : {data + L"\\missing.png", data}) {  // a folder is no picture either
        g_uploads.clear();
        // StartUpload returns -1 and reports a finished failure before returning, with progress
        // already at 1000.
        EXPECT_EQ(controller->StartUpload(U16(path.c_str()), u"x", &OnUpload), -1);
        ASSERT_EQ(g_uploads.size(), 1u);
        EXPECT_TRUE(g_uploads[0].finished);
        EXPECT_FALSE(g_uploads[0].success);
        EXPECT_EQ(g_uploads[0].progress, 1000);
        EXPECT_EQ(g_uploads[0].message, u"文件不存在");
    }
    EXPECT_TRUE(cloud.Calls(L"CreateAsyncRequest(").empty());
}

TEST_F(ControllerTest, FailedUploadsCarryTheReason) {
    LogInAndMakeRoot();
    std::wstring picture = Picture(L"a.png", 1000);
    struct Case { const wchar_t* key; const wchar_t* value; std::u16string message; } cases[] = {
        {L"upload", L"2002", u"图片上传到Skyrell失败！网络错误"},
        {L"upload", L"424242", u"图片上传到Skyrell失败！ (424242) "},
        {L"upload_start", L"3003", u"图片上传到Skyrell失败！"},  // refused to start: no code to show
    };
    for (const Case& c : cases) {
        // "reset" drops the previous case's forced failure so each case sets only its own.
        cloud.Set(L"reset", L"");
        cloud.Set(c.key, c.value);
        g_uploads.clear();
        controller->StartUpload(U16(picture.c_str()), u"(未选子相册)", &OnUpload);
        ASSERT_TRUE(PumpUntil([] { return !g_uploads.empty() && g_uploads.back().finished; }));
        EXPECT_FALSE(g_uploads.back().success);
        EXPECT_EQ(g_uploads.back().message, c.message);
        // No failed upload leaves a file in the root album.
        EXPECT_FALSE(Exists(albums + L"\\a.png"));
    }
}

TEST_F(ControllerTest, CancelStopsTheUploadWithoutAnotherCompletion) {
    LogInAndMakeRoot();
    std::wstring picture = Picture(L"a.png", 512 * 1024);
    cloud.Set(L"upload_rate", L"200000");
    controller->StartUpload(U16(picture.c_str()), u"(未选子相册)", &OnUpload);
    // Two reports mean the upload is under way when it is cancelled.
    ASSERT_TRUE(PumpUntil([] { return g_uploads.size() >= 2; }));
    controller->CancelUpload();
    size_t seen = g_uploads.size();
    PumpFor(500);
    // After cancelling, no further report arrives, so the last one seen stays unfinished.
    EXPECT_LE(g_uploads.size(), seen);
    EXPECT_FALSE(g_uploads.back().finished);
    EXPECT_FALSE(TimerRunning(CloudController::kUploadTimer));
    // Every request the controller created has been deleted.
    EXPECT_EQ(cloud.Calls(L"DeleteAsyncRequest(").size(), cloud.Calls(L"CreateAsyncRequest(").size());
    // The partial copy in the root album disappears, though possibly only after some pumping.
    EXPECT_TRUE(PumpUntil([&] { return ListFolder(albums).empty(); }));
}

TEST_F(ControllerTest, ShutdownStopsEveryOutstandingOperation) {
    LogInAndMakeRoot();
    std::wstring picture = Picture(L"a.png", 512 * 1024);
    // Long enough that nothing finishes on a busy machine before the shutdown.
    cloud.Set(L"latency_ms", L"60000");
    // Four operations start at once; the 60 second delay keeps all of them outstanding until
    // Shutdown.
    controller->StartLogin(Typed(u"demo", u"demo123", false, false), &OnLogin);
    controller->LoadAlbumList(&OnList);
    controller->CreateAlbumFolder(u"new", &OnFolder);
    controller->StartUpload(U16(picture.c_str()), u"(未选子相册)", &OnUpload);
    PumpFor(150);
    // Progress reports already received are dropped, so only reports after Shutdown count.
    g_uploads.clear();
    HWND hwnd = controller->window();
    controller->Shutdown();
    delete controller;
    controller = nullptr;
    // Shutdown destroys the controller's window.
    EXPECT_FALSE(IsWindow(hwnd));
    // Pumping after deletion would deliver any late completion; none may arrive.
    PumpFor(300);
    EXPECT_TRUE(g_logins.empty());
    EXPECT_TRUE(g_lists.empty());
    EXPECT_TRUE(g_folders.empty());
    EXPECT_TRUE(g_uploads.empty());
    EXPECT_EQ(cloud.Calls(L"DeleteAsyncRequest(").size(), cloud.Calls(L"CreateAsyncRequest(").size());
    // Shutdown logs out and uninitializes the library once each.
    EXPECT_EQ(cloud.Calls(L"Logout(").size(), 1u);
    EXPECT_EQ(cloud.Calls(L"Uninit(").size(), 1u);
    EXPECT_TRUE(ListFolder(albums).empty());
}
