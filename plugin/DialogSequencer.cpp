#include "plugin/DialogSequencer.h"

#include "dialogs/LoginDialog.h"
#include "dialogs/NewFolderDialog.h"
#include "dialogs/ResultDialog.h"
#include "dialogs/UploadingDialog.h"
#include "dialogs/SkinnedDialog.h"
#include "dialogs/UploadPanel.h"
#include "dialogs/WorkflowDialog.h"

#include <algorithm>
#include <memory>

namespace sky {

namespace {
DialogSequencer* g_sequencer = nullptr;
}

DialogSequencer* GetDialogSequencer() { return g_sequencer; }

DialogSequencer* CreateDialogSequencer() {
    if (!g_sequencer) g_sequencer = new DialogSequencer();
    return g_sequencer;
}

DialogSequencer::DialogSequencer() { WorkflowDialog::InstallCommandSink(this); }

DialogSequencer::~DialogSequencer() {
    if (WorkflowDialog::CommandSink() == this) WorkflowDialog::InstallCommandSink(nullptr);
}

void DestroyDialogSequencer() {
    delete g_sequencer;
    g_sequencer = nullptr;
}

void DialogSequencer::RememberCentre(HWND window) {
    RECT r;
    if (!GetWindowRect(window, &r)) return;
    centreX_ = r.left + (r.right - r.left) / 2;
    centreY_ = r.top + (r.bottom - r.top) / 2;
    centreOnCreate_ = false;
}

template <class Dialog, class Configure>
UINT DialogSequencer::RunDialog(Dialog* dialog, Dialog*& slot, HWND parent, Placement placement, Configure configure) {
    // The workflow is ending (UnInit, the session's end, the host's WM_QUIT): nothing new opens.
    if (ending_ || WndX::QuitReceived()) {
        delete dialog;  // its window was never made
        return 0;
    }
    // The pointer is only used while the window exists: commands may come as soon as it is made.
    slot = dialog;
    if (!dialog->CreateWnd(parent, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) {
        slot = nullptr;  // and the dialog is gone: it deletes itself, with or without a window
        return 0;
    }
    HWND window = dialog->GetHWND();
    // Until its loop runs, a failure (out of memory) takes the hidden window along, and with it
    // the dialog: nothing half-made outlives the workflow, and the slot never names a dialog gone.
    struct Unmade {
        HWND window;
        Dialog*& slot;
        bool shown = false;
        ~Unmade() {
            if (shown) return;
            slot = nullptr;
            if (IsWindow(window)) DestroyWindow(window);
        }
    } unmade{window, slot};
    configure(*dialog);
    if (placement == Placement::kOnOwner) dialog->CenterOnOwner();
    else dialog->CenterAt(centreX_, centreY_);
    dialog->PrepareToShow();
    openWindows_.push_back(window);
    unmade.shown = true;
    UINT result = dialog->RunModal();
    openWindows_.erase(std::find(openWindows_.begin(), openWindows_.end(), window));
    slot = nullptr;
    return result;
}

bool DialogSequencer::ShowLoginDialog(HWND parent) {
    Placement placement = centreOnCreate_ ? Placement::kOnOwner : Placement::kRememberedCentre;
    UINT result = RunDialog(new LoginDialog(), loginDialog_, parent, placement, [](LoginDialog&) {});
    // The upload panel follows a login only while a window of ours is in front; otherwise the
    // workflow ends here.
    if (result == kLoggedIn && GetForegroundWindow()) ShowUploadPanel(GetActiveWindow());
    return true;
}

bool DialogSequencer::ShowUploadPanel(HWND parent) {
    UINT result = RunDialog(new UploadPanel(), uploadPanel_, parent, Placement::kRememberedCentre,
                            [this](UploadPanel& panel) { panel.SetUserName(std::u16string(userName_)); });
    if (result == kSwitchUser) ShowLoginDialog(GetActiveWindow());
    return true;
}

bool DialogSequencer::ShowNewFolderDialog(HWND parent) {
    UINT result = RunDialog(new NewFolderDialog(), newFolderDialog_, parent, Placement::kOnOwner, [](NewFolderDialog&) {});
    if (result == kCreatedForUpload) ShowUploadingDialog(picturePath_, newFolderName_, parent);
    return true;
}

bool DialogSequencer::ShowUploadingDialog(std::u16string picturePath, std::u16string albumName, HWND parent) {
    // Held here until RunDialog takes it: copying the target may fail to allocate.
    auto dialog = std::make_unique<UploadingDialog>();
    dialog->SetUploadTarget(picturePath, albumName);
    UINT result = RunDialog(dialog.release(), uploadingDialog_, parent, Placement::kOnOwner, [](UploadingDialog&) {});
    if (result == kUploadSucceeded) ShowResultDialog(parent, kUploadSucceededResult);
    else if (result == kUploadFailed) ShowResultDialog(parent, kUploadFailedResult);
    return true;
}

bool DialogSequencer::ShowResultDialog(HWND parent, int32_t kind) {
    UINT result = RunDialog(new ResultDialog(), resultDialog_, parent, Placement::kOnOwner,
                            [&](ResultDialog& dialog) { dialog.SetKind(kind, std::u16string(resultMessage_)); });
    if (result == kRetryAlbumList) {
        if (uploadPanel_) uploadPanel_->SetLoading(true);
    } else if (result == kRetryUpload) {
        ShowUploadingDialog(picturePath_, uploadPanel_ ? uploadPanel_->SelectedAlbum() : std::u16string(), parent);
    }
    return true;
}

void DialogSequencer::CloseAllDialogs() {
    // A request to close that outlived its workflow finds a new one running: it is not for that.
    if (!ending_) return;
    // Innermost first; a copy, since each loop that ends takes its window off the list.
    std::vector<HWND> open = openWindows_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (IsWindow(*it)) DestroyWindow(*it);
    }
}

bool DialogSequencer::OnDialogCommand(int32_t code) {
    if (code == kStartWorkflow) {
        ending_ = false;
        ShowLoginDialog(GetActiveWindow());
        return true;
    }
    if (ending_) return true;
    switch (code) {
        case kLoginClosed:
            if (loginDialog_) {
                RememberCentre(loginDialog_->GetHWND());
                loginDialog_->CloseWithResult(kClosed);
            }
            break;
        case kLoggedIn:
            if (loginDialog_) {
                userName_ = loginDialog_->AccountName();
                RememberCentre(loginDialog_->GetHWND());
                loginDialog_->CloseWithResult(kLoggedIn);
            }
            break;
        case kPanelClosed:
            if (uploadPanel_) {
                RememberCentre(uploadPanel_->GetHWND());
                uploadPanel_->CloseWithResult(kClosed);
            }
            break;
        case kSwitchUser:
            if (uploadPanel_) {
                RememberCentre(uploadPanel_->GetHWND());
                uploadPanel_->CloseWithResult(kSwitchUser);
            }
            break;
        case kUploadClicked:
            if (uploadPanel_) ShowUploadingDialog(picturePath_, uploadPanel_->SelectedAlbum(), uploadPanel_->GetHWND());
            break;
        case kAlbumListFailed:
            if (uploadPanel_) ShowResultDialog(uploadPanel_->GetHWND(), kAlbumListFailedResult);
            break;
        case kUploadFinished:
            if (uploadingDialog_) uploadingDialog_->CloseWithResult(static_cast<UINT>(uploadingDialog_->Outcome()));
            break;
        case kRetryAlbumList:
        case kRetryUpload:
            if (resultDialog_) resultDialog_->CloseWithResult(static_cast<UINT>(code));
            break;
        case kResultConfirmed:
            if (resultDialog_) resultDialog_->CloseWithResult(kResultConfirmed);
            if (uploadPanel_) {
                RememberCentre(uploadPanel_->GetHWND());
                uploadPanel_->CloseWithResult(kClosed);
            }
            break;
        case kNewFolderClicked:
            if (uploadPanel_) ShowNewFolderDialog(uploadPanel_->GetHWND());
            break;
        case kFolderCreated:
            if (newFolderDialog_) {
                if (newFolderDialog_->UploadRequested()) {
                    newFolderName_ = newFolderDialog_->FolderName();
                    newFolderDialog_->CloseWithResult(kCreatedForUpload);
                } else {
                    newFolderDialog_->CloseWithResult(kFolderCreated);
                }
            }
            // The panel lists the albums again, the new one preselected.
            if (uploadPanel_) uploadPanel_->SetLoading(true);
            break;
        case kLoginFailed:
            if (loginDialog_) loginDialog_->EnableInputs(true);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace sky
