// The Win32 edge of skin images: a decoded image is a 32-bit top-down DIB section whose bits hold
// the premultiplied pixels, and deleting the bitmap releases the GDI object.
#include "ui/core/ImageDecoder.h"
#include "ui/core/SkinBitmap.h"

#include "support/PngBuilder.h"

#include <gtest/gtest.h>

#include <memory>

#include <windows.h>

using sky::ImageDecoder;
using sky::SkinBitmap;

TEST(SkinBitmap, IsATopDown32BitDibSection) {
    std::string png = skytest::MakePng(2, 2, {{255, 0, 0, 128}, {0, 0, 255, 255}, {255, 0, 255, 255}, {1, 2, 3, 255}});
    bool hasAlpha = false;
    std::unique_ptr<SkinBitmap> bitmap(ImageDecoder::Decode(png.data(), png.size(), 0xFFFF00FF, hasAlpha));
    ASSERT_TRUE(bitmap);
    HBITMAP handle = static_cast<HBITMAP>(bitmap->Handle());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));

    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectW(handle, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, 2);
    EXPECT_EQ(dib.dsBm.bmHeight, 2);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(dib.dsBm.bmBits, bitmap->Pixels());
    EXPECT_EQ(dib.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));

    // What GDI reads back, row 0 first, is the premultiplied image with the magenta pixel cleared.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    uint32_t pixels[4] = {};
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDIBits(screen, handle, 0, 2, pixels, &info, DIB_RGB_COLORS), 2);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(pixels[0], 0x80800000u);
    EXPECT_EQ(pixels[1], 0xFF0000FFu);
    EXPECT_EQ(pixels[2], 0x00000000u);
    EXPECT_EQ(pixels[3], 0xFF010203u);
    EXPECT_TRUE(hasAlpha);

    // Top-down as GDI draws it: the first pixel is the top-left one.
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, handle);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(128, 0, 0));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(1, 2, 3));
    SelectObject(memory, old);
    DeleteDC(memory);

    int live = SkinBitmap::LiveCount();
    bitmap.reset();
    EXPECT_EQ(SkinBitmap::LiveCount(), live - 1);
    EXPECT_EQ(GetObjectType(handle), 0u);  // deleted
}

TEST(SkinBitmap, RefusesImpossibleSizes) {
    EXPECT_EQ(SkinBitmap::Create(0, 5), nullptr);
    EXPECT_EQ(SkinBitmap::Create(5, -1), nullptr);
    EXPECT_EQ(SkinBitmap::Create(70000, 70000), nullptr);
}
