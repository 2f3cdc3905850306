/*
 * Loads the three libraries and looks up the four functions once per process, in a function-local
 * static set by a lambda; C++ runs that initialiser once, even when first calls overlap. If any
 * function is missing, every call returns null.
 */
#include "ui/core/AccessibleLibraries.h"

namespace sky {

namespace {
template <typename F>
bool Find(HMODULE module, const char* name, F& function) {
    // A module that failed to load yields a null function, so a missing library fails the lookup
    // instead of calling GetProcAddress on null.
    function = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    return function != nullptr;
}

}  // namespace

const AccessibleLibraries* AccessibleLibraries::Get() {
    static const AccessibleLibraries* libraries = [] {
        static AccessibleLibraries found;
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        // && stops at the first missing function, leaving later pointers null; found is then never
        // handed out.
        bool all = Find(oleacc, "LresultFromObject", found.lresultFromObject) &&
                   Find(oleacc, "CreateStdAccessibleObject", found.createStdAccessibleObject) &&
                   Find(ole32, "CoDisconnectObject", found.coDisconnectObject) &&
                   Find(oleaut32, "SysAllocStringLen", found.sysAllocStringLen);
        return all ? &found : nullptr;
    }();
    return libraries;
}

}  // namespace sky
