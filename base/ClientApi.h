#pragma once
// The client library's 17 entry points as the plug-in calls them (standard calling convention,
// zero-terminated UTF-16 strings), and the 32-bit layout of the records it reads from the library.
// The development cloud includes this header too, so that both sides are checked against it.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define SKY_STDCALL __stdcall
#else
#define SKY_STDCALL
#endif

namespace sky {

struct AsyncRequest;  // owned by the library; read through AsyncRequestView
struct FileEntry;     // owned by the library; read through FileEntryView

enum RequestKind : int32_t { kLoginRequest = 1, kFileListRequest = 3, kUploadRequest = 4, kCreateFolderRequest = 9 };

// QueryRequest's answer while a request is still running.
constexpr int32_t kRequestPending = 2000;

namespace api {
using Init = int32_t(SKY_STDCALL*)(int32_t hostValue, const wchar_t* folder);
using Uninit = int32_t(SKY_STDCALL*)();
using Login = int32_t(SKY_STDCALL*)(const wchar_t* account, const wchar_t* digest, AsyncRequest* request);
using Logout = int32_t(SKY_STDCALL*)();
using GetAccountInfo = int32_t(SKY_STDCALL*)(AsyncRequest* request);
using GetFilesList = int32_t(SKY_STDCALL*)(const wchar_t* folder, int32_t* flags, AsyncRequest* request);
using CreateAsyncRequest = AsyncRequest*(SKY_STDCALL*)(int32_t kind);
using QueryRequest = int32_t(SKY_STDCALL*)(AsyncRequest* request, int32_t waitMs);
using DeleteAsyncRequest = int32_t(SKY_STDCALL*)(AsyncRequest* request);
using Delete = int32_t(SKY_STDCALL*)(const wchar_t* path, AsyncRequest* request);
using CreateNewFolder = int32_t(SKY_STDCALL*)(const wchar_t* path, AsyncRequest* request);
using Move = int32_t(SKY_STDCALL*)(const wchar_t* from, const wchar_t* to, AsyncRequest* request);
using Copy = int32_t(SKY_STDCALL*)(const wchar_t* from, const wchar_t* to, AsyncRequest* request);
using Upload = int32_t(SKY_STDCALL*)(const wchar_t* localPath, const wchar_t* remotePath, AsyncRequest* request,
                                     const wchar_t* extra);
struct UploadDetails;
using GetUploadDetails = int32_t(SKY_STDCALL*)(AsyncRequest* request, UploadDetails* details);
using Rename = int32_t(SKY_STDCALL*)(const wchar_t* path, const wchar_t* newName, AsyncRequest* request);
using GetLoginInfo = int32_t(SKY_STDCALL*)(AsyncRequest* request);

// Supplied by the caller, cleared before each call; the library writes the bytes sent so far.
struct UploadDetails {
    uint32_t reserved0;
    uint32_t reserved1;
    uint32_t bytesLow;  // offset 8: 64-bit count, low word first
    uint32_t bytesHigh;
    uint32_t reserved2;
    uint32_t reserved3;
};
static_assert(sizeof(UploadDetails) == 24, "UploadDetails is 24 bytes");
static_assert(offsetof(UploadDetails, bytesLow) == 8, "byte count at offset 8");
}  // namespace api

#if defined(_WIN32) && !defined(_WIN64)
// What the plug-in reads of the library's records, at their fixed 32-bit offsets.
struct AsyncRequestView {
    uint8_t library0[8];
    int32_t code;            // offset 8
    const FileEntry* first;  // offset 12
};
static_assert(offsetof(AsyncRequestView, code) == 8, "result code at offset 8");
static_assert(offsetof(AsyncRequestView, first) == 12, "first entry at offset 12");

struct FileEntryView {
    uint8_t library0[12];
    uint32_t nameLength;     // offset 12, UTF-16 units
    const char16_t* name;    // offset 16, not terminated
    uint8_t library1[12];
    uint32_t isFolder;       // offset 32
    uint8_t library2[56];
    const FileEntry* next;   // offset 92
};
static_assert(offsetof(FileEntryView, nameLength) == 12, "name length at offset 12");
static_assert(offsetof(FileEntryView, name) == 16, "name pointer at offset 16");
static_assert(offsetof(FileEntryView, isFolder) == 32, "folder flag at offset 32");
static_assert(offsetof(FileEntryView, next) == 92, "next entry at offset 92");
#endif

}  // namespace sky
