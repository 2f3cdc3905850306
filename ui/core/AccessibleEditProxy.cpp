/*
 * Stands in front of the system's standard accessible object for an edit's native window,
 * answering the name, role, value and state itself and passing every other IAccessible call to
 * that object. Answer makes the proxy at the first WM_GETOBJECT for the client area and keeps it
 * in the caller's held pointer, so later requests hand out the same object. Drop, called when the
 * window goes, disconnects stubs for other processes and releases both the inner object and the
 * held reference. Every method checks inner_ first, so a client still holding the proxy after Drop
 * gets CO_E_OBJNOTCONNECTED.
 */
#include "ui/core/AccessibleEditProxy.h"

#include "ui/core/AccessibleLibraries.h"

#include <new>
#include <string>

namespace sky {

bool AccessibleEditProxy::Answer(HWND window, const UIString& name, WPARAM wParam, LPARAM lParam,
                                 AccessibleEditProxy*& held, LRESULT& result) {
    // Only the client area is answered; for any other object id the message is left to the
    // system's default handling.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    const AccessibleLibraries* libraries = AccessibleLibraries::Get();
    // Without every library function no object is made and the message stays unanswered.
    if (!libraries) return false;
    if (!held) {
        IAccessible* inner = nullptr;
        if (FAILED(libraries->createStdAccessibleObject(window, OBJID_CLIENT, kIidAccessible,
                                                        reinterpret_cast<void**>(&inner))) ||
            !inner) {
            return false;
        }
        // If the allocation fails, the inner reference is released here, since no proxy owns it
        // yet.
        held = new (std::nothrow) AccessibleEditProxy(window, inner, name);
        if (!held) {
            inner->Release();
            return false;
        }
    }
    // LresultFromObject takes its own reference for the asking client; held keeps the one from
    // creation until Drop.
    result = libraries->lresultFromObject(kIidAccessible, wParam, held);
    // A positive result is the reference to hand back; zero or an error code counts as not
    // answered.
    return result > 0;
}

void AccessibleEditProxy::Drop(AccessibleEditProxy*& held) {
    if (!held) return;
    // Stubs for clients in other processes let go now, as for the dialogs' objects.
    AccessibleLibraries::Get()->coDisconnectObject(static_cast<IUnknown*>(held), 0);
    // inner_ is released and cleared before the proxy's own Release, so clients that keep the
    // proxy alive reach no inner object, and the destructor does not release it a second time.
    if (held->inner_) held->inner_->Release();
    held->inner_ = nullptr;
    // Gives up the reference Answer kept; the proxy is destroyed once clients have released theirs
    // as well.
    held->Release();
    held = nullptr;
}

AccessibleEditProxy::~AccessibleEditProxy() {
    // Releases inner_ only when Drop has not already done so.
    if (inner_) inner_->Release();
}

HRESULT AccessibleEditProxy::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!inner_) return CO_E_OBJNOTCONNECTED;
    // The given name answers only for the element itself and only when it is not empty; every
    // other case is the system's name.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF || name_.IsEmpty()) return inner_->get_accName(child, name);
    *name = AccessibleLibraries::Get()->sysAllocStringLen(reinterpret_cast<const OLECHAR*>(name_.c_str()),
                                                          static_cast<UINT>(name_.Length()));
    // A failed allocation gives E_OUTOFMEMORY with *name left null.
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleEditProxy::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    if (!inner_) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return inner_->get_accRole(child, role);
    // Always reported as editable text, whatever the system's object would say for this window
    // class.
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_TEXT;
    return S_OK;
}

HRESULT AccessibleEditProxy::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    if (!inner_) return CO_E_OBJNOTCONNECTED;
    // The state starts from the system's answer; for the element itself it always gains focusable,
    // gains protected for the password style, and gains read-only from ES_READONLY.
    HRESULT hr = inner_->get_accState(child, state);
    if (SUCCEEDED(hr) && IsSelf(child) && state->vt == VT_I4) {
        state->lVal |= STATE_SYSTEM_FOCUSABLE;
        if (IsPassword()) state->lVal |= STATE_SYSTEM_PROTECTED;
        if (GetWindowLongW(window_, GWL_STYLE) & ES_READONLY) state->lVal |= STATE_SYSTEM_READONLY;
    }
    return hr;
}

HRESULT AccessibleEditProxy::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (!inner_) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return inner_->get_accValue(child, value);
    if (IsPassword()) return E_ACCESSDENIED;  // there, but not told
    int length = GetWindowTextLengthW(window_);
    // The buffer holds one extra character for the terminator; resize then trims to the characters
    // actually copied, so text that shrank between the two calls leaves no trailing nulls.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window_, &text[0], length + 1)));
    *value = AccessibleLibraries::Get()->sysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *value ? S_OK : E_OUTOFMEMORY;
}

// The rest is the system's object's answer, while the window lives.

HRESULT AccessibleEditProxy::get_accParent(IDispatch** parent) {
    return inner_ ? inner_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accChildCount(LONG* count) {
    return inner_ ? inner_->get_accChildCount(count) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accChild(VARIANT child, IDispatch** object) {
    return inner_ ? inner_->get_accChild(child, object) : CO_E_OBJNOTCONNECTED;
}


HRESULT AccessibleEditProxy::get_accDescription(VARIANT child, BSTR* description) {
    return inner_ ? inner_->get_accDescription(child, description) : CO_E_OBJNOTCONNECTED;
}



HRESULT AccessibleEditProxy::get_accHelp(VARIANT child, BSTR* help) {
    return inner_ ? inner_->get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    return inner_ ? inner_->get_accHelpTopic(file, child, topic) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return inner_ ? inner_->get_accKeyboardShortcut(child, shortcut) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accFocus(VARIANT* focus) {
    return inner_ ? inner_->get_accFocus(focus) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accSelection(VARIANT* selection) {
    return inner_ ? inner_->get_accSelection(selection) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::get_accDefaultAction(VARIANT child, BSTR* action) {
    return inner_ ? inner_->get_accDefaultAction(child, action) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::accSelect(LONG flags, VARIANT child) {
    return inner_ ? inner_->accSelect(flags, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    return inner_ ? inner_->accLocation(left, top, width, height, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    return inner_ ? inner_->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::accHitTest(LONG x, LONG y, VARIANT* child) {
    return inner_ ? inner_->accHitTest(x, y, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::accDoDefaultAction(VARIANT child) {
    return inner_ ? inner_->accDoDefaultAction(child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::put_accName(VARIANT child, BSTR name) {
    return inner_ ? inner_->put_accName(child, name) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleEditProxy::put_accValue(VARIANT child, BSTR value) {
    return inner_ ? inner_->put_accValue(child, value) : CO_E_OBJNOTCONNECTED;
}

}  // namespace sky
