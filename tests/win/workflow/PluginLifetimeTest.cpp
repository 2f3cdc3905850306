// The plug-in's exports and lifetime, through the real DLL and the development cloud beside it.
#include "service/ClientLibrary.h"
#include "service/ServiceClient.h"
#include "base/WinText.h"
#include "support/UserScript.h"
#include "support/WinTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <string>

using namespace skytest;

namespace {
std::set<std::string> ExportNames(HMODULE module) {
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> result;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) result.insert(reinterpret_cast<const char*>(base + names[i]));
    EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);
    return result;
}

// Calls fn(argument) and returns how far the stack pointer moved: 0 when the callee removed its
// own argument, as the standard calling convention requires.
int StackDrift(void* fn, const void* argument) {
    int drift;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "movl %1, %%eax\n\t"
        "pushl %2\n\t"
        "call *%%eax\n\t"
        "movl %%esp, %0\n\t"
        "subl %%esi, %0\n\t"
        "movl %%esi, %%esp\n\t"
        : "=&D"(drift)
        : "m"(fn), "m"(argument)
        : "esi", "eax", "ecx", "edx", "memory", "cc");
    return drift;
}

HWND ControllerWindow() { return FindWindowW(L"SkyrellCloudController", nullptr); }

// Upload blocks in the login dialog's loop: the user closes it with Escape.
void CloseTheLoginDialog(UserScript& script) {
    script.Then("a dialog", [] { return !Dialogs().empty(); }, [] { PostKey(Dialogs().front(), VK_ESCAPE); }).Start();
}
}  // namespace

TEST(PluginExports, ExactlyInitUnInitUploadWithTheStandardCallingConvention) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded());
    EXPECT_EQ(ExportNames(plugin.module()), (std::set<std::string>{"Init", "UnInit", "Upload"}));
    // Upload takes one pointer; a callee that pops it leaves the stack where it was.
    std::wstring picture = FreshFolder() + L"\\missing.png";
    UserScript script;
    CloseTheLoginDialog(script);
    EXPECT_EQ(StackDrift(reinterpret_cast<void*>(GetProcAddress(plugin.module(), "Upload")), picture.c_str()), 0);
    script.StopAndCatchUp();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(plugin.UnInit(), 0);
}

TEST(PluginLifetime, UnInitWithoutInitCreatesAndDestroysTheController) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded());
    EXPECT_EQ(plugin.UnInit(), 0);
    EXPECT_EQ(ControllerWindow(), nullptr);
    DevCloud cloud;
    EXPECT_TRUE(cloud.Calls(L"Init(").empty());
    EXPECT_EQ(cloud.Calls(L"Uninit(").size(), 1u);
}

TEST(PluginLifetime, InitWithAnUncreatableFolderNeverInitialisesTheLibrary) {
    std::wstring base = FreshFolder();
    ASSERT_TRUE(WriteBytes(base + L"\\file", "x"));  // a file where a folder would have to be
    Plugin plugin;
    EXPECT_EQ(plugin.Init(7, base + L"\\file\\data"), 0);
    DevCloud cloud;
    EXPECT_TRUE(cloud.Calls(L"Init(").empty());
    EXPECT_EQ(plugin.UnInit(), 0);
}

TEST(PluginLifetime, InitPreparesSettingsAndPassesBothArgumentsOn) {
    std::wstring data = FreshFolder() + L"\\nested\\数据";
    Plugin plugin;
    EXPECT_EQ(plugin.Init(16001, data), 0);
    EXPECT_TRUE(Exists(data + L"\\config.txt"));
    DevCloud cloud;
    EXPECT_EQ(cloud.Calls(L"Init("), std::vector<std::wstring>{L"Init(16001, " + data + L")"});
    EXPECT_NE(ControllerWindow(), nullptr);
    EXPECT_EQ(plugin.UnInit(), 0);
}

TEST(PluginLifetime, HiddenWindowIgnoresStrayTimersAndIsGoneAfterUnInit) {
    Plugin plugin;
    plugin.Init(1, FreshFolder());
    HWND hwnd = ControllerWindow();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(SendMessageW(hwnd, WM_TIMER, 77, 0), 0);
    PostMessageW(hwnd, WM_TIMER, 5, 0);
    PumpFor(50);
    EXPECT_TRUE(IsWindow(hwnd));

    plugin.UnInit();
    // The old window may not reach the destroyed controller: it is gone, and a timer sent to its
    // handle does nothing.
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SendMessageW(hwnd, WM_TIMER, 1, 0), 0);
    PostMessageW(hwnd, WM_TIMER, 2, 0);
    PumpFor(50);

    // A later Init works again with a new controller.
    std::wstring data = FreshFolder();
    plugin.Init(2, data);
    EXPECT_NE(ControllerWindow(), nullptr);
    DevCloud cloud;
    EXPECT_EQ(cloud.Calls(L"Init(").size(), 2u);
    EXPECT_EQ(SendMessageW(ControllerWindow(), WM_TIMER, 3, 0), 0);  // login timer with nothing running
    plugin.UnInit();
}

