#pragma once
// The display scale of the programs a test starts. Wine reads the screen's DPI from
// HKCU\Control Panel\Desktop\LogPixels when a process starts, so a test sets the value, starts the
// program that is to run at that scale, and puts the value back when it goes out of scope. The
// test program itself and every later one keep 96. Windows tests run one at a time, so no other
// test's program starts in between.
#include <string>

#include <windows.h>

namespace skytest {

class ScopedDisplayDpi {
public:
    explicit ScopedDisplayDpi(int dpi);
    ~ScopedDisplayDpi();
    ScopedDisplayDpi(const ScopedDisplayDpi&) = delete;
    ScopedDisplayDpi& operator=(const ScopedDisplayDpi&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool hadValue_ = false;
    DWORD previous_ = 0;
};

// Runs a program with arguments, waits for it (timeoutMs) and returns its exit code, or -1 when it
// did not start or end in time (it is then ended). With output, what the program writes to its
// standard output and error goes there instead of into this program's output: a child test
// program's "[  PASSED  ]" must not read as this program's verdict.
int RunAndWait(const std::wstring& exe, const std::wstring& arguments, DWORD timeoutMs,
               std::string* output = nullptr);
// Output of another program made safe to print in a test's log: its verdict lines no longer
// look like GoogleTest's.
std::string Defused(const std::string& output);

}  // namespace skytest
