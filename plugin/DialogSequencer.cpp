#include "plugin/DialogSequencer.h"

#include "dialogs/LoginDialog.h"
#include "dialogs/NewFolderDialog.h"
#include "dialogs/ResultDialog.h"
#include "dialogs/UploadingDialog.h"
#include "dialogs/SkinnedDialog.h"
#include "dialogs/UploadPanel.h"

namespace sky {

namespace {
DialogSequencer* g_sequencer = nullptr;
}

DialogSequencer* GetDialogSequencer() { return g_sequencer; }

DialogSequencer* CreateDialogSequencer() {
    if (!g_sequencer) g_sequencer = new DialogSequencer();
    return g_sequencer;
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

void DialogSequencer::MoveCentreTo(HWND window, int cx, int cy) {
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    MoveWindow(window, cx - w / 2, cy - h / 2, w, h, TRUE);
}

bool DialogSequencer::ShowLoginDialog(HWND parent) {
    // The dialog deletes itself when its window goes; the pointer is only used while its loop runs.
    auto* dialog = new LoginDialog();
    loginDialog_ = dialog;
    if (!dialog->CreateWnd(parent, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) {
        loginDialog_ = nullptr;
        delete dialog;
        return true;
    }
    if (centreOnCreate_) dialog->CenterOnOwner();
    else MoveCentreTo(dialog->GetHWND(), centreX_, centreY_);
    dialog->PrepareToShow();
    UINT result = dialog->RunModal();
    loginDialog_ = nullptr;
    // The upload panel follows a login only while a window of ours is in front; otherwise the
    // workflow ends here.
    if (result == kLoggedIn && GetForegroundWindow()) ShowUploadPanel(GetActiveWindow());
    return true;
}

bool DialogSequencer::ShowUploadPanel(HWND parent) {
    auto* panel = new UploadPanel();
    uploadPanel_ = panel;
    if (!panel->CreateWnd(parent, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) {
        uploadPanel_ = nullptr;
        delete panel;
        return true;
    }
    panel->SetUserName(std::u16string(userName_));
    MoveCentreTo(panel->GetHWND(), centreX_, centreY_);
    panel->PrepareToShow();
    UINT result = panel->RunModal();
    uploadPanel_ = nullptr;
    if (result == kSwitchUser) ShowLoginDialog(GetActiveWindow());
    return true;
}

bool DialogSequencer::ShowNewFolderDialog(HWND parent) {
    auto* dialog = new NewFolderDialog();
    newFolderDialog_ = dialog;
    if (!dialog->CreateWnd(parent, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) {
        newFolderDialog_ = nullptr;
        delete dialog;
        return true;
    }
    dialog->CenterOnOwner();
    dialog->PrepareToShow();
    UINT result = dialog->RunModal();
    newFolderDialog_ = nullptr;
    if (result == kCreatedForUpload) ShowUploadingDialog(picturePath_, newFolderName_, parent);
    return true;
}

bool DialogSequencer::ShowUploadingDialog(std::u16string picturePath, std::u16string albumName, HWND parent) {
    auto* dialog = new UploadingDialog();
    dialog->SetUploadTarget(picturePath, albumName);
    uploadingDialog_ = dialog;
    if (!dialog->CreateWnd(parent, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) {
        uploadingDialog_ = nullptr;
        delete dialog;
        return true;
    }
    dialog->CenterOnOwner();
    dialog->PrepareToShow();
    UINT result = dialog->RunModal();
    uploadingDialog_ = nullptr;
    if (result == kUploadSucceeded) ShowResultDialog(parent, kUploadSucceededResult);
    else if (result == kUploadFailed) ShowResultDialog(parent, kUploadFailedResult);
    return true;
}

bool DialogSequencer::ShowResultDialog(HWND parent, int32_t kind) {
    auto* dialog = new ResultDialog();
    resultDialog_ = dialog;
    if (!dialog->CreateWnd(parent, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) {
        resultDialog_ = nullptr;
        delete dialog;
        return true;
    }
    dialog->CenterOnOwner();
    dialog->SetKind(kind, std::u16string(resultMessage_));
    dialog->PrepareToShow();
    UINT result = dialog->RunModal();
    resultDialog_ = nullptr;
    if (result == kRetryAlbumList) {
        if (uploadPanel_) uploadPanel_->SetLoading(true);
    } else if (result == kRetryUpload) {
        ShowUploadingDialog(picturePath_, uploadPanel_ ? uploadPanel_->SelectedAlbum() : std::u16string(), parent);
    }
    return true;
}

bool DialogSequencer::OnDialogCommand(int32_t code) {
    switch (code) {
        case kStartWorkflow:
            ShowLoginDialog(GetActiveWindow());
            break;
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
