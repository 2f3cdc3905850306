#include "host/userscript/UserScript.h"

namespace sky::userscript {

namespace {
constexpr UINT kTickMs = 20;
UserScript* g_running = nullptr;  // the thread timer's callback has no context of its own
}  // namespace

std::function<bool()> After(DWORD ms) {
    return [ms, start = DWORD(0)]() mutable {
        if (!start) start = GetTickCount();
        return GetTickCount() - start >= ms;
    };
}

UserScript& UserScript::Then(const std::string& what, Check when, Act act, DWORD settleMs) {
    steps_.push_back({what, std::move(when), std::move(act), settleMs});
    return *this;
}

void UserScript::Start(Act unwind) {
    unwind_ = std::move(unwind);
    g_running = this;
    stepStart_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, kTickMs, &UserScript::Tick);
}

void UserScript::Stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (g_running == this) g_running = nullptr;
}

void UserScript::StopAndCatchUp() {
    Stop();
    while (failure_.empty() && !Finished() && steps_[next_].when()) TakeStep();
}

void UserScript::Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
}

void CALLBACK UserScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_running) g_running->OnTick();
}

void UserScript::TakeStep() {
    Step& step = steps_[next_];
    records_.push_back({step.what, StepAge()});
    ++next_;
    heldSince_ = 0;
    stepStart_ = GetTickCount();
    step.act();
}

void UserScript::OnTick() {
    // A condition or action that runs a message loop of its own would tick again inside.
    if (inTick_) return;
    inTick_ = true;
    for (HWND window : Dialogs()) seen_.insert(window);
    if (!failure_.empty()) {
        if (unwind_) unwind_();
    } else if (Finished()) {
        // Every step taken but a dialog still open long after: the steps missed something.
        if (!Dialogs().empty() && StepAge() > timeoutMs_) Fail("dialogs left open");
    } else {
        const Step& step = steps_[next_];
        DWORD now = GetTickCount();
        if (!step.when()) heldSince_ = 0;
        else if (!heldSince_) heldSince_ = now | 1;  // 0 means "not holding"
        if (heldSince_ && now - heldSince_ >= step.settleMs) {
            TakeStep();
        } else if (StepAge() > timeoutMs_) {
            Fail("not reached within " + std::to_string(timeoutMs_ / 1000) + " s: " + step.what);
        }
    }
    inTick_ = false;
}

}  // namespace sky::userscript
