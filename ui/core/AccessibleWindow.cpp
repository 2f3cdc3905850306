/*
 * Answers a screen reader's IAccessible calls for one window by building a fresh AccessibleTree on
 * each call and translating its answers to COM. Each call checks its out pointer, clears it, and
 * passes the child VARIANT through Resolve. Resolve fails with CO_E_OBJNOTCONNECTED once
 * Disconnect has cleared manager_, and with E_INVALIDARG for a non-VT_I4 or unknown child. Strings
 * go out through Text, child ids through Child and numbers through Number. Default actions are not
 * run inside the call but posted to the window as ActionMessage.
 */
#include "ui/core/AccessibleWindow.h"

#include "ui/controls/ControlUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ListElementUI.h"
#include "ui/core/AccessibleLibraries.h"
#include "ui/core/AccessibleTree.h"
#include "ui/core/WindowManager.h"

namespace sky {

namespace {
// Empty text gives a null BSTR and S_FALSE; otherwise the BSTR is allocated with the text's exact
// length, and a failed allocation gives E_OUTOFMEMORY.
HRESULT Text(const UIString& text, BSTR* out) {
    *out = nullptr;
    if (text.IsEmpty()) return S_FALSE;
    *out = AccessibleLibraries::Get()->sysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.c_str()),
                                                         static_cast<UINT>(text.Length()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// VariantInit's work, without importing it.
void Empty(VARIANT* v) {
    // lVal is cleared along with vt, so no stale value is left in the variant.
    v->vt = VT_EMPTY;
    v->lVal = 0;
}

// Id 0 comes out as VT_I4 0, which clients read as CHILDID_SELF (the client); a negative id gives
// VT_EMPTY and S_FALSE.
HRESULT Child(LONG id, VARIANT* out) {
    Empty(out);
    if (id < 0) return S_FALSE;  // nothing there: VT_EMPTY
    out->vt = VT_I4;
    out->lVal = id;
    return S_OK;
}

// Always succeeds: role and state numbers are sent as VT_I4.
HRESULT Number(LONG value, VARIANT* out) {
    Empty(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

bool HasFocus(HWND window) {
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}
}  // namespace

UINT AccessibleWindow::ActionMessage() {
    // Registered once per process on first use; the same name yields the same message number in
    // every process.
    static const UINT message = RegisterWindowMessageW(L"SkyrellAccessibleAction");
    return message;
}

// The manager and its window must both still exist. Id 0 is then accepted without building a tree,
// and any other number must name an element of a fresh tree.
HRESULT AccessibleWindow::Resolve(const VARIANT& child, LONG& id) const {
    if (!manager_ || !manager_->GetWindow()) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    id = child.lVal;
    if (id == CHILDID_SELF) return S_OK;
    return AccessibleTree(*manager_).At(id) ? S_OK : E_INVALIDARG;
}

// ---- Properties --------------------------------------------------------------------------------

HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!manager_ || !manager_->GetWindow()) return CO_E_OBJNOTCONNECTED;
    // The parent is the window's standard accessible object for OBJID_WINDOW, obtained as
    // IDispatch.
    return AccessibleLibraries::Get()->createStdAccessibleObject(manager_->GetWindow(), OBJID_WINDOW, IID_IDispatch,
                                                                 reinterpret_cast<void**>(parent));
}

HRESULT AccessibleWindow::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = 0;
    if (!manager_ || !manager_->GetWindow()) return CO_E_OBJNOTCONNECTED;
    *count = AccessibleTree(*manager_).Count();
    return S_OK;
}

HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    if (FAILED(hr)) return hr;
    // Only the client is a full object; asking for it hands back this, with a new reference for
    // the caller.
    if (id == CHILDID_SELF) {
        AddRef();
        *object = this;
        return S_OK;
    }
    return S_FALSE;  // a simple element: the client answers for it
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    // Id 0 is named by the window title; an empty name returns S_FALSE with a null BSTR.
    return FAILED(hr) ? hr : Text(AccessibleTree(*manager_).Name(id), name);
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    if (FAILED(hr)) return hr;
    AccessibleTree tree(*manager_);
    UIString text;
    // A control without a value reports DISP_E_MEMBERNOTFOUND; a password edit, which has a value
    // it withholds, reports E_ACCESSDENIED.
    if (!tree.Value(id, text)) {
        // A password is there but not told.
        return (tree.State(id) & STATE_SYSTEM_PROTECTED) ? E_ACCESSDENIED : DISP_E_MEMBERNOTFOUND;
    }
    // A value that exists but is empty returns an empty BSTR with S_OK; Text would instead report
    // S_FALSE, as if there were no value.
    if (text.IsEmpty()) {
        *value = AccessibleLibraries::Get()->sysAllocStringLen(L"", 0);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    return Text(text, value);
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    // Descriptions are never offered: a valid child gets S_FALSE and a null string.
    return FAILED(hr) ? hr : S_FALSE;
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    Empty(role);
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    return FAILED(hr) ? hr : Number(AccessibleTree(*manager_).Role(id), role);
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    Empty(state);
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    return FAILED(hr) ? hr : Number(static_cast<LONG>(AccessibleTree(*manager_).State(id)), state);
}

HRESULT AccessibleWindow::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    return FAILED(hr) ? hr : S_FALSE;
}

