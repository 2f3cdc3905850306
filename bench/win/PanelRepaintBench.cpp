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

// Milliseconds per full repaint of window: all of it invalidated and painted at once.
double Repaint(HWND window) {
    Stopwatch watch;
    for (int i = 0; i < kRepaintsPerRound; ++i) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    GdiFlush();
    return watch.Ms() / kRepaintsPerRound;
}

// Opens the upload panel at dpi and waits for its album list: the panel as the user sees it.
HWND OpenPanel(int dpi, ControllerIdle& idle) {
    auto* panel = new sky::UploadPanel();  // deletes itself with its window
    panel->UseScale(sky::DisplayScale(dpi));
    HWND window = panel->CreateWnd(nullptr, L"", sky::SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0);
    if (!window) return nullptr;
    panel->SetUserName(u"demo");
    panel->PrepareToShow();
    if (!skytest::UiPumpUntil([&] { return !panel->IsLoading(); }, 10000) || !idle.Wait()) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

// The panel at 200% (192 DPI), after the 100% one has gone (one panel lives at a time), against
// one BitBlt of its own area: the row sits beside the 100% row.
bool RunScaled(int rounds, ControllerIdle& idle) {
    HWND window = OpenPanel(192, idle);
    if (!window) return false;
    BareWindow bare(window);
    HDC dc = GetDC(window);
    SideBySide::Medians ms = SideBySide::Run(
        SideBySide::Rounds(rounds), 2, [&] { return Repaint(window); },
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
    std::printf("upload panel repaint at 200%% %7.3f ms   one BitBlt %7.3f ms   ratio %.1f\n", ms.subject, ms.reference,
                ratio);
    ResultTable::Row("upload panel at 200%: full repaint", ResultTable::Text("%.3f ms", ms.subject),
                     ResultTable::Text("one BitBlt %.3f ms", ms.reference), ResultTable::Text("%.1fx", ratio), "< 2 ms",
                     ResultTable::AtMost(ms.subject, 2, "ms"));
    return true;
}
}  // namespace


bool PanelRepaintBench::Run(int rounds) {
    ControllerIdle idle;
    HWND window = OpenPanel(sky::DisplayScale::kBaseDpi, idle);
    if (!window) return false;
    BareWindow bare(window);
    HWND bareWindow = bare.Open();
    HDC dc = GetDC(window);
    const int n = SideBySide::Rounds(rounds);
    SideBySide::Medians blit = SideBySide::Run(
        n, 2, [&] { return Repaint(window); },
        [&] {
            Stopwatch watch;
            for (int i = 0; i < kRepaintsPerRound; ++i) bare.Blit(dc);
            GdiFlush();
            return watch.Ms() / kRepaintsPerRound;
        });
    // The same paint cycle (invalidate, WM_PAINT, BeginPaint, EndPaint) around a single blit: what
    // the system costs before the framework paints anything.
    SideBySide::Medians cycle = SideBySide::Run(n, 2, [&] { return Repaint(window); }, [&] { return Repaint(bareWindow); });
    ReleaseDC(window, dc);
    bare.Close();
    DestroyWindow(window);
    idle.Wait();
    double ratio = blit.subject / blit.reference;
    std::printf("upload panel repaint %7.3f ms   one BitBlt %7.3f ms   ratio %.1f\n", blit.subject, blit.reference,
                ratio);
    std::printf("upload panel repaint %7.3f ms   bare window's repaint (one BitBlt) %7.3f ms   ratio %.1f\n",
                cycle.subject, cycle.reference, cycle.subject / cycle.reference);
    ResultTable::Row("upload panel: full repaint", ResultTable::Text("%.3f ms", blit.subject),
                     ResultTable::Text("one BitBlt %.3f ms", blit.reference), ResultTable::Text("%.1fx", ratio),
                     "< 2 ms", ResultTable::AtMost(blit.subject, 2, "ms"));
    ResultTable::Row("upload panel: full repaint, against a bare window's repaint cycle",
                     ResultTable::Text("%.3f ms", cycle.subject),
                     ResultTable::Text("bare window repainted (one BitBlt) %.3f ms", cycle.reference),
                     ResultTable::Text("%.1fx", cycle.subject / cycle.reference), "none (for scale)", "-");
    return RunScaled(rounds, idle);
}

}  // namespace skybench
