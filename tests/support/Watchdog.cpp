/*
 * Starts a thread that waits up to the given time for Done; if the time passes first, it prints
 * what did not return and ends the process with exit code 3.
 */
#include "support/Watchdog.h"

#include <chrono>
#include <cstdio>

namespace skytest {

Watchdog::Watchdog(std::string what, DWORD ms) : what_(std::move(what)), thread_([this, ms] { Watch(ms); }) {}

void Watchdog::Done() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
    // Joining after the flag is set; the destructor calls this too.
    if (thread_.joinable()) thread_.join();
}

void Watchdog::Watch(DWORD ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate also covers a Done that comes before the wait begins.
    if (changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; })) return;
    std::printf("[ WATCHDOG ] %s did not return within %lu ms\n", what_.c_str(), static_cast<unsigned long>(ms));
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
}

}  // namespace skytest
