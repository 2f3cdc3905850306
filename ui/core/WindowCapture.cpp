/*
 * Renders pictures into a DIB section through a memory DC and copies its pixels out. Capture has
 * the window print its client area into it. Draw fills a background and then calls the painter.
 * EncodePng drops the top byte of each pixel and has stb_image_write build the PNG in memory, and
 * SavePng writes those bytes to a file.
 */
#include "ui/core/WindowCapture.h"

#include "ui/core/DibSection.h"
#include "ui/core/MemoryDc.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace sky {

namespace {
CapturedPicture Render(int w, int h, const std::function<void(HDC)>& paint, const uint32_t* background) {
    CapturedPicture picture;
    // An empty or negative size gives a 0x0 picture with no pixels.
    if (w <= 0 || h <= 0) return picture;
    HDC screen = GetDC(nullptr);
    DibSection dib(screen, w, h);
    uint32_t* bits = dib.Bits();
    // If the DIB could not be made, the picture stays empty, but the screen DC is still released.
    if (dib) {
        MemoryDc memory(screen, dib.Handle());
        if (background) {
            // The top byte is forced to 0xFF whatever the background holds.
            for (int i = 0; i < w * h; ++i) bits[i] = 0xFF000000u | *background;
        }
        paint(memory.get());
        // Flushes batched GDI drawing so the bits are complete before they are copied.
        GdiFlush();
        picture.width = w;
        picture.height = h;
        picture.pixels.assign(bits, bits + w * h);
    }
    ReleaseDC(nullptr, screen);
    return picture;
}
}  // namespace

CapturedPicture WindowCapture::Capture(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // GetClientRect's origin is 0,0, so right and bottom are the width and height.
    return Render(client.right, client.bottom, [&](HDC dc) { PrintWindow(window, dc, PW_CLIENTONLY); }, nullptr);
}

CapturedPicture WindowCapture::Draw(int w, int h, uint32_t background, const std::function<void(HDC)>& paint) {
    return Render(w, h, paint, &background);
}

std::string WindowCapture::EncodePng(const CapturedPicture& picture) {
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(picture.pixels[i]);
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &png, picture.width, picture.height, 3, rgb.data(), picture.width * 3);
    return png;
}

bool WindowCapture::SavePng(const std::wstring& path, const CapturedPicture& picture) {
    std::string png = EncodePng(picture);
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(f, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
    CloseHandle(f);
    // A failed or short write returns false.
    return ok && written == png.size();
}

}  // namespace sky
