#pragma once
// Measures how long the UI thread goes without handling a message. A helper thread posts a probe
// message to a hidden window of the UI thread whenever the previous probe has been handled (about
// every millisecond), so the UI thread always has a message waiting; whichever message loop runs
// on it (the host's or a dialog's modal loop) dispatches the probes. The time between two handled
// probes is how long the thread could not answer input: the longest such gap in an interval is
// its worst stall there (plus the probe's own millisecond).
#include <atomic>
#include <thread>
#include <vector>

#include <windows.h>

namespace skybench {

class UiGapProbe {
public:
    UiGapProbe();
    ~UiGapProbe();
    UiGapProbe(const UiGapProbe&) = delete;
    UiGapProbe& operator=(const UiGapProbe&) = delete;

    // Milliseconds on the probe's clock (the clock of the times below).
    double Now() const;
    // The longest time between two handled probes, counting only gaps that end inside [from, to].
    double LongestGap(double from, double to) const;
    // Forgets the probes handled so far.
    void Clear() { handled_.clear(); }

private:
    static LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Post();

    LARGE_INTEGER start_;
    LARGE_INTEGER frequency_;
    HWND window_ = nullptr;             // owned: destroyed in the destructor
    std::vector<double> handled_;       // times of the handled probes; UI thread only
    std::atomic<bool> pending_{false};  // a probe is posted and not yet handled
    std::atomic<bool> stop_{false};
    std::thread poster_;                // owned: joined in the destructor
};

}  // namespace skybench
