// pixhost: a small photo-editor-like host of the plug-in. It loads the plug-in as the photo editor
// does, calls Init with its data folder at start and UnInit at exit, shows the picture it was given
// and hands it to Upload from its button or menu item "上传到Skyrell...".
//   pixhost [--plugin DLL] [--data FOLDER] [--host-value N] PICTURE     for a person
//   pixhost --walkthrough PICTURE --out FOLDER [--plugin DLL]          an unattended user
//   pixhost --load-check [--plugin DLL]                               loads, Init, UnInit, reports
#include "host/ConsoleText.h"
#include "host/HostPicture.h"
#include "host/HostWindow.h"
#include "host/PluginLibrary.h"
#include "host/Walkthrough.h"
#include "base/FileAccess.h"
#include "base/WinText.h"

#include <string>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

using namespace pixhost;

namespace {
constexpr int kHostValue = 16001;
constexpr RECT kHostPlace = {40, 30, 920, 670};

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, n);
    return full.substr(0, full.rfind(L'\\'));
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::wstring(full, n) : path;
}

bool Exists(const std::wstring& path) { return sky::FileAccess::Query(sky::U16(path.c_str())).exists; }

int Usage() {
    ConsoleText::Line(L"usage: pixhost [--plugin DLL] [--data FOLDER] [--host-value N] PICTURE\n"
                      L"       pixhost --walkthrough PICTURE --out FOLDER [--plugin DLL] [--a11y-transcript FILE]\n"
                      L"       pixhost --load-check [--plugin DLL]");
    return 2;
}

bool RemoveFolder(const std::wstring& folder) {
    std::wstring from = folder + L'\0';  // the list of paths ends with two zeros
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    return SHFileOperationW(&op) == 0 && !Exists(folder);
}

// The walk-through starts from nothing remembered and an empty development cloud. A folder left by
// an earlier walk-through is removed; any other folder of that name is left alone.
bool FreshDataFolder(const std::wstring& data) {
    if (Exists(data)) {
        if (!Exists(data + L"\\devcloud.ini") && !Exists(data + L"\\config.txt")) {
            ConsoleText::Line(L"pixhost: " + data + L" exists and is not a walk-through's data folder");
            return false;
        }
        if (!RemoveFolder(data)) {
            ConsoleText::Line(L"pixhost: cannot remove the earlier walk-through's " + data);
            return false;
        }
    }
    return sky::FileAccess::MakeFolders(sky::U16(data.c_str()));
}

// The host declares itself DPI aware, as modern photo editors do: per monitor (version 2) where
// the system has it, else per monitor, else system aware. Wine 8 has the context function but
// refuses both per-monitor contexts, so there the host ends up system aware.
void DeclareDpiAwareness() {
    using SetContextProc = BOOL(WINAPI*)(HANDLE);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto setContext = user ? reinterpret_cast<SetContextProc>(
                                 reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")))
                           : nullptr;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE.
    if (setContext && (setContext(reinterpret_cast<HANDLE>(-4)) || setContext(reinterpret_cast<HANDLE>(-3)))) return;
    SetProcessDPIAware();
}

void RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Loads the plug-in, starts and stops it, and says where its client library came from: what a
// host developer checks first after unpacking the package.
int LoadCheck(PluginLibrary& plugin) {
    if (!plugin.Loaded()) {
        ConsoleText::Line(L"load-check: " + plugin.Problem());
        return 1;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring data = std::wstring(temp) + L"pixhost-load-check-" + std::to_wstring(GetCurrentProcessId());
    ConsoleText::Line(L"load-check: Init = " + std::to_wstring(plugin.Init(kHostValue, data)));
    HMODULE sdk = GetModuleHandleW(L"SkyrellSDK.dll");
    wchar_t sdkPath[MAX_PATH] = L"(not loaded)";
    if (sdk) GetModuleFileNameW(sdk, sdkPath, MAX_PATH);
    ConsoleText::Line(L"load-check: plug-in " + plugin.Path());
    ConsoleText::Line(L"load-check: client library " + std::wstring(sdkPath));
    ConsoleText::Line(L"load-check: UnInit = " + std::to_wstring(plugin.UnInit()));
    RemoveFolder(data);
    // The plug-in finds the client library in its own folder, nowhere else.
    std::wstring folder = plugin.Path().substr(0, plugin.Path().rfind(L'\\'));
    return sdk && lstrcmpiW(sdkPath, (folder + L"\\SkyrellSDK.dll").c_str()) == 0 ? 0 : 1;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    DeclareDpiAwareness();
    std::wstring pluginPath = ExeFolder() + L"\\skyrell_cloud.dll";
    std::wstring data, picture, out, transcript;
    int hostValue = kHostValue;
    bool walkthrough = false, loadCheck = false;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == L"--plugin" && more) pluginPath = argv[++i];
        else if (arg == L"--data" && more) data = argv[++i];
        else if (arg == L"--host-value" && more) hostValue = _wtoi(argv[++i]);
        else if (arg == L"--out" && more) out = argv[++i];
        else if (arg == L"--walkthrough" && more) walkthrough = true, picture = argv[++i];
        else if (arg == L"--a11y-transcript" && more) transcript = argv[++i];
        else if (arg == L"--load-check") loadCheck = true;
        else if (!arg.empty() && arg[0] != L'-' && picture.empty()) picture = arg;
        else return Usage();
    }

    // As a photo editor's UI thread: with COM, so that screen readers reach the plug-in's dialogs.
    HRESULT com = CoInitialize(nullptr);
    struct ComEnd {
        HRESULT com;
        ~ComEnd() {
            if (SUCCEEDED(com)) CoUninitialize();
        }
    } comEnd{com};
    PluginLibrary plugin(FullPath(pluginPath));
    if (loadCheck) return LoadCheck(plugin);
    if (picture.empty() || (walkthrough && out.empty())) return Usage();
    picture = FullPath(picture);
    if (walkthrough) {
        if (!plugin.Loaded()) {
            ConsoleText::Line(L"walkthrough: " + plugin.Problem());
            return 1;
        }
        out = FullPath(out);
        data = out + L"\\data";
        if (!sky::FileAccess::MakeFolders(sky::U16(out.c_str())) || !FreshDataFolder(data)) return 1;
    } else if (data.empty()) {
        data = ExeFolder() + L"\\pixhost-data";
    }

    HostPicture shown;
    shown.Load(picture);  // a file that is no picture can still be uploaded; the window says so
    if (plugin.Loaded()) plugin.Init(hostValue, data);
    HostWindow window(plugin, shown, picture);
    if (!window.Create(kHostPlace)) {
        ConsoleText::Line(L"pixhost: cannot create the host window");
        if (plugin.Loaded()) plugin.UnInit();
        return 1;
    }
    int result = 0;
    if (walkthrough) {
        Walkthrough user(window, picture, out, data);
        if (!transcript.empty()) user.WriteTranscript(FullPath(transcript));
        user.Start();
        RunMessageLoop();
        if (plugin.Loaded()) plugin.UnInit();
        result = user.Report();
    } else {
        if (!plugin.Loaded()) ConsoleText::Line(L"pixhost: " + plugin.Problem());
        RunMessageLoop();
        if (plugin.Loaded()) plugin.UnInit();
    }
    return result;
}
