#include "win/PanelRepaintBench.h"

#include "common/ResultTable.h"
#include "common/SideBySide.h"
#include "common/Stopwatch.h"
#include "win/BareWindow.h"
#include "win/ControllerIdle.h"

#include "dialogs/UploadPanel.h"
#include "support/UiTest.h"

#include <cstdio>

#include <windows.h>

namespace skybench {

namespace {
constexpr int kRepaintsPerRound = 20;  // a round is long enough for the clock
}  // namespace

bool PanelRepaintBench::Run(int rounds) {
    auto* panel = new sky::UploadPanel();  // deletes itself with its window
    HWND window = panel->CreateWnd(nullptr, L"", sky::SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0);
    if (!window) return false;
    panel->SetUserName(u"demo");
    panel->PrepareToShow();
    ControllerIdle idle;
    // The album list arrives after the first paint: the panel is measured as the user sees it.
    if (!skytest::UiPumpUntil([&] { return !panel->IsLoading(); }, 10000) || !idle.Wait()) {
        DestroyWindow(window);
        return false;
    }
    BareWindow bare(window);
    HDC dc = GetDC(window);
    SideBySide::Medians ms = SideBySide::Run(
        SideBySide::Rounds(rounds), 2,
        [&] {
            Stopwatch watch;
            for (int i = 0; i < kRepaintsPerRound; ++i) {
                InvalidateRect(window, nullptr, FALSE);
                UpdateWindow(window);
            }
            GdiFlush();
            return watch.Ms() / kRepaintsPerRound;
        },
        [&] {
            Stopwatch watch;
            for (int i = 0; i < kRepaintsPerRound; ++i) bare.Blit(dc);
            GdiFlush();
            return watch.Ms() / kRepaintsPerRound;
        });
    ReleaseDC(window, dc);
    DestroyWindow(window);
    idle.Wait();
    double ratio = ms.subject / ms.reference;
    std::printf("upload panel repaint %7.3f ms   one BitBlt %7.3f ms   ratio %.1f\n", ms.subject, ms.reference, ratio);
    ResultTable::Row("upload panel: full repaint", ResultTable::Text("%.3f ms", ms.subject),
                     ResultTable::Text("one BitBlt %.3f ms", ms.reference), ResultTable::Text("%.1fx", ratio), "< 2 ms",
                     ResultTable::AtMost(ms.subject, 2, "ms"));
    return true;
}

}  // namespace skybench
