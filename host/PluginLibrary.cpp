/*
 * Loads the plug-in DLL by path and resolves its three exports. module_ is stored only when all
 * three are found, so Loaded() is false and problem_ says why otherwise.
 */
#include "host/PluginLibrary.h"

namespace pixhost {

namespace {
// GetProcAddress returns a generic function pointer; it is cast through void* to the typed
// pointer.
template <typename Fn>
void Resolve(HMODULE module, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

// Only a module that fully resolved is stored, and so freed here.
PluginLibrary::~PluginLibrary() {
    if (module_) FreeLibrary(module_);
}

PluginLibrary::PluginLibrary(const std::wstring& path) : path_(path) {
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module) {
        problem_ = L"cannot load " + path + L" (error " + std::to_wstring(GetLastError()) + L")";
        return;
    }
    Resolve(module, SKYRELL_INIT_NAME, init_);
    Resolve(module, SKYRELL_UNINIT_NAME, uninit_);
    Resolve(module, SKYRELL_UPLOAD_NAME, upload_);
    if (!init_ || !uninit_ || !upload_) {
        problem_ = path + L" lacks Init, UnInit or Upload";
        return;
    }
    module_ = module;
}

}  // namespace pixhost
