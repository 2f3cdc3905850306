/*
 * Runs the plug-in's four cloud operations (login, album listing, folder creation, upload) as
 * timer-driven state machines on the hidden controller window. Unless its input is rejected, each
 * entry point calls its step once; the step creates a client-library request, issues the call and
 * starts that operation's timer. Each later WM_TIMER reaches OnTimer, which calls the same step
 * again to poll the request with a short wait. Once the request has finished, the step stops the
 * timer, settles settings and the result, and deletes the request before it calls the dialog's
 * completion function. An operation's active flag decides whether its step sends a new request or
 * polls the current one, so clearing the flag makes the next tick start over.
 */
#include "plugin/CloudController.h"

#include "dialogs/WorkflowDialog.h"

#include "base/Md5.h"
#include "service/ClientLibrary.h"
#include "settings/Settings.h"
#include "base/FileAccess.h"

namespace sky {

namespace {
// Timer periods for the four steps. Each tick can block for the matching wait on the next line,
// which is passed to QueryRequest.
constexpr unsigned kUploadIntervalMs = 100, kListIntervalMs = 100, kLoginIntervalMs = 50, kCreateIntervalMs = 100;
constexpr int32_t kUploadWaitMs = 10, kListWaitMs = 20, kLoginWaitMs = 20, kCreateWaitMs = 10;
constexpr int32_t kMaxLoginRetries = 5;  // six attempts in all
constexpr int32_t kRootMissing = 10723;
constexpr int32_t kNameExists = 10724;
// Creating the album root is the one blocking wait; it is bounded so that a service that never
// answers cannot freeze the host.
constexpr int32_t kRootCreateWaitMs = 30000;

CloudController* g_controller = nullptr;  // owned: deleted by DestroyCloudController
}  // namespace

// Makes the controller and its timer window together on first call; later calls return the same
// object until DestroyCloudController deletes it.
CloudController* GetCloudController() {
    if (!g_controller) {
        g_controller = new CloudController(ClientLibrary::Get(), Settings::Instance());
        g_controller->CreateWindowOnce();
    }
    return g_controller;
}

CloudController* FindCloudController() { return g_controller; }

void DestroyCloudController() {
    delete g_controller;
    g_controller = nullptr;
}

CloudController::CloudController(ClientLibrary& library, Settings& settings)
    : settings_(settings), client_(library) {
    WorkflowDialog::InstallCloud(this);
}

CloudController::~CloudController() {
    // Uninstalls only if this controller is still the installed one, so it never clears a cloud
    // installed by another controller.
    if (WorkflowDialog::InstalledCloud() == this) WorkflowDialog::InstallCloud(nullptr);
    window_.Destroy();
}

bool CloudController::CreateWindowOnce() { return window_.Create(this); }

int32_t CloudController::Startup(int32_t hostValue, const std::u16string& dataFolder) {
    if (!settings_.PrepareSettingsFile(dataFolder)) return -1;
    settings_.LoadSettings();
    return client_.Init(hostValue, dataFolder);
}

// The requests are deleted through the client library before Uninit shuts it down, and the timers
// stop before their window goes.
void CloudController::Shutdown() {
    StopAll();
    client_.Uninit();
    window_.Destroy();
}

// The id is the timer id from WM_TIMER's wParam, one of the Timer values started by the steps.
void CloudController::OnTimer(unsigned id) {
    switch (id) {
        case kUploadTimer: UploadStep(); break;
        case kListTimer: ListStep(); break;
        case kLoginTimer: LoginStep(); break;
        case kCreateTimer: CreateFolderStep(); break;
        default: break;
    }
}

// Takes the pointer by reference so the member is nulled, and a later DropRequest on it does
// nothing.
void CloudController::DropRequest(AsyncRequest*& request) {
    if (!request) return;
    client_.DeleteAsyncRequest(request);
    request = nullptr;
}

void CloudController::StopAll() {
    DropRequests();
    client_.Logout();
}

// Stops the timers before deleting the requests, and resets cancelRequested_, so no step runs
// afterwards and no completion function is called.
void CloudController::DropRequests() {
    uploadActive_ = listActive_ = loginActive_ = createActive_ = false;
    cancelRequested_ = false;
    for (unsigned id : {kUploadTimer, kListTimer, kLoginTimer, kCreateTimer}) window_.StopTimer(id);
    DropRequest(uploadRequest_);
    DropRequest(listRequest_);
    DropRequest(loginRequest_);
    DropRequest(createRequest_);
}

bool CloudController::PostEndWorkflow() {
    // Posted rather than handled directly, so the dialogs close from the message loop and not from
    // inside the current call stack.
    return window_.handle() && PostMessageW(window_.handle(), ControllerWindow::kEndWorkflowMessage, 0, 0);
}

// ---- Login ---------------------------------------------------------------------------------

bool CloudController::FillLoginRecord(LoginRecord& record) {
    // The dialog's checkboxes come from the settings. When the password is remembered, the dialog
    // gets kPasswordPlaceholder rather than the stored digest. Otherwise saved-credential login is
    // switched off, because there is nothing to log in with.
    record.autoLogin = record.useSavedCredentials = settings_.autoLogin;
    record.rememberPassword = record.passwordFromSettings = settings_.rememberPassword;
    record.account = settings_.account;
    record.password = settings_.passwordDigest;
    if (record.rememberPassword) {
        record.password = kPasswordPlaceholder;
    } else {
        record.password.clear();
        record.autoLogin = record.useSavedCredentials = false;
    }
    return true;
}

bool CloudController::StartLogin(const LoginRecord& record, LoginDone done) {
    loginDone_ = done;
    loginActive_ = false;
    login_ = record;
    // A rejected record never reaches the service: the completion function is called synchronously
    // with done set and success cleared, and StartLogin returns false.
    if (!PrepareLogin(login_)) {
        login_.done = true;
        login_.success = false;
        // The dialog's state is kept in memory for the next sign-in. The password is kept only as
        // what PrepareLogin made of it (a digest, or nothing): the typed text never goes into the
        // settings, which a later save would put on disk.
        settings_.autoLogin = record.autoLogin;
        settings_.rememberPassword = record.rememberPassword;
        settings_.account = record.account;
        // A digest the user did not ask to remember is not kept either: a later save (a failed
        // login, the last album) would write it.
        if (record.rememberPassword) settings_.passwordDigest = login_.password;
        else settings_.passwordDigest.clear();
        if (loginDone_) loginDone_(&login_);
        return false;
    }
    loginRetries_ = 0;
    LoginStep();
    return true;
}

// Sets record.password to what is sent: the saved digest, the stored digest reused, or an Md5
// digest of the typed text. It leaves record.message set when the record is unusable.
bool CloudController::PrepareLogin(LoginRecord& record) {
    std::u16string remembered;
    if (record.useSavedCredentials) {
        record.account = settings_.account;
        record.password = settings_.passwordDigest;
    } else if (record.passwordFromSettings) {
        // The stored digest is reused only if it is 32 characters long and the account is
        // unchanged. Otherwise the password text the record holds (the placeholder, or what the
        // user typed) is hashed.
        if (settings_.passwordDigest.size() == 32 && record.account == settings_.account) {
            record.password = settings_.passwordDigest;
        } else {
            record.password = Md5::Digest(record.password);
        }
    } else if (record.password.empty()) {
        remembered = u"请输入密码";
    } else {
        record.password = Md5::Digest(record.password);
    }
    bool ok = true;
    // The account is checked before the password, so an empty account gives its own message even
    // when the password is empty too.
    if (record.account.empty()) {
        remembered = u"请输入用户名称";
        ok = false;
    } else if (record.password.empty()) {
        remembered = u"请输入密码";
        ok = false;
    }
    if (!ok) {
        record.message = u"登录失败";
        if (!remembered.empty()) record.message = remembered;
    }
    return ok;
}

void CloudController::LoginStep() {
    if (!loginActive_) {
        DropRequest(loginRequest_);
        loginRequest_ = client_.CreateAsyncRequest(kLoginRequest);
        client_.Login(login_.account, login_.password, loginRequest_);
        // Only the first attempt starts the timer. A retry only clears loginActive_, so the
        // running timer sends the next request.
        if (loginRetries_ == 0) window_.StartTimer(kLoginTimer, kLoginIntervalMs);
        loginActive_ = true;
        return;
    }
    if (client_.QueryRequest(loginRequest_, kLoginWaitMs) == kRequestPending) return;
    int32_t code = ServiceClient::ResultCode(loginRequest_);
    // With kMaxLoginRetries at 5, attempts that keep failing end at the sixth: the counter runs 0
    // to 5, and the attempt made at 5 is reported.
    if (code != 0 && loginRetries_ < kMaxLoginRetries) {
        ++loginRetries_;
        loginActive_ = false;  // the next tick starts a new attempt
        return;
    }
    FinishLogin(code, login_);
    DropRequest(loginRequest_);
    loginActive_ = false;
    window_.StopTimer(kLoginTimer);
    if (loginDone_) loginDone_(&login_);
}

void CloudController::FinishLogin(int32_t code, LoginRecord& record) {
    if (code != 0) {
        // Both options are saved off, so the next start does not log in automatically with
        // credentials that just failed.
        settings_.autoLogin = false;
        settings_.rememberPassword = false;
        settings_.SaveSettings();
        record.message = u"登录失败";
        codes_.GetErrorMessage(record.message, code, ResultCodes::kBoth);
        record.success = false;
        record.done = true;
        return;
    }
    // The file must agree with what the dialog shows. The record holds the account and digest
    // that were sent. A login with saved credentials rewrites the file only when it no longer
    // agrees: a failed login before it may have saved both options off.
    std::u16string account = record.rememberPassword ? record.account : std::u16string();
    std::u16string digest = record.rememberPassword ? record.password : std::u16string();
    bool agrees = settings_.account == account && settings_.passwordDigest == digest &&
                  settings_.autoLogin == record.autoLogin && settings_.rememberPassword == record.rememberPassword;
    if (!record.useSavedCredentials || !agrees) {
        settings_.account = account;
        settings_.passwordDigest = digest;
        settings_.autoLogin = record.autoLogin;
        settings_.rememberPassword = record.rememberPassword;
        settings_.SaveSettings();
    }
    record.success = true;
    record.done = true;
}

bool CloudController::Logout(bool clearSettings) {
    int32_t result = client_.Logout();
    // The settings are cleared whether or not the service logout succeeded; only the return value
    // reflects that logout.
    if (clearSettings) settings_.ClearSettings(true);
    return result == 0;
}

// ---- Album list ----------------------------------------------------------------------------

int32_t CloudController::LoadAlbumList(ListDone done) {
    listDone_ = done;
    listActive_ = false;
    // Resets the result before the new listing, so a completion after a failed request reports ok
    // false.
    listResult_.ok = false;
    listResult_.selectedIndex = 0;
    ListStep();
    return 0;
}

void CloudController::ListStep() {
    if (!listActive_) {
        DropRequest(listRequest_);
        listRequest_ = client_.CreateAsyncRequest(kFileListRequest);
        client_.GetFilesList(AlbumFolders::kAlbumRoot, listRequest_);
        window_.StartTimer(kListTimer, kListIntervalMs);
        listActive_ = true;
        return;
    }
    if (client_.QueryRequest(listRequest_, kListWaitMs) == kRequestPending) return;
    int32_t code = ServiceClient::ResultCode(listRequest_);
    // A missing album root is created with a blocking wait of up to kRootCreateWaitMs. If that
    // succeeds, the next tick of the still-running list timer asks for the list again. If it
    // fails, the code is reported as a failed listing.
    if (code == kRootMissing) {
        std::u16string message;
        if (CreateRootFolder(u"", message)) {
            listActive_ = false;  // timer 2 keeps running; its next tick lists again
            return;
        }
    }
    listActive_ = false;
    window_.StopTimer(kListTimer);
    if (code != 0) {
        listResult_.names.clear();
        listResult_.ok = false;
    } else {
        listResult_ = AlbumFolders::BuildList(ServiceClient::Entries(listRequest_), settings_.lastAlbum);
    }
    DropRequest(listRequest_);
    if (listDone_) listDone_(&listResult_);
}

// Unlike the other operations this one blocks: one QueryRequest waits up to kRootCreateWaitMs. A
// request still pending after that counts as a failure and is deleted all the same.
bool CloudController::CreateRootFolder(const std::u16string& subName, std::u16string& message) {
    AsyncRequest* request = client_.CreateAsyncRequest(kCreateFolderRequest);
    client_.CreateNewFolder(AlbumFolders::FolderPath(subName), request);
    bool finished = client_.QueryRequest(request, kRootCreateWaitMs) != kRequestPending;
    bool ok = finished && ServiceClient::ResultCode(request) == 0;
    if (!ok) message = u"创建文件夹失败";
    client_.DeleteAsyncRequest(request);
    return ok;
}

// ---- Create folder -------------------------------------------------------------------------

int32_t CloudController::CreateAlbumFolder(const std::u16string& name, FolderDone done) {
    std::u16string trimmed = name;
    std::u16string message;
    // ValidateFolderName may rewrite trimmed. A rejected name is reported synchronously and
    // returns 0, while 1 means the request was sent.
    if (!AlbumFolders::ValidateFolderName(trimmed, message)) {
        FolderResult result;
        result.done = true;
        result.success = false;
        result.name = trimmed;
        result.message = message;
        if (done) done(&result);
        return 0;
    }
    folderDone_ = done;
    createActive_ = false;
    newFolderName_ = trimmed;
    CreateFolderStep();
    return 1;
}

void CloudController::CreateFolderStep() {
    if (!createActive_) {
        DropRequest(createRequest_);
        createRequest_ = client_.CreateAsyncRequest(kCreateFolderRequest);
        client_.CreateNewFolder(AlbumFolders::FolderPath(newFolderName_), createRequest_);
        createActive_ = true;
        window_.StartTimer(kCreateTimer, kCreateIntervalMs);
        return;
    }
    if (client_.QueryRequest(createRequest_, kCreateWaitMs) == kRequestPending) return;
    createActive_ = false;
    window_.StopTimer(kCreateTimer);
    int32_t code = ServiceClient::ResultCode(createRequest_);
    FolderResult result;
    result.done = true;
    result.name = newFolderName_;
    // kNameExists counts as success, so choosing an existing album name selects it and stores it
    // as lastAlbum.
    if (code != 0 && code != kNameExists) {
        result.success = false;
        result.message = u"创建文件夹失败";
        codes_.GetErrorMessage(result.message, code, ResultCodes::kBoth);
    } else {
        result.success = true;
        settings_.lastAlbum = newFolderName_;
        settings_.SaveSettings();
    }
    DropRequest(createRequest_);
    if (folderDone_) folderDone_(&result);
}

// ---- Upload --------------------------------------------------------------------------------

int32_t CloudController::StartUpload(std::u16string picturePath, std::u16string albumName, UploadDone done) {
    cancelRequested_ = false;
    // The queue always holds this single picture, so currentIndex_ == 1 later means that file was
    // the one tried.
    filePaths_.assign(1, picturePath);
    currentIndex_ = 0;
    bytesDone_ = bytesTotal_ = bytesFinished_ = 0;
    // Fails only when no path names an existing regular file. The failure arrives at once,
    // finished and at full scale, and StartUpload returns -1.
    if (!BuildUploadQueue()) {
        UploadProgress failed;
        failed.finished = true;
        failed.success = false;
        failed.progress = kProgressScale;
        failed.scale = kProgressScale;
        failed.message = u"文件不存在";
        if (done) done(&failed);
        return -1;
    }
    // kNoSubAlbum selects the album root itself: lastAlbum is saved empty, and the files go to
    // kAlbumRoot followed by a slash.
    std::u16string album = (albumName == AlbumFolders::kNoSubAlbum) ? std::u16string() : albumName;
    settings_.lastAlbum = album;
    settings_.SaveSettings();
    uploadDone_ = done;
    lastError_ = 0;
    progress_ = UploadProgress();
    progress_.success = true;
    allSucceeded_ = true;
    // A second upload replaces the first: its request is dropped by the next step.
    uploadActive_ = false;
    targetFolder_ = AlbumFolders::kAlbumRoot + u"/" + album;
    UploadStep();
    return 0;
}

bool CloudController::BuildUploadQueue() {
    queue_.clear();
    bool any = false;
    for (const std::u16string& path : filePaths_) {
        UploadItem item;
        item.localPath = path;
        FileAccess::Info info = FileAccess::Query(path);
        item.valid = info.exists && !info.isDirectory;
        if (item.valid) {
            item.size = info.size;
            bytesTotal_ += info.size;
            any = true;
        }
        queue_.push_back(item);
    }
    return any;
}

void CloudController::CancelUpload() { cancelRequested_ = true; }

void CloudController::UploadStep() {
    // A cancel reported on this tick stops the timer and deletes the request without any
    // completion call, so the dialog learns of the cancel only through its own action.
    if (cancelRequested_) {
        uploadActive_ = false;
        window_.StopTimer(kUploadTimer);
        DropRequest(uploadRequest_);
        cancelRequested_ = false;
        return;
    }
    if (!uploadActive_) {
        DropRequest(uploadRequest_);
        if (currentIndex_ >= queue_.size()) {
            uploadActive_ = false;
            window_.StopTimer(kUploadTimer);
            std::u16string text;
            // A service error message is added only for the single-file case; otherwise the
            // failure text stays empty.
            if (!allSucceeded_ && currentIndex_ == 1) {
                codes_.GetErrorMessage(text, lastError_, ResultCodes::kBoth);
                text = u"图片上传到Skyrell失败！" + text;
            }
            progress_.finished = true;
            progress_.success = allSucceeded_;
            progress_.progress = kProgressScale;
            progress_.scale = kProgressScale;
            progress_.message = allSucceeded_ ? u"图片已经成功上传到Skyrell！" : text;
            if (uploadDone_) uploadDone_(&progress_);
            return;
        }
        uploadRequest_ = client_.CreateAsyncRequest(kUploadRequest);
        uploadActive_ = true;
        // The timer starts with the first item and keeps running while later items are started,
        // until the queue is exhausted.
        if (currentIndex_ == 0) window_.StartTimer(kUploadTimer, kUploadIntervalMs);
        current_ = queue_[currentIndex_];
        // An invalid or refused item moves on without a request of its own. The request just
        // created is deleted at the start of the next step.
        if (!current_.valid) {
            ++currentIndex_;
            allSucceeded_ = false;
            uploadActive_ = false;
            return;
        }
        currentLocalPath_ = current_.localPath;
        currentRemotePath_ = targetFolder_ + u"/" + FileAccess::NameOf(currentLocalPath_);
        if (client_.Upload(currentLocalPath_, currentRemotePath_, uploadRequest_) != 0) {
            ++currentIndex_;
            allSucceeded_ = false;
            uploadActive_ = false;
        }
        return;
    }
    int32_t r = client_.QueryRequest(uploadRequest_, kUploadWaitMs);
    bool completed = false;
    if (r == kRequestPending) {
        uint64_t count = client_.UploadedBytes(uploadRequest_);
        // While a file is in transit, the bytes of the files already finished are added to its
        // sent count, so the bar grows across the whole queue.
        if (count > 0) bytesDone_ = bytesFinished_ + count;
    } else if (r == 0) {
        int32_t code = ServiceClient::ResultCode(uploadRequest_);
        queue_[currentIndex_].uploaded = (code == 0);
        if (code != 0) {
            lastError_ = code;
            allSucceeded_ = false;
        }
        bytesFinished_ += current_.size;
        ++currentIndex_;
        bytesDone_ = bytesFinished_;
        uploadActive_ = false;
        DropRequest(uploadRequest_);
        completed = true;
    }
    // For example, with bytesTotal_ 2000 and bytesDone_ 500, progress is a quarter of
    // kProgressScale. If 2400 bytes went out, scaled would pass kProgressScale and is clamped to
    // it.
    uint64_t scaled = bytesTotal_ ? bytesDone_ * kProgressScale / bytesTotal_ : 0;
    // A file that grew while it was sent must not push the bar past its end.
    progress_.progress = static_cast<int32_t>(scaled > kProgressScale ? kProgressScale : scaled);
    if (uploadDone_) uploadDone_(&progress_);
    // The last file is done: the end is reported now, not at the next tick, which would add a
    // whole poll interval to the end of every upload.
    if (completed && !uploadActive_ && currentIndex_ >= queue_.size()) UploadStep();
}

}  // namespace sky
