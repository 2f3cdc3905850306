/*
 * Answers questions about loaded modules with Win32 calls. Folder and ReadResource use the handle
 * stored at load, and a null handle stands for the executable.
 */
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <vector>

#include <windows.h>

namespace sky {

std::u16string ProgramModule::Folder() { return FolderOf(module_); }

void* ProgramModule::ModuleAt(const void* address) {
    MEMORY_BASIC_INFORMATION info;
    // For an address inside a loaded image, the region's allocation base is where the image was
    // mapped, which is its module handle.
    if (!VirtualQuery(address, &info, sizeof info)) return nullptr;
    return info.AllocationBase;
}

std::u16string ProgramModule::FolderOf(void* handle) {
    HMODULE module = static_cast<HMODULE>(handle);
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::u16string();
        // A name that fills the buffer may have been cut short, so the buffer doubles from 260
        // units through 16640 to 33280, beyond the 32767 a Windows path can hold; a full buffer at
        // that size gives "".
        if (n < path.size()) break;
        if (path.size() >= 32768) return std::u16string();
        path.resize(path.size() * 2);  // the name was cut short
    }
    std::u16string name = U16(path.data());
    size_t slash = name.find_last_of(u'\\');
    return slash == std::u16string::npos ? std::u16string() : name.substr(0, slash + 1);
}

bool ProgramModule::ReadResource(uint16_t id, const char16_t* type, std::string& bytes) {
    bytes.clear();
    HMODULE module = static_cast<HMODULE>(module_);
    if (!type || !*type) return false;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), WStr(type));
    if (!found) return false;
    DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // The resource's bytes stay in the module's image and are copied out; an empty resource counts
    // as missing.
    if (!data || size == 0) return false;
    bytes.assign(static_cast<const char*>(data), size);
    return true;
}

}  // namespace sky