// Both out pointers may be null here; a valid child always gets S_FALSE.
HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    return FAILED(hr) ? hr : S_FALSE;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    if (FAILED(hr)) return hr;
    ControlUI* control = AccessibleTree(*manager_).At(id);
    // Id 0 has no control and therefore no shortcut.
    char16_t key = control ? control->GetShortcut() : 0;
    if (!key) return S_FALSE;
    // A shortcut key 'S' is spelled "Alt+S"; the trailing 0 lets the array be read as a string.
    char16_t text[] = {u'A', u'l', u't', u'+', key, 0};
    return Text(UIString(text), shortcut);
}

HRESULT AccessibleWindow::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    Empty(focus);
    if (!manager_ || !manager_->GetWindow()) return CO_E_OBJNOTCONNECTED;
    // Focus outside the window leaves VT_EMPTY with S_FALSE; a focused control that maps to no
    // element reports the client as 0.
    if (!HasFocus(manager_->GetWindow())) return S_FALSE;
    return Child(AccessibleTree(*manager_).ElementFor(manager_->FocusedControl()), focus);
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    Empty(selection);
    if (!manager_ || !manager_->GetWindow()) return CO_E_OBJNOTCONNECTED;
    AccessibleTree tree(*manager_);
    // Only the first selected element in child order is reported, as a single VT_I4.
    for (LONG id = 1; id <= tree.Count(); ++id) {
        if (tree.State(id) & STATE_SYSTEM_SELECTED) return Child(id, selection);
    }
    return S_FALSE;
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    return FAILED(hr) ? hr : Text(AccessibleTree(*manager_).DefaultAction(id), action);
}

// ---- Methods -----------------------------------------------------------------------------------

HRESULT AccessibleWindow::accSelect(LONG flags, VARIANT child) {
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    if (FAILED(hr)) return hr;
    // Only the take-focus and take-selection flags are handled; any other flag is rejected after
    // the child has been checked.
    if (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) return E_INVALIDARG;
    ControlUI* control = AccessibleTree(*manager_).At(id);
    // Hidden or disabled controls, and the client itself, are left alone with S_FALSE.
    if (!control || !control->IsVisible() || !control->IsEnabled()) return S_FALSE;
    if (flags & SELFLAG_TAKESELECTION) {
        auto* item = As<ListElementUI>(control);
        // Selection goes through the item's owning list by index; an item without an owner cannot
        // be selected.
        if (!item || !item->GetOwner()) return S_FALSE;
        item->GetOwner()->SelectIndex(item->GetIndex(), false);
    }
    // Taking the selection may have changed the tree: the control is looked up again.
    if (flags & SELFLAG_TAKEFOCUS) {
        if (ControlUI* again = AccessibleTree(*manager_).At(id)) manager_->FocusControl(again);
    }
    return S_OK;
}

HRESULT AccessibleWindow::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    if (FAILED(hr)) return hr;
    HWND window = manager_->GetWindow();
    RECT r;
    // Control bounds are client coordinates; the client itself uses its client rectangle.
    if (ControlUI* control = AccessibleTree(*manager_).At(id)) r = control->GetBounds();
    else GetClientRect(window, &r);
    // The RECT is converted as two POINTs, its corners, from client to screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT AccessibleWindow::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    Empty(end);
    LONG id = 0;
    HRESULT hr = Resolve(start, id);
    if (FAILED(hr)) return hr;
    // Directions outside the NAVDIR_* range are rejected before a tree is built.
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD) return E_INVALIDARG;
    LONG found = AccessibleTree(*manager_).Navigate(id, direction);
    // When nothing lies in that direction, the result is S_FALSE with VT_EMPTY.
    return found ? Child(found, end) : S_FALSE;
}

HRESULT AccessibleWindow::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_POINTER;
    Empty(child);
    if (!manager_ || !manager_->GetWindow()) return CO_E_OBJNOTCONNECTED;
    HWND window = manager_->GetWindow();
    POINT point = {x, y};
    // The point arrives in screen coordinates and is converted to client coordinates for the tree;
    // points outside the client area belong to no child here.
    ScreenToClient(window, &point);
    RECT client;
    GetClientRect(window, &client);
    if (!PtInRect(&client, point)) return S_FALSE;
    // A HitTest result of 0 comes back as the client itself.
    return Child(AccessibleTree(*manager_).HitTest(point), child);
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
    LONG id = 0;
    HRESULT hr = Resolve(child, id);
    if (FAILED(hr)) return hr;
    AccessibleTree tree(*manager_);
    // Only ids with a default verb can act; the client has none, so id 0 gets
    // DISP_E_MEMBERNOTFOUND.
    if (tree.DefaultAction(id).IsEmpty()) return DISP_E_MEMBERNOTFOUND;
    // The window checks when it gets the message that the control is still one of its elements.
    PostMessageW(manager_->GetWindow(), ActionMessage(), 0 /* the default action */, reinterpret_cast<LPARAM>(tree.At(id)));
    // S_OK means the action was posted, not that it has run.
    return S_OK;
}

}  // namespace sky
