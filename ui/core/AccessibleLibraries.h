#pragma once
// The few functions of oleacc, ole32 and oleaut32 the accessibility code calls, looked up when a
// screen reader first asks for a window's object: the plug-in imports only what every host has
// loaded already, and a host without a screen reader never loads these libraries for it.
#include <windows.h>
#include <oleacc.h>

namespace sky {

struct AccessibleLibraries {
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
    HRESULT(WINAPI* coDisconnectObject)(LPUNKNOWN, DWORD) = nullptr;
    BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;

    // Loaded on the first call (and kept for the process: a client may still hold an object made
    // through them); none when one of them is missing.
    static const AccessibleLibraries* Get();
};

// IID_IAccessible, spelled out: the import library's copy would tie the plug-in to oleacc.dll.
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

}  // namespace sky