namespace {
int g_attempts = 0;
HMODULE WINAPI CountingLoad(const wchar_t* path) {
    ++g_attempts;
    return LoadLibraryW(path);
}
}  // namespace

TEST(ClientLibraryBinding, MissingLibraryLeavesEveryEntryNullAfterTwoAttempts) {
    sky::ClientLibrary library;
    library.LoadFrom(sky::U16(FreshFolder().c_str()) + u"\\", &CountingLoad);
    EXPECT_EQ(g_attempts, 2);
    EXPECT_EQ(library.module, nullptr);
    EXPECT_EQ(library.ResolvedCount(), 0);
}

namespace {
std::wstring g_loadedPath;
// LoadLibrary as Windows does it by default: a path of MAX_PATH characters or more only in the
// extended form.
HMODULE WINAPI LoadWithinMaxPath(const wchar_t* path) {
    g_loadedPath = path;
    if (wcsncmp(path, L"\\\\?\\", 4) != 0 && wcslen(path) >= MAX_PATH) return nullptr;
    return sky::ClientLibrary::LoadByFullPath(path);
}
}  // namespace

// A plug-in installed deeper than MAX_PATH still finds the library beside it.
TEST(ClientLibraryBinding, LoadsFromAFolderDeeperThanMaxPath) {
    std::wstring folder = DeepFolder(FreshFolder(), MAX_PATH);
    ASSERT_TRUE(WriteBytes(folder + L"\\SkyrellSDK.dll", ReadBytes(BinFolder() + L"\\SkyrellSDK.dll")));
    sky::ClientLibrary library;
    library.LoadFrom(sky::U16(folder.c_str()) + u"\\", &LoadWithinMaxPath);
    EXPECT_EQ(g_loadedPath, L"\\\\?\\" + folder + L"\\SkyrellSDK.dll");
    EXPECT_NE(library.module, nullptr);
    EXPECT_EQ(library.ResolvedCount(), 17);
}

TEST(ClientLibraryBinding, ResolvesAllSeventeenEntriesBesideThePlugin) {
    sky::ClientLibrary library;
    library.LoadFrom(sky::U16((BinFolder() + L"\\").c_str()));
    EXPECT_NE(library.module, nullptr);
    EXPECT_EQ(library.ResolvedCount(), 17);
}

TEST(ClientLibraryBinding, MissingEntriesFailThroughTheNormalPath) {
    sky::ClientLibrary library;
    library.LoadFrom(sky::U16((BinFolder() + L"\\").c_str()));
    library.Login = nullptr;
    library.Upload = nullptr;
    sky::ServiceClient client(library);
    ASSERT_EQ(client.Init(1, sky::U16(FreshFolder().c_str())), 0);
    for (int kind : {sky::kLoginRequest, sky::kUploadRequest}) {
        sky::AsyncRequest* request = client.CreateAsyncRequest(kind);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(client.Login(u"demo", u"x", request), 1000);
        EXPECT_EQ(client.Upload(u"C:\\a.png", u"/a.png", request), 1000);
        EXPECT_EQ(client.QueryRequest(request, 10), 0);
        EXPECT_EQ(sky::ServiceClient::ResultCode(request), 1000);
        EXPECT_EQ(client.UploadedBytes(request), 0u);
        client.DeleteAsyncRequest(request);
    }
    sky::ClientLibrary empty;
    sky::ServiceClient none(empty);
    EXPECT_EQ(none.Init(1, u"C:\\x"), 1000);
    EXPECT_EQ(none.Logout(), 1000);
    sky::AsyncRequest* request = none.CreateAsyncRequest(sky::kFileListRequest);
    EXPECT_EQ(none.GetFilesList(u"/", request), 1000);
    EXPECT_EQ(none.QueryRequest(request, -1), 0);
    EXPECT_TRUE(sky::ServiceClient::Entries(request).empty());
    none.DeleteAsyncRequest(request);
    none.Uninit();
    client.Uninit();
}

TEST(PluginLifetime, RunsWithoutTheClientLibrary) {
    // The plug-in alone in a folder: every export still returns 0 and the host keeps running.
    std::wstring folder = FreshFolder();
    ASSERT_TRUE(CopyFileW((BinFolder() + L"\\skyrell_cloud.dll").c_str(), (folder + L"\\skyrell_cloud.dll").c_str(), FALSE));
    Plugin plugin(folder + L"\\skyrell_cloud.dll");
    ASSERT_TRUE(plugin.loaded());
    EXPECT_EQ(plugin.Init(1, folder + L"\\data"), 0);
    EXPECT_TRUE(Exists(folder + L"\\data\\config.txt"));
    UserScript script;
    CloseTheLoginDialog(script);
    EXPECT_EQ(plugin.Upload(folder + L"\\picture.png"), 0);
    script.StopAndCatchUp();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(plugin.UnInit(), 0);
    EXPECT_EQ(GetModuleHandleW(L"SkyrellSDK.dll"), nullptr);
}
