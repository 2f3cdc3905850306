#pragma once
// A user's actions as a list of steps, each waiting for a condition (a dialog open, a text typed)
// and then acting. A thread timer drives the steps from whatever message loop runs on the thread,
// the host's or one of the plug-in's modal loops, so nothing here pumps messages. A step not
// reached in time, or a failure an action reports, stops the steps; from then on every tick calls
// the unwind action, which closes what is open until the host can end.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace pixhost {

class StepRunner {
public:
    using Check = std::function<bool()>;
    using Act = std::function<void()>;
    struct Record {
        std::string what;
        DWORD tookMs;  // from the previous step's action until this step's condition held
    };

    explicit StepRunner(DWORD stepTimeoutMs) : timeoutMs_(stepTimeoutMs) {}
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;
    ~StepRunner() { Stop(); }

    // settleMs: the condition must hold that long before the action runs, so that what the step
    // waited for has been painted and has reached the screen (Wine copies windows to the X
    // display a little after they painted).
    StepRunner& Then(const std::string& what, Check when, Act act = [] {}, DWORD settleMs = 0);
    void Start(Act unwind);
    void Stop();
    // Stops the steps with a reason (from inside an action, or after the run).
    void Fail(const std::string& why);

    bool Finished() const { return next_ >= steps_.size(); }
    // Why the steps stopped early, or empty.
    const std::string& Failure() const { return failure_; }
    const std::vector<Record>& Records() const { return records_; }
    // Milliseconds since the previous step acted (or since the start).
    DWORD StepAge() const { return GetTickCount() - stepStart_; }

private:
    struct Step {
        std::string what;
        Check when;
        Act act;
        DWORD settleMs;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    DWORD timeoutMs_;
    std::vector<Step> steps_;
    std::vector<Record> records_;
    size_t next_ = 0;
    DWORD stepStart_ = 0;
    DWORD heldSince_ = 0;  // when the current step's condition began to hold; 0: it does not
    UINT_PTR timer_ = 0;
    bool inTick_ = false;
    std::string failure_;
    Act unwind_;
};

}  // namespace pixhost
