#pragma once
// The object of an edit's native window (the one that has the keyboard focus while the user types):
// the system's object of the window for its place, parent and focus, answering as an editable text
// with the name the dialog gives the edit (the label before it), its text as the value, and a
// password protected. Without it a screen reader following the focus into the native window would
// read a nameless window (the window's class is our own, so the system does not know it for an edit).
#include "ui/core/UIString.h"

#include "ui/core/AccessibleObject.h"

#include <windows.h>
#include <oleacc.h>

namespace sky {

class AccessibleEditProxy final : public AccessibleObject {
public:
    // Answers WM_GETOBJECT for the native window: for its client area, an object named name, kept in
    // held (one reference) and handed out again while the window lives. False: not answered.
    static bool Answer(HWND window, const UIString& name, WPARAM wParam, LPARAM lParam, AccessibleEditProxy*& held,
                       LRESULT& result);
    // The window is gone: the held object lets go of the system's object and answers errors.
    static void Drop(AccessibleEditProxy*& held);


    // IAccessible: the system's object answers all but the name, role, value and state.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    AccessibleEditProxy(HWND window, IAccessible* inner, const UIString& name)
        : window_(window), inner_(inner), name_(name) {}
    bool IsSelf(const VARIANT& child) const { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    bool IsPassword() const { return (GetWindowLongW(window_, GWL_STYLE) & ES_PASSWORD) != 0; }
    ~AccessibleEditProxy() override;

    HWND window_;
    IAccessible* inner_;  // one reference, the system's object; released by Drop when the window goes
    UIString name_;
};

}  // namespace sky
