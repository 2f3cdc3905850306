#pragma once
// The plug-in's only way to the client library. It never calls a missing entry point: when the
// library, or an entry an operation needs, is absent, the operation fails through its normal path
// with result code 1000 ("not initialised"): its request is a record of our own that is finished
// from the start with that code.
#include "service/AlbumFolders.h"
#include "base/ClientApi.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sky {

class ClientLibrary;

class ServiceClient {
public:
    static constexpr int32_t kNotInitialised = 1000;

    explicit ServiceClient(ClientLibrary& library) : lib_(library) {}
    ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    int32_t Init(int32_t hostValue, const std::u16string& folder);
    void Uninit();
    int32_t Login(const std::u16string& account, const std::u16string& digest, AsyncRequest* request);
    int32_t Logout();
    int32_t GetFilesList(const std::u16string& folder, AsyncRequest* request);
    AsyncRequest* CreateAsyncRequest(int32_t kind);
    int32_t QueryRequest(AsyncRequest* request, int32_t waitMs);
    void DeleteAsyncRequest(AsyncRequest* request);
    int32_t CreateNewFolder(const std::u16string& path, AsyncRequest* request);
    int32_t Upload(const std::u16string& localPath, const std::u16string& remotePath, AsyncRequest* request);
    // Bytes of the current file sent so far (0 when unknown).
    uint64_t UploadedBytes(AsyncRequest* request);

    // The finished request's result code and its list of entries.
    static int32_t ResultCode(const AsyncRequest* request);
    static std::vector<FolderEntry> Entries(const AsyncRequest* request);

private:
    bool CanRun(int32_t kind) const;
    bool IsOwnFailure(const AsyncRequest* request) const;

    ClientLibrary& lib_;
    std::set<const AsyncRequest*> ownFailures_;  // records we allocated; freed by DeleteAsyncRequest
};

}  // namespace sky
