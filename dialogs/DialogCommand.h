#pragma once
// What the dialogs report: the user's actions and the service's answers, as the integers a modal
// loop also ends with. The workflow above the dialogs receives them through the sink it installs
// (WorkflowDialog::InstallCommandSink); the dialogs never know who that is.
#include <cstdint>
#include <string>

namespace sky {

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

class DialogCommandSink {
public:
    virtual bool OnDialogCommand(int32_t code) = 0;
    // The message of a finished upload, handed over just before kUploadFinished.
    virtual void SetResultMessage(const std::u16string& message) = 0;

protected:
    ~DialogCommandSink() = default;
};

}  // namespace sky
