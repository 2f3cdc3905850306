// The development cloud through its real entry points, read back with the plug-in's own view of
// the records.
#include "base/Md5.h"
#include "service/ClientLibrary.h"
#include "service/ServiceClient.h"
#include "support/WinTest.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace skytest;
using sky::AsyncRequest;

namespace {
// Login takes this digest rather than the password, so every login in these tests passes this
// string. The first test checks it against the program's own MD5 of the seven bytes.
const std::wstring kDemoDigest = L"62cc2d8b4bf2d8728120d052163a77df";  // MD5 of "demo123"

// Each test gets an empty data folder and a freshly loaded library. cloudRoot is the devcloud
// folder under it where the service keeps the cloud, so tests check results by reading that folder
// directly.
class DevCloudTest : public testing::Test {
protected:
    void SetUp() override {
        // The library is loaded from the folder of the test binary, with a trailing backslash. All
        // 17 entry points must resolve, or the test stops here before any data folder exists.
        lib.LoadFrom(sky::U16((BinFolder() + L"\\").c_str()));
        ASSERT_EQ(lib.ResolvedCount(), 17);
        // Because the folder starts empty, Init writes devcloud.ini and the devcloud folder anew,
        // which the first test relies on.
        data = FreshFolder();
        cloudRoot = data + L"\\devcloud";
    }
    // Some tests already call Uninit themselves; TearDown calls it once more in every case.
    void TearDown() override { lib.Uninit(); }

    void InitAndLogin() {
        ASSERT_EQ(lib.Init(1, data.c_str()), 0);
        ASSERT_EQ(Finish(StartLogin(L"demo", kDemoDigest)), 0);
    }
    // The request is returned unfinished, so a caller can either Finish it at once or watch it
    // while it runs.
    AsyncRequest* StartLogin(const std::wstring& account, const std::wstring& digest) {
        AsyncRequest* r = lib.CreateAsyncRequest(sky::kLoginRequest);
        lib.Login(account.c_str(), digest.c_str(), r);
        return r;
    }
    // Waits for the request, returns its code and deletes it.
    int Finish(AsyncRequest* r) {
        // With a wait of -1 this blocks until the request ends. QueryRequest then returns 0, and
        // it returns 2000 while the request is still running. The code is read before the deletion
        // because it lives in the request.
        EXPECT_EQ(lib.QueryRequest(r, -1), 0);
        int code = sky::ServiceClient::ResultCode(r);
        // The request is gone after this, so callers must not touch their pointer again.
        lib.DeleteAsyncRequest(r);
        return code;
    }
    int CreateFolder(const std::wstring& path) {
        AsyncRequest* r = lib.CreateAsyncRequest(sky::kCreateFolderRequest);
        lib.CreateNewFolder(path.c_str(), r);
        return Finish(r);
    }
    AsyncRequest* StartUpload(const std::wstring& local, const std::wstring& remote) {
        AsyncRequest* r = lib.CreateAsyncRequest(sky::kUploadRequest);
        // Only a start that returns 0 passes here. Failures that come later, such as 3002 for a
        // missing local file, arrive as the request's result code.
        EXPECT_EQ(lib.Upload(local.c_str(), remote.c_str(), r, L""), 0);
        return r;
    }
    uint64_t Sent(AsyncRequest* r) {
        sky::api::UploadDetails details = {};
        lib.GetUploadDetails(r, &details);
        // The count comes in two 32-bit halves. For example, bytesHigh 1 and bytesLow 5 give
        // 4294967301.
        return (uint64_t(details.bytesHigh) << 32) | details.bytesLow;
    }

    sky::ClientLibrary lib;
    std::wstring data, cloudRoot;
};
}  // namespace

TEST_F(DevCloudTest, FirstInitWritesAConfigurationWithTheDemoAccount) {
    ASSERT_EQ(lib.Init(1, data.c_str()), 0);
    std::string ini = ReadBytes(data + L"\\devcloud.ini");
    // Each account is stored as a line "name = digest".
    EXPECT_NE(ini.find("demo = 62cc2d8b4bf2d8728120d052163a77df"), std::string::npos);
    EXPECT_EQ(sky::Md5::Hex("demo123", 7), "62cc2d8b4bf2d8728120d052163a77df");
    EXPECT_TRUE(Exists(cloudRoot));
}

