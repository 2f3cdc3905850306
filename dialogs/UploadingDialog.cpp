/*
 * Shows the progress of one upload. SetUpDialog registers the dialog in live_, sets the bar to run
 * from 0 to kProgressScale and starts the upload of picturePath_ into albumName_. The static
 * OnUploadProgress reaches the dialog only through live_. An ongoing report moves the bar. The
 * final report stores the outcome and the message, then passes a value one above the maximum,
 * which makes ShowProgress give both to the command sink as kUploadFinished. Cancelling marks the
 * upload failed, stops it and closes the dialog with 0.
 */
#include "dialogs/UploadingDialog.h"

#include "ui/controls/ControlCast.h"
#include "ui/controls/ProgressUI.h"

#include <algorithm>

namespace sky {

UploadingDialog::~UploadingDialog() {
    if (live_ == this) live_ = nullptr;
}

void UploadingDialog::OnWindowDestroyed(HWND window) {
    SkinnedDialog::OnWindowDestroyed(window);
    // Progress that arrives later must find no dialog.
    if (live_ == this) live_ = nullptr;
}

void UploadingDialog::SetUpDialog() {
    live_ = this;
    shownProgress_ = 0;
    progressMax_ = kProgressScale;
    if (auto* bar = As<ProgressUI>(manager_.ControlByName(u"progressbar"))) {
        bar->SetMin(0);
        bar->SetMax(progressMax_);
        bar->SetValue(0);
    }
    Cloud().StartUpload(picturePath_, albumName_, &UploadingDialog::OnUploadProgress);
}

void UploadingDialog::OnUploadProgress(UploadProgress* progress) {
    UploadingDialog* self = live_;
    if (!self || !progress) return;
    if (progress->finished) {
        self->outcome_ = progress->success ? kUploadSucceeded : kUploadFailed;
        self->resultMessage_ = progress->message;
        // One past the top: the upload has ended and the sequencer takes over.
        self->ShowProgress(self->progressMax_ + 1);
        return;
    }
    // Clamped so that an ongoing report can never pass the maximum: a report of kProgressScale + 5
    // is shown as kProgressScale, instead of being taken as the end of the upload.
    self->ShowProgress(std::min(progress->progress, kProgressScale));
}

void UploadingDialog::ShowProgress(int32_t value) {
    // A value below kFirstShownProgress leaves both the bar and shownProgress_ unchanged.
    if (value < kFirstShownProgress) return;
    if (value <= progressMax_) {
        shownProgress_ = value;
        if (auto* bar = As<ProgressUI>(manager_.ControlByName(u"progressbar"))) bar->SetValue(value);
        return;
    }
    if (DialogCommandSink* sink = CommandSink()) {
        // The message is set before the command, so the sink already holds it while it handles
        // kUploadFinished.
        sink->SetResultMessage(resultMessage_);
        sink->OnDialogCommand(kUploadFinished);
    }
}

void UploadingDialog::Notify(Notification& n) {
    if (!n.sender || n.type != u"click") return;
    UIString name = n.sender->GetName();
    if (name == u"closebtn" || name == u"canceupload") {
        // A cancel counts as a failed upload.
        outcome_ = kUploadFailed;
        Cloud().CancelUpload();
        CloseWithResult(0);
    }
}

LRESULT UploadingDialog::TranslateFilter(UINT message, WPARAM wParam, LPARAM, bool&) {
    // The cancel button is the only tab stop.
    if (message == WM_KEYDOWN && wParam == VK_TAB) StepOverCloseButton(u"canceupload", u"canceupload");
    return 0;
}

}  // namespace sky
