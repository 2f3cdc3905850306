// The entry points of the development SkyrellSDK.dll: the service's 17, and two of its own for
// tests and demos (DevCloudSet, DevCloudLog).
#include "devcloud/DevCloud.h"
#include "base/ClientApi.h"

#include <type_traits>

using sky::AsyncRequest;
using sky::devcloud::DevCloud;
using sky::devcloud::RequestHeader;

namespace {
// Treats the caller's wchar_t text as char16_t, which holds where wchar_t is 16-bit UTF-16, as on
// Windows. A null pointer stays null.
const char16_t* U(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
// The AsyncRequest handle a caller passes is the same pointer CreateAsyncRequest handed out,
// reinterpreted back to the RequestHeader behind it.
RequestHeader* R(AsyncRequest* request) { return reinterpret_cast<RequestHeader*>(request); }
}  // namespace

extern "C" {

// Each entry point forwards to the one process-wide DevCloud, so every call reaches the same
// state, log and workers.
int32_t __stdcall Init(int32_t hostValue, const wchar_t* folder) { return DevCloud::Get().Init(hostValue, U(folder)); }
int32_t __stdcall Uninit() { return DevCloud::Get().Uninit(); }
int32_t __stdcall Login(const wchar_t* account, const wchar_t* digest, AsyncRequest* request) {
    return DevCloud::Get().Login(U(account), U(digest), R(request));
}
int32_t __stdcall Logout() { return DevCloud::Get().Logout(); }
// Unsupported entry points ignore their arguments and return what DevCloud::Unsupported gives for
// their name.
int32_t __stdcall GetAccountInfo(AsyncRequest*) { return DevCloud::Get().Unsupported("GetAccountInfo"); }
int32_t __stdcall GetFilesList(const wchar_t* folder, int32_t* flags, AsyncRequest* request) {
    return DevCloud::Get().GetFilesList(U(folder), flags, R(request));
}
AsyncRequest* __stdcall CreateAsyncRequest(int32_t kind) {
    // The record pointer goes out as the caller's handle; R turns it back on every later call.
    return reinterpret_cast<AsyncRequest*>(DevCloud::Get().CreateAsyncRequest(kind));
}
int32_t __stdcall QueryRequest(AsyncRequest* request, int32_t waitMs) {
    return DevCloud::Get().QueryRequest(R(request), waitMs);
}
int32_t __stdcall DeleteAsyncRequest(AsyncRequest* request) { return DevCloud::Get().DeleteAsyncRequest(R(request)); }
int32_t __stdcall Delete(const wchar_t*, AsyncRequest*) { return DevCloud::Get().Unsupported("Delete"); }
int32_t __stdcall CreateNewFolder(const wchar_t* path, AsyncRequest* request) {
    return DevCloud::Get().CreateNewFolder(U(path), R(request));
}
int32_t __stdcall Move(const wchar_t*, const wchar_t*, AsyncRequest*) { return DevCloud::Get().Unsupported("Move"); }
int32_t __stdcall Copy(const wchar_t*, const wchar_t*, AsyncRequest*) { return DevCloud::Get().Unsupported("Copy"); }
int32_t __stdcall Upload(const wchar_t* local, const wchar_t* remote, AsyncRequest* request, const wchar_t* extra) {
    // The extra argument is converted like the paths, so a null extra reaches DevCloud as null.
    return DevCloud::Get().Upload(U(local), U(remote), R(request), U(extra));
}
// The details structure is handed on as the untyped pointer DevCloud::GetUploadDetails takes.
int32_t __stdcall GetUploadDetails(AsyncRequest* request, sky::api::UploadDetails* details) {
    return DevCloud::Get().GetUploadDetails(R(request), details);
}
int32_t __stdcall Rename(const wchar_t*, const wchar_t*, AsyncRequest*) { return DevCloud::Get().Unsupported("Rename"); }
int32_t __stdcall GetLoginInfo(AsyncRequest*) { return DevCloud::Get().Unsupported("GetLoginInfo"); }

// Sets faults on the running DevCloud, not only in a parsed configuration, and also takes the
// "reset" and "clear_log" keys.
int32_t __stdcall DevCloudSet(const wchar_t* key, const wchar_t* value) {
    return DevCloud::Get().SetFault(U(key), U(value));
}
// The caller's wchar_t buffer is written as char16_t text, within the capacity given.
int32_t __stdcall DevCloudLog(wchar_t* buffer, int32_t capacity) {
    return DevCloud::Get().CopyLog(reinterpret_cast<char16_t*>(buffer), capacity);
}

}  // extern "C"

// Each entry point has exactly the type the plug-in calls it with.
static_assert(std::is_same_v<decltype(&Init), sky::api::Init>);
// A mismatch, including the __stdcall convention, stops the build. DevCloudSet and DevCloudLog
// have no plug-in type and are not checked.
static_assert(std::is_same_v<decltype(&Uninit), sky::api::Uninit>);
static_assert(std::is_same_v<decltype(&Login), sky::api::Login>);
static_assert(std::is_same_v<decltype(&Logout), sky::api::Logout>);
static_assert(std::is_same_v<decltype(&GetAccountInfo), sky::api::GetAccountInfo>);
static_assert(std::is_same_v<decltype(&GetFilesList), sky::api::GetFilesList>);
static_assert(std::is_same_v<decltype(&CreateAsyncRequest), sky::api::CreateAsyncRequest>);
static_assert(std::is_same_v<decltype(&QueryRequest), sky::api::QueryRequest>);
static_assert(std::is_same_v<decltype(&DeleteAsyncRequest), sky::api::DeleteAsyncRequest>);
// The stubs that ignore their arguments must still match the plug-in's signatures exactly.
static_assert(std::is_same_v<decltype(&Delete), sky::api::Delete>);
static_assert(std::is_same_v<decltype(&CreateNewFolder), sky::api::CreateNewFolder>);
static_assert(std::is_same_v<decltype(&Move), sky::api::Move>);
static_assert(std::is_same_v<decltype(&Copy), sky::api::Copy>);
static_assert(std::is_same_v<decltype(&Upload), sky::api::Upload>);
static_assert(std::is_same_v<decltype(&GetUploadDetails), sky::api::GetUploadDetails>);
static_assert(std::is_same_v<decltype(&Rename), sky::api::Rename>);
static_assert(std::is_same_v<decltype(&GetLoginInfo), sky::api::GetLoginInfo>);
