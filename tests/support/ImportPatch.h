#pragma once
// Points one imported function of a loaded module at a replacement for as long as the patch
// lives, by rewriting that module's import address table. Tests use it to watch what the real
// plug-in hands to the system (the web pages it opens) without changing the plug-in or letting
// anything leave the machine.
#include <windows.h>

namespace skytest {

class ImportPatch {
public:
    // dll is compared without regard to case ("shell32.dll"); function by its exact name.
    ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // Whether the module imports the function by name and the slot now holds the replacement.
    bool Active() const { return slot_ != nullptr; }

private:
    static void Write(void** slot, void* value);

    void** slot_ = nullptr;  // inside the module's import address table, not owned
    void* original_ = nullptr;
};

}  // namespace skytest
