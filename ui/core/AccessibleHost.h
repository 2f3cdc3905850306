#pragma once
// A window manager's side of accessibility: answers WM_GETOBJECT for the client area with the
// window's AccessibleWindow (made at the first request: nothing is built for a window no screen
// reader asks about), carries out default actions posted by that object, and disconnects it when the
// window goes, so that a client still holding it gets errors instead of freed controls.
#include <windows.h>

namespace sky {

class AccessibleWindow;
class WindowManager;

class AccessibleHost {
public:
    explicit AccessibleHost(WindowManager& manager) : manager_(manager) {}
    ~AccessibleHost() { Disconnect(); }
    AccessibleHost(const AccessibleHost&) = delete;
    AccessibleHost& operator=(const AccessibleHost&) = delete;

    // WM_GETOBJECT and the default action message; false for any other message.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The manager's focus moved to a control. Screen readers hear of it once the message that moved
    // it is handled, and only of where it ended: a dialog that steps the focus over a control (Tab
    // past the close button) must not have that control read out.
    void FocusMoved();
    void Disconnect();

private:
    bool OnGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnAction(LPARAM lParam);
    void AnnounceFocus();

    WindowManager& manager_;
    AccessibleWindow* object_ = nullptr;  // one reference held while connected; none before the first request
    bool focusAnnouncePending_ = false;
};

}  // namespace sky
