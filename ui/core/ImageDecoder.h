#pragma once
// Turns the bytes of an image file (PNG, JPEG, BMP, GIF, PSD and the other formats of the stb
// decoder) into a ready-to-blend SkinBitmap: premultiplied, top-down, with one colour masked out.
#include "ui/core/SkinBitmap.h"

#include <cstddef>
#include <cstdint>

namespace sky {

class ImageDecoder {
public:
    // Images with more pixels are refused before decoding: a header may claim any size, and a
    // 32-bit process must not try to allocate it.
    static constexpr uint64_t kMaxPixels = uint64_t(1) << 24;

    // A new bitmap (owned by the caller), or none when the bytes are not a readable image.
    // hasAlpha tells whether any pixel is not fully opaque or was masked out.
    static SkinBitmap* Decode(const void* bytes, size_t size, uint32_t mask, bool& hasAlpha);

    // The size an image file declares, read from its header without decoding it. False when the
    // bytes are not a readable image header or the size is above kMaxPixels.
    static bool ReadSize(const void* bytes, size_t size, int& width, int& height);

    // The pixel rule, for count RGBA pixels: alpha is kept; below 255 each colour becomes
    // colour * alpha / 255 (truncated). A result equal to mask (0xAARRGGBB) becomes 0. Returns
    // has-alpha.
    static bool Premultiply(const unsigned char* rgba, size_t count, uint32_t mask, uint32_t* out);
};

}  // namespace sky
