/*
 * Runs the probe: the constructor starts its clock, makes a message-only window whose user data
 * points back at it, and starts the poster thread; ProbeProc records each handled probe; the query
 * methods scan that record afterwards.
 */
#include "win/UiGapProbe.h"

#include <algorithm>

namespace skybench {

namespace {
constexpr UINT kProbe = WM_APP + 77;
const wchar_t* const kClass = L"SkyBenchProbe";
}  // namespace

UiGapProbe::UiGapProbe() {
    // start_ is the zero of Now, so every recorded time counts from construction.
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &UiGapProbe::ProbeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    // A message-only window: never shown, but its messages reach every loop of this thread.
    window_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // ProbeProc finds the probe through this pointer; the destructor clears it before the window
    // goes.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // 1048576 entries, about 17 minutes at one probe per millisecond; ProbeProc stops recording
    // when full rather than growing the vector on the UI thread.
    handled_.reserve(1 << 20);
    poster_ = std::thread([this] {
        while (!stop_) {
            // exchange sets pending and reports the old value, so only one probe is ever in
            // flight.
            if (!pending_.exchange(true)) Post();
            Sleep(1);
        }
    });
}

UiGapProbe::~UiGapProbe() {
    // Stopped and joined first, so Post never targets a destroyed window.
    stop_ = true;
    poster_.join();
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

double UiGapProbe::Now() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
}

double UiGapProbe::LongestGap(double from, double to) const {
    double longest = 0;
    // Starts at 1 because a gap needs a predecessor, which may lie before from.
    for (size_t i = 1; i < handled_.size(); ++i) {
        if (handled_[i].handled < from || handled_[i].handled > to) continue;
        longest = std::max(longest, handled_[i].handled - handled_[i - 1].handled);
    }
    return longest;
}

double UiGapProbe::LongestWait(double from, double to) const {
    double longest = 0;
    for (const Probe& probe : handled_) {
        if (probe.handled < from || probe.handled > to) continue;
        longest = std::max(longest, probe.handled - probe.posted);
    }
    return longest;
}

double UiGapProbe::FirstHandledAfter(double t) const {
    for (const Probe& probe : handled_) {
        if (probe.handled > t) return probe.handled;
    }
    return t;
}

void UiGapProbe::Post() {
    posted_ = Now();
    // A failed post clears pending, so the poster tries again on its next tick.
    if (!PostMessageW(window_, kProbe, 0, 0)) pending_ = false;
}

LRESULT CALLBACK UiGapProbe::ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kProbe) {
        if (auto* self = reinterpret_cast<UiGapProbe*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            if (self->handled_.size() < self->handled_.capacity()) {
                self->handled_.push_back({self->posted_.load(), self->Now()});
            }
            self->pending_ = false;
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace skybench
