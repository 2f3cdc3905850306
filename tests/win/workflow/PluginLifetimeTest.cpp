// The plug-in's exports and lifetime, through the real DLL and the development cloud beside it.
#include "service/ClientLibrary.h"
#include "service/ServiceClient.h"
#include "base/WinText.h"
#include "support/DialogPlaces.h"
#include "support/PeImage.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include <psapi.h>

using namespace skytest;

namespace {
std::set<std::string> ExportNames(HMODULE module) {
    PeImage image(module);
    std::vector<std::string> names = image.ExportNames();
    EXPECT_EQ(image.ExportedFunctions(), names.size());
    return std::set<std::string>(names.begin(), names.end());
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
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");  // the calls of this test only, however many ran before it
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded());
    EXPECT_EQ(plugin.UnInit(), 0);
    EXPECT_EQ(ControllerWindow(), nullptr);
    EXPECT_TRUE(cloud.Calls(L"Init(").empty());
    EXPECT_EQ(cloud.Calls(L"Uninit(").size(), 1u);
}

TEST(PluginLifetime, InitWithAnUncreatableFolderNeverInitialisesTheLibrary) {
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");  // the calls of this test only, however many ran before it
    std::wstring base = FreshFolder();
    ASSERT_TRUE(WriteBytes(base + L"\\file", "x"));  // a file where a folder would have to be
    Plugin plugin;
    EXPECT_EQ(plugin.Init(7, base + L"\\file\\data"), 0);
    EXPECT_TRUE(cloud.Calls(L"Init(").empty());
    EXPECT_EQ(plugin.UnInit(), 0);
}

TEST(PluginLifetime, InitPreparesSettingsAndPassesBothArgumentsOn) {
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");  // the calls of this test only, however many ran before it
    std::wstring data = FreshFolder() + L"\\nested\\数据";
    Plugin plugin;
    EXPECT_EQ(plugin.Init(16001, data), 0);
    EXPECT_TRUE(Exists(data + L"\\config.txt"));
    EXPECT_EQ(cloud.Calls(L"Init("), std::vector<std::wstring>{L"Init(16001, " + data + L")"});
    EXPECT_NE(ControllerWindow(), nullptr);
    EXPECT_EQ(plugin.UnInit(), 0);
}

TEST(PluginLifetime, HiddenWindowIgnoresStrayTimersAndIsGoneAfterUnInit) {
    DevCloud cloud;
    cloud.Set(L"clear_log", L"");  // the calls of this test only, however many ran before it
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

namespace {
// The folders every SkyrellSDK.dll module of the process was loaded from.
std::vector<std::wstring> ClientLibraryFolders() {
    std::vector<std::wstring> folders;
    HMODULE modules[512];
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &needed)) return folders;
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
        std::wstring path(32768, L'\0');
        path.resize(GetModuleFileNameW(modules[i], &path[0], static_cast<DWORD>(path.size())));
        size_t slash = path.rfind(L'\\');
        if (slash == std::wstring::npos) continue;
        std::wstring name = path.substr(slash + 1);
        std::transform(name.begin(), name.end(), name.begin(), ::towlower);
        if (name == L"skyrellsdk.dll") folders.push_back(path.substr(0, slash));
    }
    return folders;
}

// A folder whose path is longer than MAX_PATH, made one level at a time.
std::wstring LongFolder(const std::wstring& base) {
    std::wstring folder = base;
    CreateDirectoryW(folder.c_str(), nullptr);
    while (folder.size() < 300) {
        folder += L"\\a-folder-name-of-forty-characters-long-x";
        CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    }
    return folder;
}

bool CopyInto(const std::wstring& folder, const wchar_t* name) {
    return CopyFileW((BinFolder() + L"\\" + name).c_str(), (L"\\\\?\\" + folder + L"\\" + name).c_str(), FALSE) != 0;
}
}  // namespace

