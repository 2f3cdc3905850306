#pragma once
// A window's controls as a screen reader sees them: a flat list of elements in tree order (which
// is the Tab order), numbered from 1 as children of the window's client object, each with a role,
// a name, a value and states as the matching native control would give them. Layout containers,
// scroll bars, plain spacers and what a layout marks accrole="none" are left out; hidden controls
// stay in (with the invisible state), so that a child's number holds while parts of a dialog show
// and hide. Built anew for every question: it holds no control beyond the call.
#include "ui/core/UIString.h"

#include <vector>

#include <windows.h>

namespace sky {

class ControlUI;
class WindowManager;

class AccessibleTree {
public:
    explicit AccessibleTree(const WindowManager& manager);

    // The child number of control in its window (0: not an element).
    static LONG ChildIdOf(const WindowManager& manager, const ControlUI* control);  // by ElementFor

    LONG Count() const { return static_cast<LONG>(elements_.size()); }
    // The element with child number id, or none.
    ControlUI* At(LONG id) const;
    LONG IdOf(const ControlUI* control) const;
    // The element that speaks for control: itself, the element around it, or for a part a layout
    // leaves out (the box and text drawn over a check box's stand-in) the shown element that covers
    // its middle; 0 when there is none.
    LONG ElementFor(const ControlUI* control) const;
    // Whether the window is a list (a combo's open list) rather than a dialog's client area.
    bool IsList() const;

    LONG Role(LONG id) const;
    UIString Name(LONG id) const;
    // False when the element has no value (or hides it: a password).
    bool Value(LONG id, UIString& value) const;
    DWORD State(LONG id) const;
    // The verb of the default action; empty when there is none.
    UIString DefaultAction(LONG id) const;
    // The shown element under a point of the client area; 0 for the client itself.
    LONG HitTest(POINT client) const;
    // From element id (0: the client) in direction dir (NAVDIR_*); 0 when there is nothing there.
    LONG Navigate(LONG id, LONG dir) const;
    // Text with the inline markup of a label left out.
    static UIString PlainText(const UIString& text, bool markup);

private:
    bool Shown(LONG id) const;
    // The text of the label standing before element id in the same container, for controls whose
    // own text is a value (edits, combos, progress bars).
    UIString LabelBefore(LONG id) const;

    const WindowManager& manager_;
    std::vector<ControlUI*> elements_;  // not owned
};

}  // namespace sky
