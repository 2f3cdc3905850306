#pragma once
// Every entry from the system into our code (a window procedure, a timer, a thread's start) runs
// its body through CallbackGuard::Run. An exception that left such a body would unwind into the
// system's frames, which the runtime cannot cross: the host process would end. Here it stops, the
// entry answers its fallback, and the failure handler the plug-in installed is told, so that the
// operation that failed (usually out of memory) can be ended cleanly instead of left half-done.
namespace sky {

class CallbackGuard {
public:
    using FailureHandler = void (*)();

    template <class Result, class Body>
    static Result Run(Result fallback, Body&& body) noexcept {
        try {
            return body();
        } catch (...) {
            Failed();
            return fallback;
        }
    }

    template <class Body>
    static void Run(Body&& body) noexcept {
        try {
            body();
        } catch (...) {
            Failed();
        }
    }

    // Null: failures are only swallowed. The handler itself must not throw.
    static void SetFailureHandler(FailureHandler handler) { handler_ = handler; }
    // How many failures were caught in this module since it was loaded (for tests).
    static int Failures() { return failures_; }

private:
    static void Failed() noexcept {
        ++failures_;
        if (FailureHandler handler = handler_) {
            try {
                handler();
            } catch (...) {
            }
        }
    }

    static inline FailureHandler handler_ = nullptr;
    static inline int failures_ = 0;
};

}  // namespace sky
