/*
 * Answers for the running executable, since native builds load no module: FolderOf ignores its
 * argument, and no address or resource is ever found.
 */
#include "base/ProgramModule.h"
#include "base/TextConv.h"

#include <climits>
#include <unistd.h>

namespace sky {

// The folder of the running executable: native builds load no plug-in module.
std::u16string ProgramModule::Folder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the name is built from the returned length and then
    // cut after its last slash.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::u16string();
    std::string name(path, static_cast<size_t>(n));
    size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return std::u16string();
    return TextConv::FromUtf8(name.data(), slash + 1);
}

std::u16string ProgramModule::FolderOf(void*) { return Folder(); }

void* ProgramModule::ModuleAt(const void*) { return nullptr; }

bool ProgramModule::ReadResource(uint16_t, const char16_t*, std::string& bytes) {
    bytes.clear();
    return false;
}

}  // namespace sky
