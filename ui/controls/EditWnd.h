#pragma once
// The native edit window an EditUI shows while it has the keyboard focus: a child "Edit" window
// placed over the control's text area. It lives exactly as long as its window and deletes itself
// when the window is gone.
#include "ui/core/GdiObject.h"
#include "ui/core/WndX.h"

namespace sky {

class AccessibleEditProxy;
class EditUI;

class EditWnd : public WndX {
public:
    // Creates the window over owner and gives it the keyboard focus; the object owns itself.
    static EditWnd* Open(EditUI* owner);
    // The owner is going away: forget it and close.
    void Detach();
    // Where the window goes: the text area, one line high and centred vertically when it is taller.
    static RECT NativeRect(EditUI* owner);

    const wchar_t* WndClassName() const override { return L"EditWnd"; }
    const wchar_t* SuperclassName() const override { return L"Edit"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND) override;
    bool DeletesItself() const override { return true; }

private:
    EditWnd() = default;

    EditUI* owner_ = nullptr;  // not owned; cleared when either side goes
    GdiObject background_;     // the brush for "nativebkcolor", made on first use
    bool initialized_ = false;
    // What screen readers get of the window: one reference, made at the first WM_GETOBJECT and
    // disconnected when the window goes.
    AccessibleEditProxy* accessible_ = nullptr;
};

}  // namespace sky
