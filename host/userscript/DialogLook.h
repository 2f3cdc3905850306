#pragma once
// What a user sees of a dialog: where the keyboard focus is, what it holds, and whether an area
// shows a colour (pixels read back with PrintWindow).
#include <string>

#include <windows.h>

namespace sky::userscript {

// Whether the window with the keyboard focus is a child of dialog lying over box (client
// coordinates of the dialog, give or take two pixels).
bool FocusIn(HWND dialog, RECT box);
// The text of the window with the keyboard focus.
std::wstring FocusText();
// Whether a client rectangle of the window shows a pixel of about this colour.
bool HasColour(HWND window, RECT area, COLORREF colour);

}  // namespace sky::userscript
