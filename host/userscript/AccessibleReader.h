#pragma once
// Reads a window as a screen reader does, through oleacc only: the client object that
// WM_GETOBJECT gives, its children in order with role, name, value and state, and their default
// actions. The walk-through's transcript and the accessibility tests read the dialogs this way.
#include <string>
#include <vector>

#include <windows.h>
#include <oleacc.h>

namespace sky::userscript {

class AccessibleReader {
public:
    struct Element {
        LONG child = 0;  // the child's number under the client object
        LONG role = 0;
        std::wstring name;
        std::wstring value;
        DWORD state = 0;
    };

    // The client object of window (one reference for the caller), or null.
    static IAccessible* ClientOf(HWND window);
    // Every child of the window's client object, in order; shownOnly leaves out the invisible ones.
    static std::vector<Element> Children(HWND window, bool shownOnly);
    // The child named name (the first shown one), or 0.
    static LONG FindChild(HWND window, const std::wstring& name);
    // Asks for the default action of child; the HRESULT of the call.
    static HRESULT DoDefaultAction(HWND window, LONG child);
    // The name of the object an event was about, as a hook reads it.
    static std::wstring EventName(HWND window, LONG object, LONG child);
    // "role<TAB>name<TAB>value<TAB>states" with the system's texts for role and states.
    static std::wstring Line(const Element& element);
    // The window's title line and one line per shown child, in order.
    static std::wstring Transcript(HWND window);
    static std::wstring RoleText(LONG role);
    static std::wstring StateText(DWORD state);
};

}  // namespace sky::userscript
