/*
 * Finds the DPI of a window, or of the screen when that cannot be found, with 96 as the last
 * fallback.
 */
#include "ui/core/ScreenDpi.h"

namespace sky {

namespace {
using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

GetDpiForWindowProc DpiForWindowProc() {
    // The lookup runs once; later calls reuse the pointer, which is nullptr where the function
    // does not exist.
    static GetDpiForWindowProc proc = [] {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        return user ? reinterpret_cast<GetDpiForWindowProc>(
                          reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                    : nullptr;
    }();
    return proc;
}
}  // namespace

int ScreenDpi::OfScreen() {
    HDC screen = GetDC(nullptr);
    // With no screen DC, 96 is assumed.
    if (!screen) return 96;
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int ScreenDpi::OfWindow(HWND window) {
    if (window && IsWindow(window)) {
        if (GetDpiForWindowProc proc = DpiForWindowProc()) {
            UINT dpi = proc(window);
            // A zero answer falls through to the screen's DPI.
            if (dpi > 0) return static_cast<int>(dpi);
        }
    }
    return OfScreen();
}

}  // namespace sky