// The client library comes from the plug-in's own folder by its full path, at any length of that
// path, and never from the host's current folder, where anyone may have put a file of that name.
TEST(PluginLifetime, ClientLibraryOnlyFromThePluginsOwnFolderNeverFromTheCurrentOne) {
    ASSERT_TRUE(ClientLibraryFolders().empty()) << "this test needs a process without the library";
    std::wstring base = FreshFolder();
    std::wstring planted = base + L"\\current";
    CreateDirectoryW(planted.c_str(), nullptr);
    ASSERT_TRUE(CopyInto(planted, L"SkyrellSDK.dll"));
    ASSERT_TRUE(SetCurrentDirectoryW(planted.c_str()));

    struct Where {
        const char* what;
        std::wstring folder;
        bool withLibrary;
    } cases[] = {
        {"short path, library beside", base + L"\\beside", true},
        {"path over MAX_PATH, library beside", LongFolder(base + L"\\long1"), true},
        {"path over MAX_PATH, no library", LongFolder(base + L"\\long2"), false},
    };
    for (const Where& c : cases) {
        SCOPED_TRACE(c.what);
        CreateDirectoryW(c.folder.c_str(), nullptr);
        ASSERT_TRUE(CopyInto(c.folder, L"skyrell_cloud.dll"));
        if (c.withLibrary) {
            ASSERT_TRUE(CopyInto(c.folder, L"SkyrellSDK.dll"));
        }
        std::vector<std::wstring> before = ClientLibraryFolders();
        Plugin plugin(L"\\\\?\\" + c.folder + L"\\skyrell_cloud.dll");
        ASSERT_TRUE(plugin.loaded());
        EXPECT_EQ(plugin.Init(1, base + L"\\data"), 0);
        // What this Init loaded (an earlier case's library stays loaded).
        std::vector<std::wstring> loaded;
        for (const std::wstring& folder : ClientLibraryFolders()) {
            if (std::find(before.begin(), before.end(), folder) == before.end()) loaded.push_back(folder);
        }
        for (const std::wstring& folder : loaded) EXPECT_NE(folder, planted) << "the planted library was loaded";
        if (c.withLibrary) {
            ASSERT_EQ(loaded.size(), 1u);
            // The folder as the loader reports it, with or without the extended prefix.
            EXPECT_NE(loaded[0].find(c.folder.substr(2)), std::wstring::npos);
        } else {
            EXPECT_TRUE(loaded.empty());
        }
        EXPECT_EQ(plugin.UnInit(), 0);
        EXPECT_TRUE(FreeLibrary(plugin.module()));
        // Libraries stay loaded once loaded (their requests may still be finishing); the next case
        // looks at a library of its own folder.
    }
    SetCurrentDirectoryW(BinFolder().c_str());
}

// A host that loads the plug-in, uses it and unloads it again and again, from two folders in
// turn: every round is a whole workflow, and nothing of an unloaded copy is left to be called.
TEST(PluginLifetime, TwentyRoundsOfLoadUseAndUnloadFromTwoFolders) {
    // Copies of their own: the host below keeps the build's plug-in loaded.
    std::wstring folders[2] = {FreshFolder(), FreshFolder()};
    for (const std::wstring& folder : folders) {
        ASSERT_TRUE(CopyInto(folder, L"skyrell_cloud.dll"));
        ASSERT_TRUE(CopyInto(folder, L"SkyrellSDK.dll"));
    }
    WorkflowHost host;
    host.OpenHost();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::wstring& folder = folders[round % 2];
        host.Remember("demo", DemoDigest(), true, true);
        HMODULE module = nullptr;
        {
            Plugin plugin(folder + L"\\skyrell_cloud.dll");
            ASSERT_TRUE(plugin.loaded());
            module = plugin.module();
            ASSERT_EQ(plugin.Init(1, host.data), 0);
            HWND uploading = nullptr;
            UserScript script;
            script
                .Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                      [&] { uploading = SmallDialog(); })
                .Then("result dialog", [&] { return SmallDialog() != nullptr && SmallDialog() != uploading; },
                      [] { ClickAt(SmallDialog(), kResultOk); })
                .Then("every dialog closed", [] { return Dialogs().empty(); });
            script.Start();
            SetForegroundWindow(host.host);
            EXPECT_EQ(plugin.Upload(host.picture), 0);
            script.StopAndCatchUp();
            EXPECT_EQ(script.Failure(), "");
            EXPECT_TRUE(script.Finished());
            EXPECT_EQ(plugin.UnInit(), 0);
        }
        ASSERT_TRUE(FreeLibrary(module));
        EXPECT_EQ(GetModuleHandleW((folder + L"\\skyrell_cloud.dll").c_str()), nullptr);
        // Whatever the system still has for us (a timer, a posted message, a class's procedure)
        // would now call into freed code.
        PumpFor(200);
        WNDCLASSW wc;
        EXPECT_FALSE(GetClassInfoW(module, L"SkyrellGuiFoundation", &wc));
        EXPECT_EQ(FindWindowW(L"SkyrellCloudController", nullptr), nullptr);
    }
    host.CloseHost();
}
