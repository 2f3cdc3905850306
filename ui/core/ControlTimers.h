#pragma once
// The timers the controls of one window run. A control names its timers by keys of its own; the
// table maps each (control, key) to a native timer id of the window and keeps the entry, stopped,
// so that the next start of the same key gets the same id back.
#include <windows.h>

#include <vector>

namespace sky {

class ControlUI;

class ControlTimers {
public:
    struct Entry {
        ControlUI* control;  // not owned: the manager forgets a control's entries before it goes
        UINT key;
        HWND window;
        UINT nativeId;
        bool stopped;
    };

    ControlTimers() = default;
    ~ControlTimers();  // kills the native timers still running
    ControlTimers(const ControlTimers&) = delete;
    ControlTimers& operator=(const ControlTimers&) = delete;

    // False when the timer runs already or the window refused it.
    bool Start(HWND window, ControlUI* control, UINT key, UINT intervalMs);
    // False when the timer was not running.
    bool Stop(HWND window, ControlUI* control, UINT key);
    // Stops the control's timers on window and drops their entries.
    void Forget(HWND window, ControlUI* control);
    // The window is going: every running timer is killed, the entries stay (stopped).
    void StopAll();
    // The running entry a WM_TIMER of window stands for; nullptr for a timer that is no control's
    // (the window's own) or that was stopped after the message was queued.
    const Entry* Running(HWND window, WPARAM nativeId) const;

private:
    std::vector<Entry> entries_;
    // The last native id handed out. Ids run 0 .. 254 and wrap; the first one is 17.
    UINT counter_ = 4096;
};

}  // namespace sky
