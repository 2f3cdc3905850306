#pragma once
// The plug-in's single service object: the login state, and the four asynchronous operations of
// the workflow (log in, list the albums, create a folder, upload the picture). Each operation owns
// a request of the client library, watched by a timer on the hidden controller window; every step
// settles its own state before it calls the dialog's completion function.
#include "dialogs/CloudOperations.h"
#include "dialogs/ControllerRecords.h"
#include "plugin/ControllerWindow.h"
#include "service/ResultCodes.h"
#include "service/ServiceClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class Settings;

class CloudController final : public CloudOperations {
public:
    enum Timer : unsigned { kUploadTimer = 1, kListTimer = 2, kLoginTimer = 3, kCreateTimer = 4 };

    // Installs itself as the dialogs' cloud while it lives.
    CloudController(ClientLibrary& library, Settings& settings);
    ~CloudController();
    CloudController(const CloudController&) = delete;
    CloudController& operator=(const CloudController&) = delete;

    // Creates the hidden window that carries the timers.
    bool CreateWindowOnce();
    HWND window() const { return window_.handle(); }

    int32_t Startup(int32_t hostValue, const std::u16string& dataFolder);
    // Stops everything and signs out; the caller destroys the controller afterwards.
    void Shutdown();
    // Stops every running operation without signing out: no completion comes any more.
    void DropRequests();
    // Asks the hidden window to close the workflow's dialogs from the message loop; false when
    // there is no window.
    bool PostEndWorkflow();
    void OnTimer(unsigned id);

    bool FillLoginRecord(LoginRecord& record) override;
    bool StartLogin(const LoginRecord& record, LoginDone done) override;
    bool Logout(bool clearSettings) override;
    int32_t LoadAlbumList(ListDone done) override;
    int32_t CreateAlbumFolder(const std::u16string& name, FolderDone done) override;
    int32_t StartUpload(std::u16string picturePath, std::u16string albumName, UploadDone done) override;
    void CancelUpload() override;

    const ResultCodes& codes() const { return codes_; }

private:
    void StopAll();
    bool PrepareLogin(LoginRecord& record);
    void LoginStep();
    void FinishLogin(int32_t code, LoginRecord& record);
    void ListStep();
    bool CreateRootFolder(const std::u16string& subName, std::u16string& message);
    void CreateFolderStep();
    bool BuildUploadQueue();
    void UploadStep();
    void DropRequest(AsyncRequest*& request);

    Settings& settings_;
    ServiceClient client_;
    ResultCodes codes_;
    ControllerWindow window_;  // owned; destroyed with the controller

    bool uploadActive_ = false;
    bool listActive_ = false;
    bool loginActive_ = false;
    bool createActive_ = false;
    AlbumListResult listResult_;
    UploadProgress progress_;
    LoginRecord login_;
    std::u16string newFolderName_;
    ListDone listDone_ = nullptr;
    UploadDone uploadDone_ = nullptr;
    LoginDone loginDone_ = nullptr;
    FolderDone folderDone_ = nullptr;
    bool cancelRequested_ = false;
    int32_t loginRetries_ = 0;
    uint64_t bytesDone_ = 0;
    uint64_t bytesTotal_ = 0;
    uint64_t bytesFinished_ = 0;
    std::vector<std::u16string> filePaths_;
    std::vector<UploadItem> queue_;
    std::u16string targetFolder_;
    bool allSucceeded_ = true;
    size_t currentIndex_ = 0;
    std::u16string currentLocalPath_;
    std::u16string currentRemotePath_;
    UploadItem current_;
    int32_t lastError_ = 0;
    // Requests of the client library, each owned until DropRequest deletes it.
    AsyncRequest* uploadRequest_ = nullptr;
    AsyncRequest* listRequest_ = nullptr;
    AsyncRequest* loginRequest_ = nullptr;
    AsyncRequest* createRequest_ = nullptr;
};

// The process-wide controller: created with its hidden window on first use, destroyed by UnInit.
CloudController* GetCloudController();
// The controller if there is one, without making it.
CloudController* FindCloudController();
void DestroyCloudController();

}  // namespace sky
