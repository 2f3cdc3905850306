#pragma once
// What a window shows, read back with PrintWindow, and PNG files of it: for tests that look at
// pixels and for the skin previewer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace sky {

struct CapturedPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x??RRGGBB, rows top to bottom
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

class WindowCapture {
public:
    // The window's client area.
    static CapturedPicture Capture(HWND window);
    // A fresh w x h bitmap filled with background, after paint drew into it.
    static CapturedPicture Draw(int w, int h, uint32_t background, const std::function<void(HDC)>& paint);
    static std::string EncodePng(const CapturedPicture& picture);
    static bool SavePng(const std::wstring& path, const CapturedPicture& picture);
};

}  // namespace sky
