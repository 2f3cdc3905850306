#pragma once
// The development cloud: a stand-in for the service's client library that keeps the cloud in a
// local folder. Requests run on worker threads; their records are read by the caller's thread
// only after QueryRequest reported them finished.
#include "devcloud/CloudJob.h"
#include "devcloud/DevCloudConfig.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sky::devcloud {

constexpr int32_t kNotInitialised = 1000;
constexpr int32_t kBadArgument = 1001;
constexpr int32_t kNetworkError = 2002;
constexpr int32_t kInvalidRequest = 2006;
constexpr int32_t kFileMissing = 3002;
constexpr int32_t kFileIoFailed = 3003;
constexpr int32_t kUnsupported = 9999;
constexpr int32_t kUnknownAccount = 10203;
constexpr int32_t kWrongPassword = 10211;
constexpr int32_t kLoginExpired = 10301;
constexpr int32_t kNameMissing = 10723;
constexpr int32_t kNameExists = 10724;

class DevCloud {
public:
    // Process-wide; never destroyed, so that worker threads never outlive it.
    static DevCloud& Get();

    int32_t Init(int32_t hostValue, const char16_t* folder);
    int32_t Uninit();
    int32_t Login(const char16_t* account, const char16_t* digest, RequestHeader* request);
    int32_t Logout();
    int32_t GetFilesList(const char16_t* folder, int32_t* flags, RequestHeader* request);
    RequestHeader* CreateAsyncRequest(int32_t kind);
    int32_t QueryRequest(RequestHeader* request, int32_t waitMs);
    int32_t DeleteAsyncRequest(RequestHeader* request);
    int32_t CreateNewFolder(const char16_t* path, RequestHeader* request);
    int32_t Upload(const char16_t* local, const char16_t* remote, RequestHeader* request, const char16_t* extra);
    int32_t GetUploadDetails(RequestHeader* request, void* details);
    int32_t Unsupported(const char* name);

    // Test and demo controls: one fault by its configuration key ("reset" clears all faults and
    // the call log, "clear_log" the log only), and the call log, one line per entry point call.
    int32_t SetFault(const char16_t* key, const char16_t* value);
    int32_t CopyLog(char16_t* buffer, int32_t capacity);

private:
    DevCloud() = default;
    void Log(const std::u16string& line);
    RequestRecord* Find(RequestHeader* request);
    std::u16string Tag(RequestHeader* request);
    // Starts work on a worker thread after the configured latency and faults.
    void Start(RequestRecord* record, const char16_t* operation, int32_t forcedCode,
               std::function<void(CloudJob&)> work);
    void ReapFinished();
    // A worker thread's work: the configured latency and faults, then the operation itself.
    static void Work(CloudJob& job, const Faults& faults, bool hang, int32_t forcedCode,
                     const std::function<void(CloudJob&)>& work);

    void ListFolder(CloudJob& job, const std::u16string& folder);
    void MakeFolder(CloudJob& job, const std::u16string& folder);
    void CopyUp(CloudJob& job, const std::u16string& local, const std::u16string& target, Faults faults);

    std::mutex mutex_;  // guards everything below
    bool initialised_ = false;
    bool faultsOverridden_ = false;  // SetFault was used: Init keeps these faults
    std::u16string dataFolder_;
    std::u16string cloudFolder_;
    DevCloudConfig config_;
    std::u16string account_;  // logged-in account; empty when logged out
    std::vector<std::u16string> log_;
    std::set<RequestRecord*> live_;
    struct Worker {
        std::shared_ptr<CloudJob> job;
        std::thread* thread;  // joined and deleted by ReapFinished or Uninit
    };
    std::vector<Worker> workers_;
    uint32_t nextSerial_ = 1;
};

}  // namespace sky::devcloud
