#pragma once
// The service's client library "SkyrellSDK.dll", loaded by its full path from the plug-in's own
// folder (never through the search path: a copy planted in the host's current folder must not
// load), and its 17 entry points. Every entry stays null when the library or that name is missing; callers go
// through ServiceClient, which never calls a null entry.
#include "base/ClientApi.h"

#include <string>

#include <windows.h>

namespace sky {

class ClientLibrary {
public:
    using Loader = HMODULE(WINAPI*)(const wchar_t* path);

    HMODULE module = nullptr;
    api::Init Init = nullptr;
    api::Uninit Uninit = nullptr;
    api::Login Login = nullptr;
    api::Logout Logout = nullptr;
    api::GetAccountInfo GetAccountInfo = nullptr;
    api::GetFilesList GetFilesList = nullptr;
    api::CreateAsyncRequest CreateAsyncRequest = nullptr;
    api::QueryRequest QueryRequest = nullptr;
    api::DeleteAsyncRequest DeleteAsyncRequest = nullptr;
    api::Delete Delete = nullptr;
    api::CreateNewFolder CreateNewFolder = nullptr;
    api::Move Move = nullptr;
    api::Copy Copy = nullptr;
    api::Upload Upload = nullptr;
    api::GetUploadDetails GetUploadDetails = nullptr;
    api::Rename Rename = nullptr;
    api::GetLoginInfo GetLoginInfo = nullptr;

    // The process-wide table, loaded on first use and never freed.
    static ClientLibrary& Get();

    // Loads folder + "SkyrellSDK.dll" (a second attempt after a failure) and resolves the names. An
    // empty folder (the plug-in's own could not be found) loads nothing: every entry stays null.
    void LoadFrom(const std::u16string& folder, Loader loader = &LoadByFullPath);
    // The library's full path in folder, in the form LoadLibrary takes at any length.
    static std::u16string PathIn(const std::u16string& folder);
    // LoadLibraryEx of a full path: the library's own imports are looked up beside it.
    static HMODULE WINAPI LoadByFullPath(const wchar_t* path);

    // The folder of the module that holds this code, up to and including its last "\"; empty when
    // it cannot be found.
    static std::u16string OwnFolder();

    int ResolvedCount() const;
};

}  // namespace sky
