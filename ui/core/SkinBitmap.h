#pragma once
// A 32-bit top-down bitmap of premultiplied pixels, ready to blend. Each pixel reads as a 32-bit
// value 0xAARRGGBB (blue in the low byte in memory). On Windows it is a DIB section whose handle
// the painter selects (SkinBitmapWin.cpp); natively it is plain memory (SkinBitmapPosix.cpp).
#include <cstdint>

namespace sky {

class SkinBitmap {
public:
    // A new bitmap of that size with undefined pixels, or none when it cannot be made.
    static SkinBitmap* Create(int width, int height);
    ~SkinBitmap();
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows top to bottom, Width() pixels each, no padding.
    uint32_t* Pixels() const { return pixels_; }
    // The HBITMAP on Windows; none natively.
    void* Handle() const { return handle_; }

    // Bitmaps alive in this process: GDI leaks cannot be counted under Wine, ours can.
    static int LiveCount() { return live_; }

private:
    SkinBitmap(int width, int height, uint32_t* pixels, void* handle);

    int width_;
    int height_;
    uint32_t* pixels_;  // the DIB section's bits (owned through handle_) or our own block
    void* handle_;      // the HBITMAP this object deletes; none natively
    static int live_;
};

}  // namespace sky
