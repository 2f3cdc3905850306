#pragma once
// Tells screen readers that a control changed (WinEvents): focus, state, name, value, and alerts for
// messages that say something went wrong. Nothing is sent for a control that is not one of its
// window's accessible elements, or while no one listens for that event.
#include <windows.h>

namespace sky {

class ControlUI;

class AccessibleEvents {
public:
    // event: EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE,
    // EVENT_OBJECT_VALUECHANGE or EVENT_SYSTEM_ALERT, for control as a child of its window's client.
    static void Raise(DWORD event, ControlUI* control);
    // The control's text changed: a new name for a label or a button, a new value for an edit.
    static void TextChanged(ControlUI* control);
    // Sets the checked state of a control that stands in for a check box drawn from other parts,
    // and says so when it changed.
    static void SetChecked(ControlUI* control, bool checked);
};

}  // namespace sky
