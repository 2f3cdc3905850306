#pragma once
// A user who takes whatever dialog of the upload workflow is in front one sensible step further,
// whatever state the plug-in got itself into: waits while the automatic login runs, clicks "上传" in
// the ready panel, waits while the upload runs, confirms the result. A login dialog that waits for
// typing, a panel the workflow went back to, and any dialog that stops making progress are closed.
// A thread timer drives it from whatever message loop runs (the plug-in's modal loops).
#include "support/WinTest.h"

#include <vector>

#include <windows.h>

namespace skytest {

class TolerantUser {
public:
    // How far the workflow got, in order.
    enum class Where { kNothing, kLogin, kPanel, kUploading, kResult };
    static const char* Name(Where where);

    // A dialog in front that long with no dialog opening or closing is stuck: the user closes it,
    // with its own close button and then with WM_CLOSE.
    static constexpr DWORD kStuckMs = 3000;
    // Dialogs still running this long after Start: the user gives up and closes them all, so
    // that the call returns and the test can report.
    static constexpr DWORD kGiveUpMs = 20000;

    // cloud: where the user sees whether the automatic login was asked for.
    explicit TolerantUser(DevCloud& cloud) : cloud_(cloud) {}
    ~TolerantUser() { Stop(); }
    TolerantUser(const TolerantUser&) = delete;
    TolerantUser& operator=(const TolerantUser&) = delete;

    void Start();
    void Stop();

    bool Confirmed() const { return confirmed_; }  // a result dialog was confirmed
    bool GaveUp() const { return gaveUp_; }
    int ClosedStuck() const { return closedStuck_; }
    Where Furthest() const { return furthest_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();
    Where Classify(HWND dialog) const;
    void Act(HWND front, Where where, bool stuck);

    static inline TolerantUser* running_ = nullptr;  // the thread timer's callback has no context
    DevCloud& cloud_;
    UINT_PTR timer_ = 0;
    DWORD start_ = 0;
    DWORD changed_ = 0;   // when the set of open dialogs last changed
    int escalation_ = 0;  // how often the dialog in front was found stuck since then
    std::vector<HWND> open_;
    HWND uploading_ = nullptr;         // the uploading dialog, once seen
    HWND confirmedDialog_ = nullptr;   // the result dialog last confirmed
    bool uploadClicked_ = false;
    bool loginClosed_ = false;
    bool panelClosed_ = false;
    bool inTick_ = false;
    bool confirmed_ = false;
    bool gaveUp_ = false;
    int closedStuck_ = 0;
    Where furthest_ = Where::kNothing;
};

}  // namespace skytest
