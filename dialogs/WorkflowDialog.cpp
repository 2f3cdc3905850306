#include "dialogs/WorkflowDialog.h"

#include "plugin/DialogSequencer.h"
#include "ui/controls/ControlUI.h"

namespace sky {

std::u16string WorkflowDialog::TextOf(const char16_t* name) const {
    ControlUI* control = Named(name);
    return control ? control->GetText().ToU16() : std::u16string();
}

bool WorkflowDialog::HasFocus(const char16_t* name) const {
    ControlUI* control = Named(name);
    return control && control->IsFocused();
}

void WorkflowDialog::FocusNamed(const char16_t* name) {
    if (ControlUI* control = Named(name)) manager_.FocusControl(control);
}

bool WorkflowDialog::CursorOver(const char16_t* name) {
    ControlUI* control = Named(name);
    if (!control) return false;
    RECT r = control->GetBounds();
    return IsCursorInRect(hwnd_, r.left, r.top, r.right, r.bottom);
}

void WorkflowDialog::ShowLinkCursor(bool overLink) { SetCursor(LoadCursorW(nullptr, overLink ? IDC_HAND : IDC_ARROW)); }

void WorkflowDialog::SendCommand(int32_t code) {
    if (DialogSequencer* sequencer = GetDialogSequencer()) sequencer->OnDialogCommand(code);
}

}  // namespace sky
