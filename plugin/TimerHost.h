#pragma once
// Where the cloud controller's timers live: the hidden controller window in the plug-in, anything
// that calls OnTimer back on the UI thread elsewhere.
namespace sky {

class TimerHost {
public:
    virtual ~TimerHost() = default;
    // Starts the timer, or re-arms it when it is already running.
    virtual void StartTimer(unsigned id, unsigned intervalMs) = 0;
    virtual void StopTimer(unsigned id) = 0;
};

}  // namespace sky
