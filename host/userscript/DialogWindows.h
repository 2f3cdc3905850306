#pragma once
// Finding the plug-in's dialogs the way a user does: the visible windows of its dialog class on
// this thread, told apart by their size.
#include <vector>

#include <windows.h>

namespace sky::userscript {

// The plug-in's visible dialog windows on this thread with a client area of w x h (0, 0: any).
std::vector<HWND> Dialogs(int w = 0, int h = 0);
// The first of them, or null.
HWND Dialog(int w, int h);
// Asks every open dialog to close (the close button's way), so that the plug-in's modal loops end
// and the call that opened them returns.
void CloseDialogs();

}  // namespace sky::userscript
