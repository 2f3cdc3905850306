/*
 * Lets the user name a new folder and asks the cloud service to create it, either alone or as the
 * target of the upload. SetUpDialog registers the dialog in live_, which the destructor and
 * OnWindowDestroyed clear, and the static OnFolderDone reaches the dialog only through it, so an
 * answer that arrives after the window is gone does nothing. Create disables both buttons until
 * that answer comes back. A success sends kFolderCreated; a failure shows the service's message in
 * red under the input, and typing in the name hides it again.
 */
#include "dialogs/NewFolderDialog.h"

#include "ui/controls/ControlCast.h"
#include "ui/controls/LabelUI.h"
#include "ui/core/AccessibleEvents.h"

namespace sky {

NewFolderDialog::~NewFolderDialog() {
    // Cleared only when it still points here, so a newer dialog's registration stays.
    if (live_ == this) live_ = nullptr;
}

void NewFolderDialog::OnWindowDestroyed(HWND window) {
    SkinnedDialog::OnWindowDestroyed(window);
    // A creation that ends later must find no dialog.
    if (live_ == this) live_ = nullptr;
}

void NewFolderDialog::SetUpDialog() {
    live_ = this;
    ShowError(false, u"", kRed);
}

void NewFolderDialog::ShowError(bool show, const std::u16string& text, DWORD colour) {
    // Set before the lookup, so Notify still treats the error as shown even when the label is
    // missing.
    errorShown_ = show;
    ControlUI* control = manager_.ControlByName(u"classname_error");
    if (!control) return;
    // Only a LabelUI takes the colour; any control takes the text and the visibility.
    if (auto* label = As<LabelUI>(control)) label->SetTextColor(colour);
    control->SetText(text);
    control->SetVisible(show);
}

void NewFolderDialog::SetButtonsEnabled(bool enable) {
    for (const char16_t* name : {u"new_btn", u"newupload_btn"}) {
        if (ControlUI* button = manager_.ControlByName(name)) button->SetEnabled(enable);
    }
}

void NewFolderDialog::Create(bool upload) {
    std::u16string name = TextOf(u"input_name");
    uploadRequested_ = upload;
    // A plain creation leaves folderName_ as it was.
    if (upload) folderName_ = name;
    SetButtonsEnabled(false);
    Cloud().CreateAlbumFolder(name, &NewFolderDialog::OnFolderDone);
}

void NewFolderDialog::OnFolderDone(FolderResult* result) {
    NewFolderDialog* self = live_;
    // A report that is not yet done is ignored, and the buttons stay disabled.
    if (!self || !result || !result->done) return;
    if (result->success) {
        // The controller trims the name: the upload goes into the folder as it was created.
        if (self->uploadRequested_) self->folderName_ = result->name;
        SendCommand(kFolderCreated);
    } else {
        self->ShowError(true, result->message, kRed);
        AccessibleEvents::Raise(EVENT_SYSTEM_ALERT, self->manager_.ControlByName(u"classname_error"));
    }
    // Re-enabled after either outcome, so the user can try another name or create again.
    self->SetButtonsEnabled(true);
}

void NewFolderDialog::Notify(Notification& n) {
    if (!n.sender) return;
    UIString name = n.sender->GetName();
    if (n.type == u"click") {
        if (name == u"closebtn") CloseWithResult(kClosed);
        else if (name == u"new_btn") Create(false);
        else if (name == u"newupload_btn") Create(true);
    } else if (n.type == u"textchanged" && name == u"input_name" && errorShown_) {
        // The error is hidden at the first edit of the name, and only while it is shown.
        ShowError(false, u"", kRed);
    }
}

LRESULT NewFolderDialog::TranslateFilter(UINT message, WPARAM wParam, LPARAM, bool&) {
    // The name field and "newupload_btn" are the first and the last tab stop.
    if (message == WM_KEYDOWN && wParam == VK_TAB) StepOverCloseButton(u"input_name", u"newupload_btn");
    return 0;
}

}  // namespace sky
