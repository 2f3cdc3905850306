#pragma once
// Playing the user against the plug-in's dialogs: finding them, and posting mouse and keyboard
// input the way real input arrives (to the deepest child under the point, to the focused window).
#include <string>
#include <vector>

#include <windows.h>

namespace pixhost {

class DialogInput {
public:
    // The plug-in's visible dialog windows on this thread with a client area of w x h (0, 0: any).
    static std::vector<HWND> Dialogs(int w = 0, int h = 0);
    static HWND Dialog(int w, int h);

    static void Click(HWND window, POINT client);
    // Characters typed into the window with the keyboard focus.
    static void Type(const std::wstring& text);
    static std::wstring FocusedText();
    // Whether the window with the keyboard focus is a child of dialog lying inside box (client
    // coordinates of the dialog, give or take two pixels).
    static bool FocusInside(HWND dialog, const RECT& box);
    // Whether the client rectangle of the window shows a pixel of about this colour.
    static bool Shows(HWND window, const RECT& area, COLORREF colour);
};

}  // namespace pixhost
