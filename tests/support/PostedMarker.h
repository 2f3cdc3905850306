#pragma once
// Knowing that input posted to this thread has been handled, without waiting a fixed time: posted
// messages are taken from the thread's queue in the order they were posted, whichever loop takes
// them (the test's own pump or one of the plug-in's modal loops), so a marker posted after the
// input is handled after it. The marker goes round twice, so that what the input's handlers posted
// in turn (a WM_CLOSE, a command) has been handled too. A timer the input started is not covered.
#include <windows.h>

namespace skytest {

class PostedMarker {
public:
    PostedMarker();
    ~PostedMarker();
    PostedMarker(const PostedMarker&) = delete;
    PostedMarker& operator=(const PostedMarker&) = delete;

    // Posts the marker behind everything posted so far; Passed() is false until it has been handled.
    void Post();
    bool Passed() const { return rounds_ == 0; }
    // Posts, then pumps (as UiPumpUntil does) until the marker has passed; false on timeout.
    bool PumpPast(DWORD timeoutMs = 5000);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;  // message-only, owned
    int rounds_ = 0;
};

}  // namespace skytest
