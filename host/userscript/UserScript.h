#pragma once
// A user's actions as a list of steps, each waiting for a condition (a dialog open, a text typed,
// a window closed) and then acting. A thread timer drives the steps from whatever message loop runs
// on the thread, the caller's or one of the plug-in's modal loops, so nothing here pumps messages.
// A step not reached in time, or a failure an action reports, stops the steps; from then on every
// tick calls the unwind action, which closes what is open so that the loops end and the caller
// can report.
#include "host/userscript/DialogWindows.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace sky::userscript {

// A condition that holds once ms have passed since it was first asked.
std::function<bool()> After(DWORD ms);

class UserScript {
public:
    using Check = std::function<bool()>;
    using Act = std::function<void()>;
    struct Record {
        std::string what;
        DWORD tookMs;  // from the previous step's action until this step's condition held
    };
    static constexpr DWORD kStepTimeoutMs = 20000;

    explicit UserScript(DWORD stepTimeoutMs = kStepTimeoutMs) : timeoutMs_(stepTimeoutMs) {}
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;
    ~UserScript() { Stop(); }

    // settleMs: the condition must hold that long before the action runs, so that what the step
    // waited for has been painted and has reached the screen (Wine copies windows to the X
    // display a little after they painted).
    UserScript& Then(const std::string& what, Check when, Act act = [] {}, DWORD settleMs = 0);
    // unwind: by default every open dialog is closed.
    void Start(Act unwind = CloseDialogs);
    void Stop();
    // Stops, then takes the steps whose conditions already hold: a last "dialog closed" is only
    // seen once the loop that showed the dialog has returned.
    void StopAndCatchUp();
    // Stops the steps with a reason (from inside an action, or after the run).
    void Fail(const std::string& why);

    bool Finished() const { return next_ >= steps_.size(); }
    // Why the steps stopped early, or empty.
    const std::string& Failure() const { return failure_; }
    const std::vector<Record>& Records() const { return records_; }
    // Every distinct dialog window seen while the steps ran.
    const std::set<HWND>& Seen() const { return seen_; }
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
    void TakeStep();

    DWORD timeoutMs_;
    std::vector<Step> steps_;
    std::vector<Record> records_;
    std::set<HWND> seen_;
    size_t next_ = 0;
    DWORD stepStart_ = 0;
    DWORD heldSince_ = 0;  // when the current step's condition began to hold; 0: it does not
    UINT_PTR timer_ = 0;
    bool inTick_ = false;
    std::string failure_;
    Act unwind_;
};

}  // namespace sky::userscript
