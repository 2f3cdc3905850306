/*
 * Enumerates the calling thread's top-level windows and keeps each whose class name begins with
 * "Skyrel", in the order EnumThreadWindows reports them.
 */
#include "support/PluginWindows.h"

#include <string>

namespace skytest {

namespace {
BOOL CALLBACK CollectPluginWindow(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name).compare(0, 6, L"Skyrel") == 0) reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    // TRUE keeps the enumeration going past a match.
    return TRUE;
}
}  // namespace

std::vector<HWND> PluginWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectPluginWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace skytest
