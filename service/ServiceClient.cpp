/*
 * Wraps the client library's table of entry points and checks, before each call, that the needed
 * entry exists and that the request did not come from this class. When a request cannot be made
 * through the library, CreateAsyncRequest returns a zeroed AsyncRequestView of its own with code
 * kNotInitialised and records it in ownFailures_. Such records never reach the library: each
 * operation refuses them, QueryRequest answers 0, and DeleteAsyncRequest or the destructor frees
 * them. ResultCode and Entries read every request through the AsyncRequestView layout, so they
 * work the same on library requests and on local failure records.
 */
#include "service/ServiceClient.h"

#include "service/ClientLibrary.h"
#include "base/WinText.h"

#include <cstring>

namespace sky {

namespace {
// A request record of our own, laid out like the library's, finished with a failure code.
AsyncRequest* NewFailedRequest(int32_t code) {
    auto* view = new AsyncRequestView();
    // Zeroing leaves first null, so Entries returns an empty list for a failure record.
    std::memset(view, 0, sizeof *view);
    view->code = code;
    return reinterpret_cast<AsyncRequest*>(view);
}
}  // namespace

ServiceClient::~ServiceClient() {
    // Frees only the failure records never passed to DeleteAsyncRequest; requests made by the
    // library are left alone.
    for (const AsyncRequest* request : ownFailures_) delete reinterpret_cast<const AsyncRequestView*>(request);
}

bool ServiceClient::CanRun(int32_t kind) const {
    // Every kind needs the three request lifecycle entries; kinds not listed below need nothing
    // more.
    if (!lib_.CreateAsyncRequest || !lib_.QueryRequest || !lib_.DeleteAsyncRequest) return false;
    switch (kind) {
        case kLoginRequest: return lib_.Login != nullptr;
        case kFileListRequest: return lib_.GetFilesList != nullptr;
        case kUploadRequest: return lib_.Upload != nullptr;
        case kCreateFolderRequest: return lib_.CreateNewFolder != nullptr;
        default: return true;
    }
}

bool ServiceClient::IsOwnFailure(const AsyncRequest* request) const { return ownFailures_.count(request) != 0; }

int32_t ServiceClient::Init(int32_t hostValue, const std::u16string& folder) {
    return lib_.Init ? lib_.Init(hostValue, WStr(folder)) : kNotInitialised;
}

void ServiceClient::Uninit() {
    if (lib_.Uninit) lib_.Uninit();
}

int32_t ServiceClient::Login(const std::u16string& account, const std::u16string& digest, AsyncRequest* request) {
    // A failure record is refused before the library sees it, and its own code stays 1000 for
    // ResultCode.
    if (!request || IsOwnFailure(request) || !lib_.Login) return kNotInitialised;
    return lib_.Login(WStr(account), WStr(digest), request);
}

int32_t ServiceClient::Logout() { return lib_.Logout ? lib_.Logout() : kNotInitialised; }

int32_t ServiceClient::GetFilesList(const std::u16string& folder, AsyncRequest* request) {
    if (!request || IsOwnFailure(request) || !lib_.GetFilesList) return kNotInitialised;
    int32_t flags = 0;  // the library wants the address of a zeroed word; it is not read back
    return lib_.GetFilesList(WStr(folder), &flags, request);
}

AsyncRequest* ServiceClient::CreateAsyncRequest(int32_t kind) {
    // A kind that cannot run and a null from the library both end in a local record, so callers
    // never get null.
    AsyncRequest* request = CanRun(kind) ? lib_.CreateAsyncRequest(kind) : nullptr;
    if (!request) {
        request = NewFailedRequest(kNotInitialised);
        ownFailures_.insert(request);
    }
    return request;
}

int32_t ServiceClient::QueryRequest(AsyncRequest* request, int32_t waitMs) {
    // A request that is not a failure record comes from CreateAsyncRequest, whose CanRun already
    // required lib_.QueryRequest.
    if (!request || IsOwnFailure(request)) return 0;
    return lib_.QueryRequest(request, waitMs);
}

void ServiceClient::DeleteAsyncRequest(AsyncRequest* request) {
    if (!request) return;
    // Erasing before the delete keeps the destructor from freeing the same record twice.
    if (IsOwnFailure(request)) {
        ownFailures_.erase(request);
        delete reinterpret_cast<AsyncRequestView*>(request);
        return;
    }
    lib_.DeleteAsyncRequest(request);
}

int32_t ServiceClient::CreateNewFolder(const std::u16string& path, AsyncRequest* request) {
    if (!request || IsOwnFailure(request) || !lib_.CreateNewFolder) return kNotInitialised;
    return lib_.CreateNewFolder(WStr(path), request);
}

int32_t ServiceClient::Upload(const std::u16string& localPath, const std::u16string& remotePath,
                              AsyncRequest* request) {
    if (!request || IsOwnFailure(request) || !lib_.Upload) return kNotInitialised;
    return lib_.Upload(WStr(localPath), WStr(remotePath), request, L"");
}

uint64_t ServiceClient::UploadedBytes(AsyncRequest* request) {
    if (!request || IsOwnFailure(request) || !lib_.GetUploadDetails) return 0;
    api::UploadDetails details;
    std::memset(&details, 0, sizeof details);
    lib_.GetUploadDetails(request, &details);
    // Zeroed details give 0 when the library fills nothing; high word 1 and low word 5 give
    // 4294967301.
    return (static_cast<uint64_t>(details.bytesHigh) << 32) | details.bytesLow;
}

int32_t ServiceClient::ResultCode(const AsyncRequest* request) {
    return request ? reinterpret_cast<const AsyncRequestView*>(request)->code : kNotInitialised;
}

std::vector<FolderEntry> ServiceClient::Entries(const AsyncRequest* request) {
    std::vector<FolderEntry> entries;
    if (!request) return entries;
    // Walks the library's linked list through next; a null name or a zero length leaves the
    // entry's name empty.
    const FileEntry* entry = reinterpret_cast<const AsyncRequestView*>(request)->first;
    while (entry) {
        const auto* view = reinterpret_cast<const FileEntryView*>(entry);
        FolderEntry item;
        if (view->name && view->nameLength) item.name.assign(view->name, view->nameLength);
        item.isFolder = view->isFolder != 0;
        entries.push_back(std::move(item));
        entry = view->next;
    }
    return entries;
}

}  // namespace sky