TEST_F(DevCloudTest, ResultCodesOfTheService) {
    // Before Init: every request fails with 1000.
    EXPECT_EQ(Finish(StartLogin(L"demo", kDemoDigest)), 1000);
    EXPECT_EQ(lib.Logout(), 1000);
    ASSERT_EQ(lib.Init(1, data.c_str()), 0);
    // Without a login: the login has expired.
    EXPECT_EQ(CreateFolder(L"/a"), 10301);
    // An unknown account gives 10203, while a known account with the wrong digest gives 10211.
    EXPECT_EQ(Finish(StartLogin(L"nobody", kDemoDigest)), 10203);
    EXPECT_EQ(Finish(StartLogin(L"demo", L"0123456789abcdef0123456789abcdef")), 10211);
    EXPECT_EQ(Finish(StartLogin(L"demo", kDemoDigest)), 0);

    AsyncRequest* list = lib.CreateAsyncRequest(sky::kFileListRequest);
    int32_t flags = 0;
    lib.GetFilesList(L"/missing", &flags, list);
    // A missing folder gives 10723 both when listing it and when creating below it; creating a
    // folder that already exists gives 10724.
    EXPECT_EQ(Finish(list), 10723);
    EXPECT_EQ(CreateFolder(L"/a"), 0);
    EXPECT_EQ(CreateFolder(L"/a"), 10724);
    EXPECT_EQ(CreateFolder(L"/b/c"), 10723);  // parent missing
    // The upload of a missing file still starts (StartUpload expects 0); the failure comes back
    // only as the request's code.
    EXPECT_EQ(Finish(StartUpload(data + L"\\no-such.png", L"/a/x.png")), 3002);
    // A request that was never started is finished as invalid.
    EXPECT_EQ(Finish(lib.CreateAsyncRequest(sky::kUploadRequest)), 2006);
    EXPECT_EQ(lib.Logout(), 0);
    // After Logout, requests fail with 10301 again, just as before any login.
    EXPECT_EQ(CreateFolder(L"/d"), 10301);
}

TEST_F(DevCloudTest, FileListRecordsHaveTheServiceLayout) {
    InitAndLogin();
    CreateFolder(L"/『Pixvane相册』");
    CreateFolder(L"/『Pixvane相册』/中文");
    CreateFolder(L"/『Pixvane相册』/b");
    // The file is written straight into the cloud folder without Upload, so the listing reflects
    // whatever is on disk.
    WriteBytes(cloudRoot + L"\\『Pixvane相册』\\file.png", "abc");
    AsyncRequest* list = lib.CreateAsyncRequest(sky::kFileListRequest);
    int32_t flags = 0;
    lib.GetFilesList(L"/『Pixvane相册』", &flags, list);
    ASSERT_EQ(lib.QueryRequest(list, -1), 0);
    EXPECT_EQ(sky::ServiceClient::ResultCode(list), 0);
    std::vector<sky::FolderEntry> entries = sky::ServiceClient::Entries(list);
    lib.DeleteAsyncRequest(list);
    ASSERT_EQ(entries.size(), 3u);
    // The order of the entries is not relied on, hence the sort by UTF-16 code unit: 'b' (0x62) <
    // 'f' (0x66) < '中' (0x4E2D).
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    EXPECT_EQ(entries[0].name, u"b");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, u"file.png");
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, u"中文");
    EXPECT_TRUE(entries[2].isFolder);

    // An empty folder lists with a null first entry.
    list = lib.CreateAsyncRequest(sky::kFileListRequest);
    lib.GetFilesList(L"/『Pixvane相册』/b", &flags, list);
    ASSERT_EQ(lib.QueryRequest(list, -1), 0);
    // Code that walks the records from first has to handle this null before following it.
    EXPECT_EQ(reinterpret_cast<const sky::AsyncRequestView*>(list)->first, nullptr);
    lib.DeleteAsyncRequest(list);
}

TEST_F(DevCloudTest, RequestsRunAsynchronouslyAndQueryWaitsOnlyAsAsked) {
    InitAndLogin();
    // cloud.Set changes how the running service behaves for the requests that follow.
    DevCloud cloud;
    cloud.Set(L"latency_ms", L"2000");  // far longer than the short wait below, even on a busy machine
    AsyncRequest* r = lib.CreateAsyncRequest(sky::kCreateFolderRequest);
    lib.CreateNewFolder(L"/slow", r);
    // A 10 ms wait ends with 2000 while the 2000 ms latency is still pending. The folder does not
    // exist yet, so CreateNewFolder only queues the work.
    EXPECT_EQ(lib.QueryRequest(r, 10), 2000);
    EXPECT_FALSE(Exists(cloudRoot + L"\\slow"));
    EXPECT_EQ(lib.QueryRequest(r, -1), 0);
    EXPECT_EQ(sky::ServiceClient::ResultCode(r), 0);
    EXPECT_TRUE(Exists(cloudRoot + L"\\slow"));
    lib.DeleteAsyncRequest(r);
}

