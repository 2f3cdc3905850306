#pragma once
// Waits until the cloud controller has no request outstanding at the development cloud (every
// request it created has been deleted), dispatching messages meanwhile, so that one measured
// round does not leave work running into the next.
#include "support/WinTest.h"

namespace skybench {

class ControllerIdle {
public:
    // False when requests were still outstanding after timeoutMs.
    bool Wait(DWORD timeoutMs = 10000);

private:
    bool Idle();
    skytest::DevCloud cloud_;
};

}  // namespace skybench
