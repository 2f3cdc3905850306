#pragma once
// A thin wrapper around one native window: class registration (or superclassing an existing
// class), the window procedure that finds the object, a modal message loop that lets the window
// managers see keyboard messages first, and placement helpers.
#include "ui/core/WindowPlacement.h"

#include <windows.h>

namespace sky {

class WndX {
public:
    WndX() = default;
    virtual ~WndX() = default;
    WndX(const WndX&) = delete;
    WndX& operator=(const WndX&) = delete;

    virtual const wchar_t* WndClassName() const = 0;
    virtual const wchar_t* SuperclassName() const { return nullptr; }
    virtual UINT WndClassStyle() const { return 0; }
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The window is gone. An object that DeletesItself is deleted after this, as soon as none of
    // its window procedure's frames is on the stack: a window can be destroyed from below its own
    // handler (its owner destroyed, a nested dialog's loop ending the workflow), and the handler
    // must come back to a live object.
    virtual void OnWindowDestroyed(HWND) {}
    // Whether the object is deleted with its window. Such an object is gone after a failed
    // CreateWnd too: the caller never deletes it.
    virtual bool DeletesItself() const { return false; }

    HWND CreateWnd(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int x, int y, int width, int height,
                   HMENU menu = nullptr);
    HWND CreateWnd(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, const RECT& rect,
                   HMENU menu = nullptr);
    // Takes over an existing window's procedure (a native control); RestoreWndProc gives it back.
    bool Subclass(HWND window);
    void RestoreWndProc();
    // Shows the window, disables its owner and pumps messages until the window is gone; returns the
    // result given to CloseWithResult (0 when closed otherwise), whichever loop dispatched the
    // close. A WM_QUIT ends the loop too: the window is destroyed, the quit is posted again for the
    // loop below, and QuitReceived() tells the caller not to open anything more.
    UINT RunModal();
    static bool QuitReceived() { return quitReceived_; }
    static void ForgetQuit() { quitReceived_ = false; }
    // Unregisters every class this module registered (none of its windows may be left): a class
    // left behind would point at a procedure in a module the host may unload.
    static void UnregisterClasses();
    // Centres the window on its owner (on its monitor's work area when it has none) and keeps it
    // on the work area of the owner's monitor.
    void CenterOnOwner();
    // Centres the window on a point of the screen, kept on the work area of that point's monitor.
    void CenterAt(int x, int y);
    void CloseWithResult(UINT result);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(hwnd_, message, wParam, lParam); }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return PostMessageW(hwnd_, message, wParam, lParam) != 0; }
    HWND GetHWND() const { return hwnd_; }
    operator HWND() const { return hwnd_; }

protected:
    LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;

private:
    void PlaceCentred(const WindowPlacement::Area& work, int x, int y);
    bool RegisterWindowClass();
    bool RegisterSuperclass();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Route(WndX* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // What a running modal loop of this window needs to hear of its close: the loop's own frame
    // holds it, so it outlives the object, which deletes itself with its window.
    struct ModalState {
        UINT result = 0;
        HWND owner = nullptr;
    };
    void NoteCreated();
    void NoteClose(WPARAM result);

    WNDPROC previous_ = DefWindowProcW;
    bool subclassed_ = false;
    bool usesProperty_ = false;
    ModalState* modal_ = nullptr;  // not owned: the frame of RunModal, while it runs
    int routing_ = 0;              // frames of Route for this object on the stack
    bool deletePending_ = false;   // its window is gone and it DeletesItself
    bool* creating_ = nullptr;     // not owned: CreateWnd's flag, set once WM_NCCREATE arrives
    static inline bool quitReceived_ = false;
};

}  // namespace sky