TEST_F(DevCloudTest, PathsThatEscapeTheCloudAreRefused) {
    InitAndLogin();
    // Each path is refused with 10725: "." and ".." components, colons, a backslash, a trailing
    // dot and "?". The trace prints each path's length in UTF-16 units.
    for (const wchar_t* path : {L"/../outside", L"/a/..", L"/./x", L"/C:x", L"/a\\b", L"/x:y", L"/dots.", L"/q?"}) {
        SCOPED_TRACE(testing::Message() << sky::U16(path).size());
        EXPECT_EQ(CreateFolder(path), 10725);
    }
    WriteBytes(data + L"\\pic.png", "picture");
    EXPECT_EQ(Finish(StartUpload(data + L"\\pic.png", L"/../pic.png")), 10725);
    // Nothing landed outside the cloud. The data folder keeps only its three known entries, and
    // the cloud root stays empty.
    EXPECT_FALSE(Exists(data + L"\\pic.png.copy"));
    std::vector<std::wstring> top = ListFolder(data);
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::wstring>{L"devcloud", L"devcloud.ini", L"pic.png"}));
    EXPECT_TRUE(ListFolder(cloudRoot).empty());
    // Empty components collapse: the root album's "//" lands in the folder itself.
    EXPECT_EQ(CreateFolder(L"/album"), 0);
    // The empty component between the slashes is dropped, so the file lands at album\pic.png.
    EXPECT_EQ(Finish(StartUpload(data + L"\\pic.png", L"/album//pic.png")), 0);
    EXPECT_EQ(ReadBytes(cloudRoot + L"\\album\\pic.png"), "picture");
}

TEST_F(DevCloudTest, UploadShowsProgressAndArrivesWhole) {
    InitAndLogin();
    std::string bytes(600 * 1024, '\0');
    // The pattern depends on both i and i >> 9, so a misplaced or repeated chunk changes the bytes
    // and fails the final comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
    WriteBytes(data + L"\\big.png", bytes);
    DevCloud cloud;
    cloud.Set(L"upload_rate", L"1000000");  // about 0.6 s
    AsyncRequest* r = StartUpload(data + L"\\big.png", L"/big.png");
    uint64_t seen = 0, previous = 0;
    bool partial = false;
    // Sent is sampled every 20 ms while the request runs. It must never fall, and at least one
    // sample must lie strictly between 0 and 614400.
    while (lib.QueryRequest(r, 20) == 2000) {
        seen = Sent(r);
        EXPECT_GE(seen, previous);
        previous = seen;
        partial = partial || (seen > 0 && seen < bytes.size());
    }
    EXPECT_TRUE(partial);
    EXPECT_EQ(sky::ServiceClient::ResultCode(r), 0);
    EXPECT_EQ(Sent(r), bytes.size());
    lib.DeleteAsyncRequest(r);
    EXPECT_EQ(ReadBytes(cloudRoot + L"\\big.png"), bytes);
    // Only the finished file remains; no part file is left after a successful upload.
    EXPECT_EQ(ListFolder(cloudRoot), std::vector<std::wstring>{L"big.png"});
}

TEST_F(DevCloudTest, FailedAndCancelledUploadsLeaveNothingBehind) {
    InitAndLogin();
    WriteBytes(data + L"\\pic.png", std::string(300 * 1024, 'p'));
    DevCloud cloud;
    // The 307200-byte upload ends with 2002. Setting the fault back to 0 lets the next upload run.
    cloud.Set(L"fail_after_bytes", L"100000");
    AsyncRequest* r = StartUpload(data + L"\\pic.png", L"/failed.png");
    EXPECT_EQ(Finish(r), 2002);
    cloud.Set(L"fail_after_bytes", L"0");

    // Deleting a running request is safe and abandons the upload.
    cloud.Set(L"upload_rate", L"100000");
    r = StartUpload(data + L"\\pic.png", L"/cancelled.png");
    // The test waits until bytes have been sent, so the deletion meets an upload that is under
    // way.
    ASSERT_TRUE(PumpUntil([&] { return Sent(r) > 0; }));  // under way: its part file is there
    std::vector<std::wstring> during = ListFolder(cloudRoot);
    EXPECT_TRUE(std::any_of(during.begin(), during.end(),
                            [](const std::wstring& name) { return name.size() > 5 && name.substr(name.size() - 5) == L".part"; }));
    lib.DeleteAsyncRequest(r);
    // Listing after Uninit sees the folder as it is once the worker has ended.
    lib.Uninit();  // waits for the worker to end
    EXPECT_TRUE(ListFolder(cloudRoot).empty());
}

