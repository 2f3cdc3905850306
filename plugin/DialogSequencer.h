#pragma once
// Runs the upload workflow as a chain of modal dialogs. Dialogs report what the user did and how
// the service answered as DialogCommand codes; the sequencer closes a dialog with a code, opens the
// next one, or changes the state of an open one. The code a modal loop ends with decides what
// follows, so Upload returns only when the whole chain has ended.
#include <cstdint>
#include <string>

#include <windows.h>

namespace sky {

class LoginDialog;
class UploadPanel;
class NewFolderDialog;
class UploadingDialog;
class ResultDialog;

enum DialogCommand : int32_t {
    kStartWorkflow = 0,
    kClosed = 1,
    kUploadClicked = 2,
    kNewFolderClicked = 3,
    kAlbumListFailed = 6,
    kPanelClosed = 8,
    kLoginClosed = 9,
    kFolderCreated = 10,
    kCreatedForUpload = 11,
    kUploadFinished = 13,
    kUploadSucceeded = 14,
    kUploadFailed = 15,
    kRetryAlbumList = 18,
    kRetryUpload = 19,
    kLoggedIn = 20,
    kLoginFailed = 21,
    kSwitchUser = 24,
    kResultConfirmed = 27,
};

class DialogSequencer {
public:
    void SetPicturePath(const std::u16string& path) { picturePath_ = path; }
    void SetResultMessage(const std::u16string& message) { resultMessage_ = message; }
    bool OnDialogCommand(int32_t code);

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
    void MoveCentreTo(HWND window, int cx, int cy);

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
};

// The process-wide sequencer: null until CreateDialogSequencer (the first Upload).
DialogSequencer* GetDialogSequencer();
DialogSequencer* CreateDialogSequencer();
void DestroyDialogSequencer();

}  // namespace sky
