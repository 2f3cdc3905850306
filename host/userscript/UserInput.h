#pragma once
// Input posted the way real input arrives: mouse messages to the window holding the capture or else
// to the deepest visible child under the point (an open native edit, for example), in that
// window's coordinates; keys to the given window, characters to the window with the keyboard
// focus. Nothing here pumps messages: a scripted user acts from inside whatever loop is running
// (the plug-in's modal loops), and a test that drives a window itself pumps after posting.
#include <string>

#include <windows.h>

namespace sky::userscript {

// The window that real mouse input at the client point of window reaches; point becomes that
// window's client coordinates.
HWND InputTarget(HWND window, POINT& point);
// Moves the cursor to the point, then posts the message to the window input there reaches: the
// dialogs read the cursor's place from the message (whether it is over a link or a control).
void PostMouse(HWND window, UINT message, WPARAM keys, POINT client);
void PostMouseMove(HWND window, POINT client);
// Move, press and release of the left button.
void ClickAt(HWND window, POINT client);
// A press and release of the virtual key.
void PostKey(HWND window, UINT vk);
// Characters typed into the window with the keyboard focus.
void PostText(const std::wstring& text);

}  // namespace sky::userscript
