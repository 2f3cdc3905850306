#pragma once
// A top-down 32-bit device-independent bitmap with direct access to its pixels.
#include "ui/core/GdiObject.h"

#include <cstdint>

#include <windows.h>

namespace sky {

class DibSection {
public:
    DibSection(HDC dc, int width, int height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pixels = nullptr;
        bitmap_.Reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
        bits_ = static_cast<uint32_t*>(pixels);
    }
    explicit operator bool() const { return bits_ != nullptr; }
    uint32_t* Bits() const { return bits_; }
    HBITMAP Handle() const { return bitmap_.bitmap(); }

private:
    GdiObject bitmap_;
    uint32_t* bits_ = nullptr;  // owned by the bitmap
};

}  // namespace sky
