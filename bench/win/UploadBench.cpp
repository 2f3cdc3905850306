#include "win/UploadBench.h"

#include "common/ResultTable.h"
#include "common/SideBySide.h"
#include "common/Stopwatch.h"
#include "win/UiGapProbe.h"

#include "base/Md5.h"
#include "host/userscript/DialogPlaces.h"
#include "host/userscript/UserInput.h"
#include "host/userscript/UserScript.h"
#include "support/WinTest.h"
#include "base/TextConv.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace skybench {

using sky::userscript::ClickAt;
using sky::userscript::SmallDialog;
using sky::userscript::UserScript;

namespace {
constexpr uint64_t kPictureBytes = 100ull << 20;

UiGapProbe* g_probe = nullptr;
std::vector<double> g_created;  // probe times at which the plug-in's dialogs were created
// Wall-clock times (milliseconds, the file times' clock) at which a dialog of the plug-in was
// created or destroyed: the plug-in acting on what it saw.
std::vector<double> g_dialogEvents;

// The wall clock with the file system's precision (a file's write time is stamped from it).
double WallClockMs() {
    using Proc = void(WINAPI*)(FILETIME*);
    static auto precise = reinterpret_cast<Proc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME t;
    if (precise) precise(&t);
    else GetSystemTimeAsFileTime(&t);
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

bool IsPluginDialog(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return std::wstring(name) == L"SkyrellGuiFoundation";
}

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
    bool created = code == HCBT_CREATEWND;
    if ((created || code == HCBT_DESTROYWND) && g_probe && IsPluginDialog(reinterpret_cast<HWND>(wParam))) {
        g_dialogEvents.push_back(WallClockMs());
        if (created) g_created.push_back(g_probe->Now());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Probe times at which a dialog's WM_PAINT was taken from the queue.
std::vector<double> g_paints;
LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && g_probe && msg->message == WM_PAINT) {
        wchar_t name[64] = {};
        GetClassNameW(msg->hwnd, name, 64);
        if (std::wstring(name) == L"SkyrellGuiFoundation") g_paints.push_back(g_probe->Now());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window of the host's own, active when the user asks to upload, as in the photo editor.
HWND OpenHost() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkyBenchHost";
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 900, 700,
                                nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(host);
    SetActiveWindow(host);
    skytest::PumpFor(50);
    return host;
}

bool WritePicture(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    std::vector<uint32_t> chunk(1 << 18);
    uint32_t x = 2463534242u;
    bool ok = true;
    for (uint64_t done = 0; ok && done < kPictureBytes; done += chunk.size() * 4) {
        for (uint32_t& word : chunk) {  // xorshift: bytes that do not compress, like a photo's
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            word = x;
        }
        DWORD written = 0;
        ok = WriteFile(f, chunk.data(), static_cast<DWORD>(chunk.size() * 4), &written, nullptr) &&
             written == chunk.size() * 4;
    }
    CloseHandle(f);
    return ok;
}

// When the file was last written (the development cloud's last chunk), on the wall clock.
double LastWrittenMs(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return -1;
    const FILETIME& t = info.ftLastWriteTime;
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

uint64_t SizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return 0;
    return (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

// Clicks "上传" in the panel, at most once per script tick, until the uploading dialog is there.
bool ClickUploadUntilOpen() {
    return sky::userscript::ClickPanelUntil(sky::userscript::kUploadButton, [] { return SmallDialog() != nullptr; });
}

struct UploadSample {
    double ms = -1;
    double longestGap = 0;   // between two handled messages
    double longestWait = 0;  // of a waiting message
    double waitRunning = 0;  // of a waiting message once the uploading dialog has been painted
    double noticed = -1;     // from the transfer's last write to the plug-in's first dialog change after it
};

// One Upload call of the plug-in: sign-in (remembered), the panel, "上传", and "确定" on the result.
UploadSample UploadOnce(skytest::Plugin& plugin, HWND host, const std::wstring& picture, const std::wstring& uploaded) {
    g_created.clear();
    g_dialogEvents.clear();
    g_paints.clear();
    g_probe->Clear();
    HWND uploading = nullptr;
    UserScript script;
    script.Then("uploading dialog", &ClickUploadUntilOpen, [&] { uploading = SmallDialog(); })
        .Then("result dialog",
              [&] {
                  HWND result = SmallDialog();
                  return result && result != uploading;
              },
              [] {
                  HWND result = SmallDialog();
                  ClickAt(result, sky::userscript::kResultOk);
              });
    script.Start();
    SetForegroundWindow(host);
    int returned = plugin.Upload(picture);
    script.StopAndCatchUp();
    UploadSample sample;
    if (returned != 0 || !script.Finished() || g_created.size() < 2) {
        std::fprintf(stderr, "win_bench: the upload workflow stopped: \"%s\" (%u dialogs)\n", script.Failure().c_str(),
                     static_cast<unsigned>(g_created.size()));
        return sample;
    }
    double started = g_created[g_created.size() - 2], ended = g_created.back();
    sample.ms = ended - started;
    sample.longestGap = g_probe->LongestGap(started, ended);
    sample.longestWait = g_probe->LongestWait(started, ended);
    // The uploading dialog's opening ends with its first paint; the upload runs on after it.
    auto paint = std::upper_bound(g_paints.begin(), g_paints.end(), started);
    if (paint != g_paints.end()) sample.waitRunning = g_probe->LongestWait(g_probe->FirstHandledAfter(*paint) + 1e-6, ended);
    // The transfer ends with its last write, which the file's write time keeps; the plug-in has
    // noticed when it closes the uploading dialog or opens the result, whichever it does first.
    double written = LastWrittenMs(uploaded);
    auto after = std::upper_bound(g_dialogEvents.begin(), g_dialogEvents.end(), written);
    if (written > 0 && after != g_dialogEvents.end()) sample.noticed = *after - written;
    return sample;
}
}  // namespace

bool UploadBench::Run(int rounds) {
    std::wstring data = skytest::FreshFolder();
    std::wstring picture = data + L"\\bench-100mib.jpg";
    std::wstring cloud = data + L"\\devcloud\\『Pixvane相册』";
    std::wstring uploaded = cloud + L"\\bench-100mib.jpg", copied = cloud + L"\\copy.jpg";
    if (!WritePicture(picture)) return false;
    std::string digest = sky::TextConv::ToUtf8(sky::Md5::Digest(u"demo123"));
    skytest::WriteBytes(data + L"\\config.txt", "demo\r\n" + digest + "\r\n\r\n1\r\n1");  // signs in by itself

    HWND host = OpenHost();
    skytest::Plugin plugin;
    skytest::DevCloud devCloud;  // no faults but a latency that shifts the transfer's end (below)
    UiGapProbe probe;
    g_probe = &probe;
    HHOOK hook = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
    HHOOK paintHook = SetWindowsHookExW(WH_GETMESSAGE, &OnGetMessage, nullptr, GetCurrentThreadId());
    bool ok = plugin.loaded() && plugin.Init(1, data) == 0;
    devCloud.Set(L"reset", L"");
    std::vector<double> gaps, waits, running, noticed;
    const int warmUp = 1;
    int round = 0;
    SideBySide::Medians ms = SideBySide::Run(
        SideBySide::Rounds(rounds), warmUp,
        [&] {
            // A copy takes about as long every round, so its end would meet the 100 ms poll at
            // about the same phase each time; a latency before it, spread over 0 to 99 ms from
            // round to round, brings the end to every phase of the interval, as a network does.
            // The upload's time is given without it.
            int latency = (round++ * 37) % 100;
            devCloud.Set(L"latency_ms", std::to_wstring(latency).c_str());
            UploadSample sample = ok ? UploadOnce(plugin, host, picture, uploaded) : UploadSample();
            if (sample.ms >= 0) sample.ms -= latency;
            if (sample.ms < 0 || sample.noticed < 0 || SizeOf(uploaded) != kPictureBytes) ok = false;
            DeleteFileW(uploaded.c_str());
            gaps.push_back(sample.longestGap);
            waits.push_back(sample.longestWait);
            running.push_back(sample.waitRunning);
            noticed.push_back(sample.noticed);
            devCloud.Set(L"latency_ms", L"0");
            return sample.ms;
        },
        [&] {
            Stopwatch watch;
            if (!CopyFileW(picture.c_str(), copied.c_str(), FALSE)) ok = false;
            double t = watch.Ms();
            DeleteFileW(copied.c_str());
            return t;
        });
    UnhookWindowsHookEx(paintHook);
    UnhookWindowsHookEx(hook);
    g_probe = nullptr;
    if (plugin.loaded()) plugin.UnInit();
    DestroyWindow(host);
    DeleteFileW(picture.c_str());
    if (!ok) {
        std::fprintf(stderr, "win_bench: an upload did not arrive whole\n");
        return false;
    }
    double mib = static_cast<double>(kPictureBytes) / (1 << 20);
    double upload = mib / (ms.subject / 1000), copy = mib / (ms.reference / 1000), ratio = upload / copy;
    // As the medians: without the warm-up round.
    gaps.erase(gaps.begin(), gaps.begin() + warmUp);
    waits.erase(waits.begin(), waits.begin() + warmUp);
    running.erase(running.begin(), running.begin() + warmUp);
    noticed.erase(noticed.begin(), noticed.begin() + warmUp);
    double longestGap = *std::max_element(gaps.begin(), gaps.end());
    double longestWait = *std::max_element(waits.begin(), waits.end());
    double longestRunning = *std::max_element(running.begin(), running.end());
    double noticedMedian = SideBySide::Median(noticed);
    double noticedWorst = *std::max_element(noticed.begin(), noticed.end());
    // The display scale of this run (Wine reads it when the process starts): the UI thread's rows
    // are measured at each scale the benchmark script runs this program at.
    HDC screen = GetDC(nullptr);
    int scale = MulDiv(GetDeviceCaps(screen, LOGPIXELSX), 100, 96);
    ReleaseDC(nullptr, screen);
    std::printf("upload of 100 MiB %.0f ms (%.0f MiB/s)   CopyFileW %.0f ms (%.0f MiB/s)   ratio %.2f\n", ms.subject,
                upload, ms.reference, copy, ratio);
    std::printf("end of the transfer to the plug-in acting on it: median %.1f ms, worst %.1f ms (%u rounds)\n",
                noticedMedian, noticedWorst, static_cast<unsigned>(noticed.size()));
    std::printf("UI thread during an upload: longest wait of a message %.1f ms (median of rounds %.1f ms), longest "
                "gap between two handled messages %.1f ms (median of rounds %.1f ms)\n",
                longestWait, SideBySide::Median(waits), longestGap, SideBySide::Median(gaps));
    std::printf("  after the uploading dialog's first paint: longest wait %.1f ms (median of rounds %.1f ms)\n",
                longestRunning, SideBySide::Median(running));
    ResultTable::Row(ResultTable::Text("upload of a 100 MiB picture through the plug-in at %d%% scale", scale),
                     ResultTable::Text("%.0f MiB/s", upload),
                     ResultTable::Text("CopyFileW %.0f MiB/s", copy), ResultTable::Text("%.2f", ratio),
                     "none (for scale: the 100 ms poll dominates a local copy)", "-");
    ResultTable::Row(ResultTable::Text("upload at %d%% scale: end of the transfer to the plug-in acting on it, median "
                                       "of %u rounds",
                                       scale, static_cast<unsigned>(noticed.size())),
                     ResultTable::Text("%.1f ms", noticedMedian), "poll interval 100 ms", "-",
                     "<= 100 ms (one poll interval)", ResultTable::AtMost(noticedMedian, 100, "ms"));
    ResultTable::Row(ResultTable::Text("upload at %d%% scale: the same, worst round", scale),
                     ResultTable::Text("%.1f ms", noticedWorst),
                     "poll interval 100 ms", "-", "<= 100 ms (one poll interval)",
                     ResultTable::AtMost(noticedWorst, 100, "ms"));
    ResultTable::Row(ResultTable::Text("UI thread during the upload at %d%% scale: longest wait of a posted message "
                                       "(worst round)",
                                       scale),
                     ResultTable::Text("%.1f ms", longestWait),
                     ResultTable::Text("gap between two handled messages %.1f ms", longestGap), "-", "<= 30 ms",
                     ResultTable::AtMost(longestWait, 30, "ms"));
    ResultTable::Row(ResultTable::Text("the same at %d%% scale, from the end of the uploading dialog's first paint to "
                                       "the result",
                                       scale),
                     ResultTable::Text("%.1f ms", longestRunning), "-", "-", "<= 30 ms",
                     ResultTable::AtMost(longestRunning, 30, "ms"));
    return true;
}

}  // namespace skybench
