// skinview: opens one layout of the skin in a real window and writes what it shows as a PNG.
//
//   skinview LAYOUT --out PICTURE.png [--skin-folder DIR] [--plugin DLL] [--set NAME.ATTRIBUTE=VALUE ...]
//            [--focus NAME] [--dpi N]
//   skinview --check [--skin-folder DIR] [--plugin DLL] [--known FILE]
//
// By default the layout comes from the skin package inside skyrell_cloud.dll beside this program;
// with --skin-folder it is read from that folder. --set applies an attribute to a named control
// (for example --set account.text=demo), so that states can be shown without the workflow. --dpi
// draws the layout at that display scale (144: 150%, 192: 200%) instead of the screen's.
// --check builds every layout instead and prints its problems (SkinCheck.h).
#include "SkinCheck.h"

#include "dialogs/SkinnedDialog.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/LayoutBuilder.h"
#include "base/ProgramModule.h"
#include "ui/core/SkinSource.h"
#include "base/WinText.h"
#include "ui/core/WindowCapture.h"

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

using namespace sky;

namespace {
class PreviewDialog : public SkinnedDialog {
public:
    PreviewDialog(std::u16string layout, std::u16string folder) : layout_(std::move(layout)), folder_(std::move(folder)) {}
    const char16_t* LayoutFileName() const override { return layout_.c_str(); }
    void Notify(Notification&) override {}
    LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (folder_.empty()) return SkinnedDialog::HandleCreate(message, wParam, lParam, handled);
        // A skin folder instead of the package: the same steps, reading from the folder.
        manager_.AttachToWindow(hwnd_);
        manager_.SetScale(ScaleAtCreation());
        SkinSource::Process().SetSkinFolder(folder_.c_str());
        LayoutBuilder builder;
        manager_.SetRootControl(builder.Build(layout_.c_str(), nullptr, this, &manager_, nullptr));
        return 0;
    }

private:
    std::u16string layout_;
    std::u16string folder_;
};

void Pump(DWORD ms) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WindowManager::RouteToManagers(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        Sleep(5);
    }
}

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, n);
    return full.substr(0, full.rfind(L'\\') + 1);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: skinview LAYOUT --out PICTURE.png [--skin-folder DIR] [--plugin DLL] "
                 "[--set NAME.ATTRIBUTE=VALUE ...] [--focus NAME] [--dpi N]\n"
                 "       skinview --check [--skin-folder DIR] [--plugin DLL] [--known FILE]\n");
    return 2;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring layout, out, folder, plugin = ExeFolder() + L"skyrell_cloud.dll", focus, known;
    std::vector<std::wstring> sets;
    bool check = false;
    int dpi = 0;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == L"--out" && more) out = argv[++i];
        else if (arg == L"--skin-folder" && more) folder = argv[++i];
        else if (arg == L"--plugin" && more) plugin = argv[++i];
        else if (arg == L"--set" && more) sets.push_back(argv[++i]);
        else if (arg == L"--focus" && more) focus = argv[++i];
        else if (arg == L"--known" && more) known = argv[++i];
        else if (arg == L"--check") check = true;
        else if (arg == L"--dpi" && more) dpi = _wtoi(argv[++i]);
        else if (!arg.empty() && arg[0] != L'-' && layout.empty()) layout = arg;
        else return Usage();
    }
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    if (check) return layout.empty() && out.empty() ? SkinCheck::Run(folder, plugin, known) : Usage();
    if (layout.empty() || out.empty()) return Usage();
    if (folder.empty()) {
        HMODULE module = LoadLibraryExW(plugin.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!module) {
            std::fprintf(stderr, "skinview: cannot open %ls\n", plugin.c_str());
            return 1;
        }
        ProgramModule::Set(module);
    }

    auto* dialog = new PreviewDialog(U16(layout.c_str()), U16(folder.c_str()));  // lives until the program ends
    if (dpi > 0) dialog->UseScale(DisplayScale(dpi));
    if (!dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle & ~WS_VISIBLE, 0, 40, 40, 0, 0)) {
        std::fprintf(stderr, "skinview: cannot create the window\n");
        return 1;
    }
    if (!dialog->Manager().GetRoot()) {
        std::fprintf(stderr, "skinview: %ls gave no controls\n", layout.c_str());
        return 1;
    }
    ShowWindow(*dialog, SW_SHOWNORMAL);
    Pump(200);
    for (const std::wstring& set : sets) {
        size_t dot = set.find(L'.'), eq = set.find(L'=');
        if (dot == std::wstring::npos || eq == std::wstring::npos || eq < dot) return Usage();
        ControlUI* control = dialog->Manager().ControlByName(U16(set.substr(0, dot).c_str()).c_str());
        if (!control) {
            std::fprintf(stderr, "skinview: no control named %ls\n", set.substr(0, dot).c_str());
            return 1;
        }
        control->SetAttribute(U16(set.substr(dot + 1, eq - dot - 1).c_str()).c_str(), U16(set.substr(eq + 1).c_str()).c_str());
    }
    if (!focus.empty()) {
        if (ControlUI* control = dialog->Manager().ControlByName(U16(focus.c_str()).c_str())) control->SetFocus();
    } else {
        dialog->Manager().FocusControl(nullptr);
    }
    InvalidateRect(*dialog, nullptr, FALSE);
    Pump(200);
    if (!WindowCapture::SavePng(out, WindowCapture::Capture(*dialog))) {
        std::fprintf(stderr, "skinview: cannot write %ls\n", out.c_str());
        return 1;
    }
    std::printf("skinview: %ls -> %ls\n", layout.c_str(), out.c_str());
    DestroyWindow(*dialog);
    return 0;
}
