#pragma once
// Milliseconds since construction or the last Restart, from the monotonic clock.
#include <chrono>

namespace skybench {

class Stopwatch {
public:
    Stopwatch() : start_(Clock::now()) {}
    void Restart() { start_ = Clock::now(); }
    double Ms() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
};

}  // namespace skybench
