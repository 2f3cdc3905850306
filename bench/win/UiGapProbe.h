#pragma once
// Measures how long the UI thread goes without handling a message. A helper thread posts a probe
// message to a hidden window of the UI thread whenever the previous probe has been handled (about
// every millisecond), so the UI thread nearly always has a message waiting; whichever message
// loop runs on it (the host's or a dialog's modal loop) dispatches the probes. Two figures:
//  - the gap between two handled probes (what the UI thread did between two messages, plus the
//    helper's sleep and, on a loaded machine, the helper's own wait for a core);
//  - the part of that gap during which a probe was already waiting: from the post to the handling.
//    This is the UI thread's stall proper, the delay input would have seen.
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
    // The longest time a probe waited from its post to its handling, for probes handled inside
    // [from, to].
    double LongestWait(double from, double to) const;
    // When the first probe after time t was handled (t itself when there is none).
    double FirstHandledAfter(double t) const;
    // Forgets the probes handled so far.
    void Clear() { handled_.clear(); }

private:
    static LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Post();

    LARGE_INTEGER start_;
    LARGE_INTEGER frequency_;
    HWND window_ = nullptr;             // owned: destroyed in the destructor
    struct Probe {
        double posted;
        double handled;
    };
    std::vector<Probe> handled_;        // the handled probes; UI thread only
    std::atomic<double> posted_{0};     // when the pending probe was posted
    std::atomic<bool> pending_{false};  // a probe is posted and not yet handled
    std::atomic<bool> stop_{false};
    std::thread poster_;                // owned: joined in the destructor
};

}  // namespace skybench
