/*
 * Sends WinEvents about controls, addressing each control by its child number under its window's
 * client object. Raise drops the event when the control has no window, when no hook listens for
 * that event, or when the tree gives no positive child number. TextChanged picks value change or
 * name change by the control's kind; SetChecked stores the state and raises a state change only
 * when it differs.
 */
#include "ui/core/AccessibleEvents.h"

#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/EditUI.h"
#include "ui/core/AccessibleTree.h"
#include "ui/core/WindowManager.h"

namespace sky {

void AccessibleEvents::Raise(DWORD event, ControlUI* control) {
    if (!control) return;
    WindowManager* manager = control->GetWindowManager();
    if (!manager || !manager->GetWindow()) return;
    // Asked first: finding the child's number walks the tree, and mostly no one listens.
    if (!IsWinEventHookInstalled(event)) return;
    LONG child = AccessibleTree::ChildIdOf(*manager, control);
    if (child <= 0) return;
    NotifyWinEvent(event, manager->GetWindow(), OBJID_CLIENT, child);
}

void AccessibleEvents::TextChanged(ControlUI* control) {
    // Edits report a text change as a new value; every other control reports it as a new name.
    Raise(As<EditUI>(control) ? EVENT_OBJECT_VALUECHANGE : EVENT_OBJECT_NAMECHANGE, control);
}

void AccessibleEvents::SetChecked(ControlUI* control, bool checked) {
    if (!control) return;
    AccessibleInfo& info = control->EditAccessibleInfo();
    AccessibleInfo::Checked now = checked ? AccessibleInfo::Checked::kYes : AccessibleInfo::Checked::kNo;
    // Setting the same state again sends nothing.
    if (info.checked == now) return;
    info.checked = now;
    Raise(EVENT_OBJECT_STATECHANGE, control);
}

}  // namespace sky
