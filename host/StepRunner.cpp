#include "host/StepRunner.h"

namespace pixhost {

namespace {
constexpr UINT kTickMs = 20;
StepRunner* g_running = nullptr;  // the thread timer's callback has no context of its own
}  // namespace

StepRunner& StepRunner::Then(const std::string& what, Check when, Act act, DWORD settleMs) {
    steps_.push_back({what, std::move(when), std::move(act), settleMs});
    return *this;
}

void StepRunner::Start(Act unwind) {
    unwind_ = std::move(unwind);
    g_running = this;
    stepStart_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, kTickMs, &StepRunner::Tick);
}

void StepRunner::Stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (g_running == this) g_running = nullptr;
}

void StepRunner::Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
}

void CALLBACK StepRunner::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_running) g_running->OnTick();
}

void StepRunner::OnTick() {
    // A condition or action that runs a message loop of its own would tick again inside.
    if (inTick_) return;
    inTick_ = true;
    if (!failure_.empty()) {
        if (unwind_) unwind_();
    } else if (!Finished()) {
        Step& step = steps_[next_];
        DWORD now = GetTickCount();
        if (!step.when()) heldSince_ = 0;
        else if (!heldSince_) heldSince_ = now | 1;  // 0 means "not holding"
        if (heldSince_ && now - heldSince_ >= step.settleMs) {
            records_.push_back({step.what, StepAge()});
            ++next_;
            heldSince_ = 0;
            stepStart_ = now;
            step.act();
        } else if (StepAge() > timeoutMs_) {
            failure_ = "not reached within " + std::to_string(timeoutMs_ / 1000) + " s: " + step.what;
        }
    }
    inTick_ = false;
}

}  // namespace pixhost