TEST_F(DevCloudTest, InjectedFaults) {
    InitAndLogin();
    DevCloud cloud;
    // Set returns 0 when it accepts a value, and 1001 for an unknown fault name or a non-numeric
    // value.
    EXPECT_EQ(cloud.Set(L"create", L"10011"), 0);
    EXPECT_EQ(CreateFolder(L"/x"), 10011);
    EXPECT_FALSE(Exists(cloudRoot + L"\\x"));
    EXPECT_EQ(cloud.Set(L"create", L"0"), 0);
    EXPECT_EQ(cloud.Set(L"no_such_fault", L"1"), 1001);
    EXPECT_EQ(cloud.Set(L"latency_ms", L"abc"), 1001);

    WriteBytes(data + L"\\pic.png", "p");
    cloud.Set(L"upload_start", L"3003");
    AsyncRequest* r = lib.CreateAsyncRequest(sky::kUploadRequest);
    // The upload_start fault makes Upload itself return the code, instead of reporting it through
    // the request.
    EXPECT_EQ(lib.Upload((data + L"\\pic.png").c_str(), L"/pic.png", r, L""), 3003);
    lib.DeleteAsyncRequest(r);
    cloud.Set(L"upload_start", L"0");

    // A request that never finishes, until it is deleted.
    cloud.Set(L"hang", L"list");
    r = lib.CreateAsyncRequest(sky::kFileListRequest);
    int32_t flags = 0;
    lib.GetFilesList(L"/", &flags, r);
    // The hung request still reports 2000 after 200 ms, and deleting it is what ends it.
    EXPECT_EQ(lib.QueryRequest(r, 200), 2000);
    lib.DeleteAsyncRequest(r);
    cloud.Set(L"hang", L"");

    // A reset clears every fault set so far.
    cloud.Set(L"create", L"10011");
    cloud.Set(L"reset", L"");
    EXPECT_EQ(CreateFolder(L"/y"), 0);
}

TEST_F(DevCloudTest, ConfigurationFileFaultsApplyWhenNoneWereSet) {
    // The file has CRLF lines, one non-ASCII account whose stored value is the hex MD5 of "pw",
    // and a login fault of 10304.
    std::string ini = "[accounts]\r\n用户 = " + sky::Md5::Hex("pw", 2) + "\r\n[faults]\r\nlogin = 10304\r\n";
    WriteBytes(data + L"\\devcloud.ini", ini);
    ASSERT_EQ(lib.Init(1, data.c_str()), 0);
    std::wstring digest = sky::WStr(sky::Md5::Digest(u"pw"));
    EXPECT_EQ(Finish(StartLogin(L"用户", digest)), 10304);
    // Uninit followed by Init reads the ini again, so the edited fault takes effect.
    lib.Uninit();
    // The five characters of "10304" are replaced by "0".
    ini.replace(ini.find("10304"), 5, "0");
    WriteBytes(data + L"\\devcloud.ini", ini);
    ASSERT_EQ(lib.Init(1, data.c_str()), 0);
    EXPECT_EQ(Finish(StartLogin(L"用户", digest)), 0);
    // This ini lists only one account, so "demo" is unknown here.
    EXPECT_EQ(Finish(StartLogin(L"demo", kDemoDigest)), 10203);
}

TEST_F(DevCloudTest, CallLogRecordsEveryCallWithItsArguments) {
    DevCloud cloud;
    // Clearing the log first makes Init its first entry.
    cloud.Set(L"clear_log", L"");
    InitAndLogin();
    CreateFolder(L"/相册");
    std::vector<std::wstring> log = cloud.Log();
    // At least seven calls are expected: Init, then CreateAsyncRequest, Login and
    // DeleteAsyncRequest for the login, then the same three for the folder.
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[0], L"Init(1, " + data + L")");
    EXPECT_EQ(log[1].substr(0, 24), L"CreateAsyncRequest(1) ->");
    // The log records request handles after '#'. Login's third argument must be the handle that
    // log[1] shows CreateAsyncRequest returned.
    EXPECT_EQ(cloud.Calls(L"Login("), std::vector<std::wstring>{L"Login(demo, " + kDemoDigest + L", " +
                                                                log[1].substr(log[1].find(L'#')) + L")"});
    EXPECT_EQ(cloud.Calls(L"CreateNewFolder(/相册, #").size(), 1u);
    // Each Finish deletes its request, one for the login and one for the folder.
    EXPECT_EQ(cloud.Calls(L"DeleteAsyncRequest(").size(), 2u);
}
