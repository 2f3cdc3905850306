// pixhost: loads the plug-in the way the photo editor does (Init, Upload, UnInit) and reports
// what each call returned. Upload shows the plug-in's dialogs and returns when the user is done;
// with --shot PICTURE.png the first dialog is saved as a picture, and with --close-after SECONDS
// it is closed after that time, so that the host runs without a person present.
#include "ui/core/WindowCapture.h"

#include <cstdio>
#include <string>
#include <thread>

#include <windows.h>

namespace {
using InitFn = int(__stdcall*)(int, const wchar_t*);
using UnInitFn = int(__stdcall*)();
using UploadFn = int(__stdcall*)(const wchar_t*);

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, n);
    return full.substr(0, full.rfind(L'\\'));
}

void Usage() {
    std::printf("usage: pixhost [--plugin DLL] [--data FOLDER] [--host-value N] [--shot PICTURE.png] "
                "[--close-after SECONDS] PICTURE\n");
}

// Watches for the plug-in's first dialog from a second thread: saves a picture of it and closes it.
void WatchDialog(std::wstring shot, int closeAfterSeconds) {
    HWND dialog = nullptr;
    for (int i = 0; i < 600 && !dialog; ++i) {
        dialog = FindWindowW(L"SkyrellGuiFoundation", nullptr);
        if (!dialog || !IsWindowVisible(dialog)) {
            dialog = nullptr;
            Sleep(50);
        }
    }
    if (!dialog) return;
    Sleep(1000);  // let it paint
    if (!shot.empty() && sky::WindowCapture::SavePng(shot, sky::WindowCapture::Capture(dialog))) {
        std::printf("pixhost: saved a picture of the dialog as %ls\n", shot.c_str());
    }
    if (closeAfterSeconds >= 0) {
        Sleep(static_cast<DWORD>(closeAfterSeconds) * 1000);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring plugin = ExeFolder() + L"\\skyrell_cloud.dll";
    std::wstring data = ExeFolder() + L"\\pixhost-data";
    int hostValue = 16001;
    std::wstring picture, shot;
    int closeAfter = -1;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"--plugin" && i + 1 < argc) plugin = argv[++i];
        else if (arg == L"--data" && i + 1 < argc) data = argv[++i];
        else if (arg == L"--host-value" && i + 1 < argc) hostValue = _wtoi(argv[++i]);
        else if (arg == L"--shot" && i + 1 < argc) shot = argv[++i];
        else if (arg == L"--close-after" && i + 1 < argc) closeAfter = _wtoi(argv[++i]);
        else if (!arg.empty() && arg[0] != L'-') picture = arg;
        else { Usage(); return 2; }
    }
    if (picture.empty()) { Usage(); return 2; }

    HMODULE module = LoadLibraryW(plugin.c_str());
    if (!module) {
        std::printf("pixhost: cannot load %ls (error %lu)\n", plugin.c_str(), GetLastError());
        return 1;
    }
    auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(module, "Init")));
    auto uninit = reinterpret_cast<UnInitFn>(reinterpret_cast<void*>(GetProcAddress(module, "UnInit")));
    auto upload = reinterpret_cast<UploadFn>(reinterpret_cast<void*>(GetProcAddress(module, "Upload")));
    if (!init || !uninit || !upload) {
        std::printf("pixhost: %ls lacks Init, UnInit or Upload\n", plugin.c_str());
        return 1;
    }
    std::printf("pixhost: Init(%d, %ls) = %d\n", hostValue, data.c_str(), init(hostValue, data.c_str()));
    std::thread watcher;
    if (!shot.empty() || closeAfter >= 0) watcher = std::thread(WatchDialog, shot, closeAfter);
    std::printf("pixhost: Upload(%ls) = %d\n", picture.c_str(), upload(picture.c_str()));
    if (watcher.joinable()) watcher.join();
    std::printf("pixhost: UnInit() = %d\n", uninit());
    FreeLibrary(module);
    return 0;
}
