#pragma once
// The program's own module (the plug-in DLL): set once when the library is loaded, then used to
// find its file's folder and its resources. The handle is an HMODULE on Windows, kept untyped so
// that portable code can pass it around; the native build has no module resources.
#include <cstdint>
#include <string>

namespace sky {

class ProgramModule {
public:
    static void Set(void* module) { module_ = module; }
    static void* Get() { return module_; }
    // The folder of the module's file, up to and including the last separator; "" when unknown.
    static std::u16string Folder();
    // The same for any module (null: the program's executable), however long its path.
    static std::u16string FolderOf(void* module);
    // The module whose image holds the address (code or data of it); null when none does.
    static void* ModuleAt(const void* address);
    // Copies the bytes of resource (id, type) of the module; false when it is missing or empty.
    static bool ReadResource(uint16_t id, const char16_t* type, std::string& bytes);

private:
    static void* module_;  // not owned; none = the program's executable
};

}  // namespace sky
