#include "win/DialogOpenBench.h"

#include "common/ResultTable.h"
#include "common/SideBySide.h"
#include "common/Stopwatch.h"
#include "win/BareWindow.h"
#include "win/ControllerIdle.h"

#include "dialogs/LoginDialog.h"
#include "dialogs/NewFolderDialog.h"
#include "dialogs/ResultDialog.h"
#include "dialogs/UploadPanel.h"
#include "dialogs/UploadingDialog.h"
#include "support/WinTest.h"
#include "ui/core/SharedPools.h"
#include "base/WinText.h"

#include <cstdio>
#include <functional>
#include <string>

#include <windows.h>

namespace skybench {

namespace {
using sky::SkinnedDialog;

struct DialogKind {
    const char* layout;
    std::function<SkinnedDialog*()> make;
    std::function<void(SkinnedDialog*)> prepare;  // the sequencer's steps between CreateWnd and the loop
};

// Paints of each window seen returning from its window procedure (UpdateWindow sends WM_PAINT).
HWND g_watched = nullptr;
int g_paints = 0;
LRESULT CALLBACK AfterCall(int code, WPARAM wParam, LPARAM lParam) {
    auto* call = reinterpret_cast<CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == g_watched && call->message == WM_PAINT) ++g_paints;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Opens the dialog and paints it once; returns the milliseconds from CreateWnd to the end of
// that paint (negative when it failed). The window stays open in `window`.
double Open(const DialogKind& kind, HWND& window, int dpi = sky::DisplayScale::kBaseDpi) {
    SkinnedDialog* dialog = kind.make();  // deletes itself with its window
    dialog->UseScale(sky::DisplayScale(dpi));
    g_paints = 0;
    Stopwatch watch;
    window = dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0);
    if (!window) return -1;
    g_watched = window;
    kind.prepare(dialog);
    UpdateWindow(window);
    double ms = watch.Ms();
    g_watched = nullptr;
    return g_paints > 0 ? ms : -1;
}

void Close(HWND window, ControllerIdle& idle) {
    DestroyWindow(window);
    idle.Wait();
}
}  // namespace

