#pragma once
// Acting as a user while the plug-in's modal loops run: a list of steps, each waiting for a
// condition (a dialog open, a window closed) and then posting input. A thread timer drives the
// steps from inside whatever loop is running, so the plug-in's own loops dispatch it; nothing here
// pumps messages. A step that is not reached in time fails the script, which then closes every
// dialog so that Upload returns.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace skytest {

// The plug-in's dialog windows of this thread with a client area of w x h (0, 0: any size).
std::vector<HWND> Dialogs(int w = 0, int h = 0);
HWND Dialog(int w, int h);

// Input posted to the deepest child under the client point, as real input arrives.
void PostClick(HWND window, int x, int y);
void PostMouseMove(HWND window, int x, int y);
void PostKey(HWND window, UINT vk);
// Characters typed into the window with the keyboard focus.
void PostText(const std::wstring& text);
// Whether a client rectangle of the window holds a pixel of about this colour.
bool HasColour(HWND window, RECT area, COLORREF colour);
// Saves what the dialog shows as test-pictures/dialog-<state>.png (scripts/dialog-pictures.sh
// copies them to docs/dialogs/).
void SaveDialogPicture(HWND dialog, const std::string& state);
// A condition that holds once ms have passed since it was first asked.
std::function<bool()> After(DWORD ms);

class UserScript {
public:
    using Check = std::function<bool()>;
    using Act = std::function<void()>;

    UserScript& Then(const std::string& what, Check when, Act act = [] {});
    void Start();
    // Stops the timer, then takes the steps whose conditions already hold (a last "dialog closed"
    // is only seen once the loop that showed it has returned).
    void Stop();
    bool Finished() const { return next_ >= steps_.size(); }
    // The step that was not reached, or empty.
    const std::string& Stuck() const { return stuck_; }
    // Every distinct dialog window seen while the script ran.
    const std::set<HWND>& Seen() const { return seen_; }

private:
    struct Step {
        std::string what;
        Check when;
        Act act;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    std::vector<Step> steps_;
    size_t next_ = 0;
    DWORD stepStart_ = 0;
    UINT_PTR timer_ = 0;
    std::string stuck_;
    std::set<HWND> seen_;
};

}  // namespace skytest
