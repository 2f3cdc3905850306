#include "win/ControllerIdle.h"

#include "support/UiTest.h"

namespace skybench {

bool ControllerIdle::Wait(DWORD timeoutMs) {
    if (!skytest::UiPumpUntil([this] { return Idle(); }, timeoutMs)) return false;
    cloud_.Set(L"clear_log", L"");  // keeps the log short; nothing is outstanding now
    return true;
}

bool ControllerIdle::Idle() {
    return cloud_.Calls(L"CreateAsyncRequest(").size() == cloud_.Calls(L"DeleteAsyncRequest(").size();
}

}  // namespace skybench
