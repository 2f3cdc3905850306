#include "service/ClientLibrary.h"

#include "base/WinText.h"

namespace sky {

ClientLibrary& ClientLibrary::Get() {
    static ClientLibrary* library = [] {
        ClientLibrary* lib = new ClientLibrary();  // lives until the process ends
        lib->LoadFrom(OwnFolder());
        return lib;
    }();
    return *library;
}

std::u16string ClientLibrary::OwnFolder() {
    MEMORY_BASIC_INFORMATION info;
    if (!VirtualQuery(reinterpret_cast<const void*>(&ClientLibrary::OwnFolder), &info, sizeof info)) return u"";
    wchar_t path[260];
    DWORD length = GetModuleFileNameW(static_cast<HMODULE>(info.AllocationBase), path, 260);
    if (length == 0 || length >= 260) return u"";
    std::u16string full = U16(path, length);
    size_t slash = full.rfind(u'\\');
    if (slash == std::u16string::npos) return u"";
    return full.substr(0, slash + 1);
}

namespace {
template <typename Fn>
void Resolve(HMODULE module, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

void ClientLibrary::LoadFrom(const std::u16string& folder, Loader loader) {
    std::u16string path = folder + u".\\SkyrellSDK.dll";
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
