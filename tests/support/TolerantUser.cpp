#include "support/TolerantUser.h"

#include "support/DialogPlaces.h"

#include <algorithm>

namespace skytest {

namespace {
constexpr UINT kTickMs = 20;

// The dialog in front: the only enabled one (a modal dialog disables its owner).
HWND Front() {
    for (HWND dialog : Dialogs()) {
        if (IsWindowEnabled(dialog)) return dialog;
    }
    return nullptr;
}
}  // namespace

const char* TolerantUser::Name(Where where) {
    switch (where) {
        case Where::kNothing: return "before any dialog";
        case Where::kLogin: return "login";
        case Where::kPanel: return "panel";
        case Where::kUploading: return "uploading";
        case Where::kResult: return "result";
    }
    return "";
}

void TolerantUser::Start() {
    running_ = this;
    start_ = changed_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, kTickMs, &TolerantUser::Tick);
}

void TolerantUser::Stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (running_ == this) running_ = nullptr;
}

void CALLBACK TolerantUser::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (running_) running_->OnTick();
}

TolerantUser::Where TolerantUser::Classify(HWND dialog) const {
    if (dialog == Login()) return Where::kLogin;
    if (dialog == Panel()) return Where::kPanel;
    // The three small dialogs share a size: the first one after "上传" is the uploading dialog.
    if (dialog == uploading_ || (!uploading_ && uploadClicked_)) return Where::kUploading;
    return Where::kResult;
}

void TolerantUser::OnTick() {
    // An action that runs a message loop of its own would tick again inside.
    if (inTick_) return;
    inTick_ = true;
    DWORD now = GetTickCount();
    std::vector<HWND> open = Dialogs();
    if (open != open_) {
        open_ = open;
        changed_ = now;
        escalation_ = 0;
    }
    if (now - start_ > kGiveUpMs) {
        gaveUp_ = true;
        CloseDialogs();
    } else if (HWND front = Front()) {
        Act(front, Classify(front), now - changed_ > kStuckMs * (escalation_ + 1));
    }
    inTick_ = false;
}

void TolerantUser::Act(HWND front, Where where, bool stuck) {
    furthest_ = std::max(furthest_, where);
    if (where == Where::kUploading && !uploading_) uploading_ = front;
    if (stuck) {
        // First the dialog's own way out, then the window's.
        ++closedStuck_;
        if (escalation_++ == 0) ClickAt(front, where == Where::kUploading ? kCancelUpload : kCloseButton);
        else PostMessageW(front, WM_CLOSE, 1, 0);
        return;
    }
    switch (where) {
        case Where::kLogin:
            // The automatic login is asked for before the dialog shows; when it was not, the
            // dialog waits for someone to type, and this user leaves instead.
            if (!loginClosed_ && cloud_.Calls(L"Login(").empty()) {
                loginClosed_ = true;
                ClickAt(front, kCloseButton);
            }
            break;
        case Where::kPanel:
            // A button still disabled (the list loading) ignores the click. Once an upload ran,
            // the panel in front again means the workflow went back to it: the user leaves.
            if (uploading_) {
                if (!panelClosed_) ClickAt(front, kPanelClose);
                panelClosed_ = true;
            } else {
                uploadClicked_ = true;
                ClickAt(front, kUploadButton);
            }
            break;
        case Where::kResult:
            if (front != confirmedDialog_) {
                confirmedDialog_ = front;
                confirmed_ = true;
                ClickAt(front, kResultOk);
            }
            break;
        default:
            break;  // the login or the upload runs by itself
    }
}

}  // namespace skytest
