#include "ui/core/SkinBitmap.h"

#include <climits>

#include <windows.h>

namespace sky {

SkinBitmap* SkinBitmap::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 / height) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: rows run top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    if (!bits) {
        DeleteObject(bitmap);
        return nullptr;
    }
    // The section is handed over only once its owner exists: when that allocation fails, the
    // section goes too.
    try {
        return new SkinBitmap(width, height, static_cast<uint32_t*>(bits), bitmap);
    } catch (...) {
        DeleteObject(bitmap);
        throw;
    }
}

SkinBitmap::~SkinBitmap() {
    DeleteObject(static_cast<HBITMAP>(handle_));
    --live_;
}

}  // namespace sky
