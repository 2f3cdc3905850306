#pragma once
// Runs the upload workflow as a chain of modal dialogs. Dialogs report what the user did and how
// the service answered as DialogCommand codes; the sequencer closes a dialog with a code, opens the
// next one, or changes the state of an open one. The code a modal loop ends with decides what
// follows, so Upload returns only when the whole chain has ended.
#include "dialogs/DialogCommand.h"

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace sky {

class LoginDialog;
class UploadPanel;
class NewFolderDialog;
class UploadingDialog;
class ResultDialog;

class DialogSequencer final : public DialogCommandSink {
public:
    // Installs itself as the receiver of the dialogs' commands while it lives.
    DialogSequencer();
    ~DialogSequencer();
    DialogSequencer(const DialogSequencer&) = delete;
    DialogSequencer& operator=(const DialogSequencer&) = delete;

    void SetPicturePath(const std::u16string& path) { picturePath_ = path; }
    void SetResultMessage(const std::u16string& message) override { resultMessage_ = message; }
    bool OnDialogCommand(int32_t code) override;
    // From now until the next workflow starts, no dialog opens and commands are ignored.
    void StopOpeningDialogs() { ending_ = true; }
    // Once StopOpeningDialogs was called: destroys every open dialog of the workflow, innermost
    // first; each loop then ends.
    void CloseAllDialogs();

    bool ShowLoginDialog(HWND parent);
    bool ShowUploadPanel(HWND parent);
    bool ShowNewFolderDialog(HWND parent);
    bool ShowUploadingDialog(std::u16string picturePath, std::u16string albumName, HWND parent);
    bool ShowResultDialog(HWND parent, int32_t kind);
    void RememberCentre(HWND window);

    // For tests of placement: the centre the next login dialog gets.
    bool CentresOnCreate() const { return centreOnCreate_; }
    POINT RememberedCentre() const { return {centreX_, centreY_}; }
    const std::u16string& UserName() const { return userName_; }

private:
    // Where a dialog opens: centred on its owner, or centred where the previous dialog was.
    enum class Placement { kOnOwner, kRememberedCentre };
    // What every Show function does: creates the dialog's window (on failure the dialog is deleted
    // and 0 returned), lets `configure` fill it, places it, moves the focus, runs its modal loop and
    // returns the code it ended with. `slot` points at the dialog while its window exists; the
    // dialog deletes itself when its window goes.
    template <class Dialog, class Configure>
    UINT RunDialog(Dialog* dialog, Dialog*& slot, HWND parent, Placement placement, Configure configure);

    LoginDialog* loginDialog_ = nullptr;
    UploadPanel* uploadPanel_ = nullptr;
    UploadingDialog* uploadingDialog_ = nullptr;
    NewFolderDialog* newFolderDialog_ = nullptr;
    ResultDialog* resultDialog_ = nullptr;
    std::u16string picturePath_;
    std::u16string newFolderName_;
    std::u16string resultMessage_;
    std::u16string userName_;
    int32_t centreX_ = 0;
    int32_t centreY_ = 0;
    bool centreOnCreate_ = true;
    bool ending_ = false;  // StopOpeningDialogs was called
    std::vector<HWND> openWindows_;  // the windows of the running modal loops, outermost first
};

// The process-wide sequencer: null until CreateDialogSequencer (the first Upload).
DialogSequencer* GetDialogSequencer();
DialogSequencer* CreateDialogSequencer();
void DestroyDialogSequencer();

}  // namespace sky