bool DialogOpenBench::Run(int rounds) {
    std::wstring data = skytest::FreshFolder();
    std::wstring picture = data + L"\\bench.png";
    skytest::WriteBytes(picture, std::string(400 * 1024, 'q'));
    const DialogKind kinds[] = {
        {"login_panel.xml", [] { return new sky::LoginDialog(); }, [](SkinnedDialog* d) {
             static_cast<sky::LoginDialog*>(d)->PrepareToShow();
         }},
        {"upload_panel.xml", [] { return new sky::UploadPanel(); }, [](SkinnedDialog* d) {
             static_cast<sky::UploadPanel*>(d)->SetUserName(u"demo");
             static_cast<sky::UploadPanel*>(d)->PrepareToShow();
         }},
        {"dialog_new.xml", [] { return new sky::NewFolderDialog(); }, [](SkinnedDialog* d) {
             static_cast<sky::NewFolderDialog*>(d)->PrepareToShow();
         }},
        {"dialog_uploading.xml",
         [&] {
             auto* d = new sky::UploadingDialog();
             d->SetUploadTarget(sky::U16(picture.c_str()), u"(未选子相册)");
             return d;
         },
         [](SkinnedDialog* d) { static_cast<sky::UploadingDialog*>(d)->PrepareToShow(); }},
        {"dialog_upload.xml", [] { return new sky::ResultDialog(); }, [](SkinnedDialog* d) {
             static_cast<sky::ResultDialog*>(d)->SetKind(0, u"");
             static_cast<sky::ResultDialog*>(d)->PrepareToShow();
         }},
    };
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterCall, nullptr, GetCurrentThreadId());
    ControllerIdle idle;
    // As in the plug-in from Init to UnInit: skin images, fonts and layouts made by one dialog serve
    // the later ones. The first (cold) opening of each dialog is measured for scale, with nothing
    // kept, beside the same dialog opened again.
    sky::SharedPools::Keep(true);
    bool ok = true;
    for (const DialogKind& kind : kinds) {
        HWND window = nullptr;
        if (Open(kind, window) < 0) {
            std::fprintf(stderr, "win_bench: %s did not open and paint\n", kind.layout);
            if (window) Close(window, idle);
            ok = false;
            continue;
        }
        BareWindow bare(window);  // prints the open dialog
        Close(window, idle);
        bool failed = false;
        // One timed opening at dpi, closed again.
        auto openOnce = [&](int dpi) {
            HWND w = nullptr;
            double t = Open(kind, w, dpi);
            if (t < 0) failed = true;
            if (w) Close(w, idle);
            return t;
        };
        const int base = sky::DisplayScale::kBaseDpi;
        SideBySide::Medians cold = SideBySide::Run(
            SideBySide::Rounds(rounds), 2,
            [&] {
                sky::SharedPools::Keep(false);
                double t = openOnce(base);
                // Kept again, and made again untimed, so the next shared round finds them.
                sky::SharedPools::Keep(true);
                openOnce(base);
                return t;
            },
            [&] { return openOnce(base); });
        std::printf("dialog %-22s nothing shared %7.2f ms   shared %6.2f ms\n", kind.layout, cold.subject, cold.reference);
        ResultTable::Row(ResultTable::Text("dialog %s, nothing shared yet: CreateWnd to end of first paint", kind.layout),
                         ResultTable::Text("%.2f ms", cold.subject), ResultTable::Text("shared %.2f ms", cold.reference),
                         ResultTable::Text("%.2fx", cold.subject / cold.reference), "none (for scale)", "-");
        SideBySide::Medians ms = SideBySide::Run(
            SideBySide::Rounds(rounds), 2,
            [&] { return openOnce(base); },
            [&] { return bare.OpenAndPaint(); });
        if (failed || !bare.Painted()) {
            std::fprintf(stderr, "win_bench: %s missed a paint\n", kind.layout);
            ok = false;
        }
        double ratio = ms.subject / ms.reference;
        std::printf("dialog %-22s %7.2f ms   bare window %6.2f ms   ratio %.2f\n", kind.layout, ms.subject,
                    ms.reference, ratio);
        ResultTable::Row(ResultTable::Text("dialog %s: CreateWnd to end of first paint", kind.layout),
                         ResultTable::Text("%.2f ms", ms.subject), ResultTable::Text("bare window %.2f ms", ms.reference),
                         ResultTable::Text("%.2fx", ratio), "<= 16.7 ms; <= 1.5x bare",
                         ResultTable::Both(ResultTable::AtMost(ms.subject, 16.7, "ms"),
                                           ResultTable::AtMost(ratio, 1.5, "x")));
        // The same dialog at 200% (192 DPI: every length doubled, fonts made twice as tall, images
        // of the larger scale) beside 100%.
        SideBySide::Medians scaled = SideBySide::Run(
            SideBySide::Rounds(rounds), 2,
            [&] { return openOnce(192); },
            [&] { return openOnce(base); });
        double scaledRatio = scaled.subject / scaled.reference;
        std::printf("dialog %-22s at 200%% %7.2f ms   at 100%% %6.2f ms   ratio %.2f\n", kind.layout, scaled.subject,
                    scaled.reference, scaledRatio);
        ResultTable::Row(ResultTable::Text("dialog %s at 200%%: CreateWnd to end of first paint", kind.layout),
                         ResultTable::Text("%.2f ms", scaled.subject), ResultTable::Text("at 100%% %.2f ms", scaled.reference),
                         ResultTable::Text("%.2fx", scaledRatio), "<= 1.5x the 100% time",
                         ResultTable::AtMost(scaledRatio, 1.5, "x"));
    }
    UnhookWindowsHookEx(hook);
    sky::SharedPools::Keep(false);
    return ok;
}

}  // namespace skybench
