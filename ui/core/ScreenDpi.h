#pragma once
// The DPI a window is shown at: that of its monitor where the system can tell (GetDpiForWindow,
// looked up at run time because older systems lack it), otherwise the screen's. A host that is not
// DPI aware is told 96 by the system, so its dialogs keep their 100% size and the system scales them.
#include <windows.h>

namespace sky {

class ScreenDpi {
public:
    // window may be nullptr: the screen's DPI.
    static int OfWindow(HWND window);
    static int OfScreen();
};

}  // namespace sky
