// win_bench: the benchmarks of the Windows parts, run under Wine by scripts/bench.sh.
//
//   win_bench [skin] [dialogs] [panel] [combo] [upload]     (none: all five)
//
// Each prints its figures, the ratio to its reference and Markdown table rows ("| ... |") that
// scripts/bench.sh gathers into docs/performance.md. SKY_BENCH_ROUNDS=1 makes a quick smoke run.
// The upload runs best in a process of its own: it loads the plug-in DLL, whose dialogs and
// controller are separate from the ones linked into this program.
#include "win/ComboListBench.h"
#include "win/DialogOpenBench.h"
#include "win/PanelRepaintBench.h"
#include "win/SkinPackageBench.h"
#include "win/UploadBench.h"

#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"

#include <cstdio>
#include <set>
#include <string>

#include <windows.h>

using namespace skybench;

namespace {
// The skin package of the built plug-in, and this program's controller signed in to the
// development cloud with an empty root album, as the dialogs expect when the workflow opens them.
// The album root is returned in albumRoot.
bool SignIn(std::wstring& albumRoot) {
    std::wstring data = skytest::FreshFolder();
    if (!skytest::UseShippedSkin() || !skytest::StartSignedIn(data)) return false;
    albumRoot = data + L"\\devcloud\\『Pixvane相册』";
    CreateDirectoryW(albumRoot.c_str(), nullptr);
    return true;
}

void SignOut() {
    sky::GetCloudController()->Shutdown();
    sky::DestroyCloudController();
    sky::ProgramModule::Set(nullptr);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::set<std::wstring> wanted(argv + 1, argv + argc);
    auto want = [&](const wchar_t* name) { return wanted.empty() || wanted.count(name) > 0; };
    bool ok = true;
    if (want(L"skin") || want(L"dialogs") || want(L"panel") || want(L"combo")) {
        std::wstring albumRoot;
        if (!SignIn(albumRoot)) {
            std::fprintf(stderr, "win_bench: could not sign in to the development cloud\n");
            return 1;
        }
        if (want(L"skin")) ok = SkinPackageBench::Run(31) && ok;
        if (want(L"dialogs")) ok = DialogOpenBench::Run(21) && ok;
        if (want(L"panel")) ok = PanelRepaintBench::Run(21) && ok;
        // Last: it leaves 30,000 albums in the cloud.
        if (want(L"combo")) ok = ComboListBench::Run(11, albumRoot) && ok;
        SignOut();
    }
    if (want(L"upload")) ok = UploadBench::Run(11) && ok;
    return ok ? 0 : 1;
}
