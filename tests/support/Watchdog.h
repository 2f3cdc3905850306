#pragma once
// Ends the process with a message when Done is not called in time. A call into the plug-in that
// never returns, and runs no message loop meanwhile, leaves nothing else in its thread to report
// from; the test then fails with the message instead of at the test runner's time limit.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <windows.h>

namespace skytest {

class Watchdog {
public:
    // what: printed with the time when it expires ("allocation 17: ... did not return").
    Watchdog(std::string what, DWORD ms);
    ~Watchdog() { Done(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void Done();

private:
    void Watch(DWORD ms);

    std::string what_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::thread thread_;  // started last, once the members it reads exist
};

}  // namespace skytest
