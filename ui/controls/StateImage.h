#pragma once
// Small drawing steps shared by the controls that paint parts of themselves from image attributes.
#include "ui/controls/ControlUI.h"
#include "ui/core/UIString.h"

#include <windows.h>

namespace sky {

// Draws image (when set) with the modifier; an image that fails is emptied so that the failure is
// not repeated on every paint. Returns whether it was drawn.
inline bool DrawOrDrop(ControlUI& control, HDC dc, UIString& image, const char16_t* modifier = nullptr) {
    if (image.IsEmpty()) return false;
    if (control.DrawImage(dc, image.c_str(), modifier)) return true;
    image.Clear();
    return false;
}

// The "dest" modifier that places an image at part, given in window coordinates, inside the
// control whose top-left corner is origin.
UIString DestModifier(const RECT& part, POINT origin);

}  // namespace sky
