#include "service/ClientLibrary.h"

#include "base/LongPath.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <memory>

namespace sky {

ClientLibrary& ClientLibrary::Get() {
    static ClientLibrary* library = [] {
        // Lives until the process ends. A failure to allocate while finding the library (out of
        // memory) leaves no table behind, and the next call tries again.
        std::unique_ptr<ClientLibrary> lib(new ClientLibrary());
        lib->LoadFrom(OwnFolder());
        return lib.release();
    }();
    return *library;
}

std::u16string ClientLibrary::OwnFolder() {
    // The module that holds this code (the plug-in, or a test program), not the host's executable.
    void* module = ProgramModule::ModuleAt(reinterpret_cast<const void*>(&ClientLibrary::OwnFolder));
    return module ? ProgramModule::FolderOf(module) : std::u16string();
}

std::u16string ClientLibrary::PathIn(const std::u16string& folder) {
    // Past MAX_PATH only the extended form names the file.
    return LongPath::Extended(folder + u"SkyrellSDK.dll");
}

HMODULE WINAPI ClientLibrary::LoadByFullPath(const wchar_t* path) {
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

namespace {
template <typename Fn>
void Resolve(HMODULE module, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

void ClientLibrary::LoadFrom(const std::u16string& folder, Loader loader) {
    // Without a folder of our own a bare name would be looked up along the search path, the
    // host's current folder among it: better no library than someone else's.
    if (folder.empty()) return;
    std::u16string path = PathIn(folder);
    module = loader(WStr(path));
    if (!module) module = loader(WStr(path));
    if (!module) return;
    Resolve(module, "Init", Init);
    Resolve(module, "Uninit", Uninit);
    Resolve(module, "Login", Login);
    Resolve(module, "Logout", Logout);
    Resolve(module, "GetAccountInfo", GetAccountInfo);
    Resolve(module, "GetFilesList", GetFilesList);
    Resolve(module, "CreateAsyncRequest", CreateAsyncRequest);
    Resolve(module, "QueryRequest", QueryRequest);
    Resolve(module, "DeleteAsyncRequest", DeleteAsyncRequest);
    Resolve(module, "Delete", Delete);
    Resolve(module, "CreateNewFolder", CreateNewFolder);
    Resolve(module, "Move", Move);
    Resolve(module, "Copy", Copy);
    Resolve(module, "Upload", Upload);
    Resolve(module, "GetUploadDetails", GetUploadDetails);
    Resolve(module, "Rename", Rename);
    Resolve(module, "GetLoginInfo", GetLoginInfo);
}

int ClientLibrary::ResolvedCount() const {
    const void* entries[] = {reinterpret_cast<const void*>(Init), reinterpret_cast<const void*>(Uninit),
                             reinterpret_cast<const void*>(Login), reinterpret_cast<const void*>(Logout),
                             reinterpret_cast<const void*>(GetAccountInfo), reinterpret_cast<const void*>(GetFilesList),
                             reinterpret_cast<const void*>(CreateAsyncRequest), reinterpret_cast<const void*>(QueryRequest),
                             reinterpret_cast<const void*>(DeleteAsyncRequest), reinterpret_cast<const void*>(Delete),
                             reinterpret_cast<const void*>(CreateNewFolder), reinterpret_cast<const void*>(Move),
                             reinterpret_cast<const void*>(Copy), reinterpret_cast<const void*>(Upload),
                             reinterpret_cast<const void*>(GetUploadDetails), reinterpret_cast<const void*>(Rename),
                             reinterpret_cast<const void*>(GetLoginInfo)};
    int count = 0;
    for (const void* entry : entries) count += entry != nullptr;
    return count;
}

}  // namespace sky
