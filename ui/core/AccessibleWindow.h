#pragma once
// The IAccessible of one framework window's client area, handed to screen readers through
// WM_GETOBJECT: the window's accessible elements (AccessibleTree) are its simple children. A client
// may hold it after the window and its controls are gone: the window manager disconnects it then,
// and every call answers CO_E_OBJNOTCONNECTED without touching what is gone.
#include "ui/core/AccessibleObject.h"

#include <windows.h>
#include <oleacc.h>

namespace sky {

class WindowManager;

class AccessibleWindow final : public AccessibleObject {
public:
    // Made with one reference, the caller's.
    explicit AccessibleWindow(WindowManager* manager) : manager_(manager) {}

    void Disconnect() { manager_ = nullptr; }
    // The message that carries a default action to the window, posted so that an action that runs
    // a modal loop (a button opening a dialog) does not hold the client's call.
    static UINT ActionMessage();

    // IAccessible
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
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleWindow() override = default;
    // The child number a VARIANT names (0: the client itself); an error when the window is gone or
    // there is no such child.
    HRESULT Resolve(const VARIANT& child, LONG& id) const;

    WindowManager* manager_;  // not owned; cleared by Disconnect when the window or the manager goes
};

}  // namespace sky
