#include "dialogs/WorkflowDialog.h"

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

// Cancelling the focus step right after focusing keeps the first paint from moving the focus one
// stop on, which is what PrepareToShow's default relies on.
void WorkflowDialog::OpenWithFocusOn(const char16_t* name) {
    FocusNamed(name);
    manager_.CancelFocusStep();
}

// Tab from the last stop (or Shift+Tab from the first) lands the focus on the close button here;
// the framework's own Tab step that follows then moves it one stop further, past the button.
void WorkflowDialog::StepOverCloseButton(const char16_t* first, const char16_t* last) {
    if (HasFocus(ShiftDown() ? first : last)) FocusNamed(u"closebtn");
}

bool WorkflowDialog::CursorOver(const char16_t* name) {
    ControlUI* control = Named(name);
    if (!control) return false;
    RECT r = control->GetBounds();
    return IsCursorInRect(hwnd_, r.left, r.top, r.right, r.bottom);
}

void WorkflowDialog::ShowLinkCursor(bool overLink) { SetCursor(LoadCursorW(nullptr, overLink ? IDC_HAND : IDC_ARROW)); }

void WorkflowDialog::SendCommand(int32_t code) {
    if (sink_) sink_->OnDialogCommand(code);
}

namespace {

// Stands in while no controller is installed: nothing starts, so no completion ever comes.
class NoCloud final : public CloudOperations {
public:
    bool FillLoginRecord(LoginRecord&) override { return false; }
    bool StartLogin(const LoginRecord&, LoginDone) override { return false; }
    bool Logout(bool) override { return false; }
    int32_t LoadAlbumList(ListDone) override { return -1; }
    int32_t CreateAlbumFolder(const std::u16string&, FolderDone) override { return -1; }
    int32_t StartUpload(std::u16string, std::u16string, UploadDone) override { return -1; }
    void CancelUpload() override {}
};

}  // namespace

CloudOperations& WorkflowDialog::Cloud() {
    static NoCloud none;
    return cloud_ ? *cloud_ : none;
}

}  // namespace sky
