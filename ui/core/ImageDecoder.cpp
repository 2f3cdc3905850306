#include "ui/core/ImageDecoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

// The decoder's implementation lives in this file only. Everything is decoded from memory.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

namespace sky {

namespace {
// True unless the bytes are a JPEG with a Huffman table of more than 256 codes. This version of
// the decoder builds such a table before checking it, writing past the table's arrays; a hostile
// file must be refused before the decoder sees it. The decoder takes any "FF C4" pair as a table
// marker, so every pair is checked, reading table by table as the decoder does (bytes beyond the
// end read as 0, as the decoder's do).
bool HuffmanTablesFit(const unsigned char* data, size_t size) {
    size_t start = 0;
    while (start < size && data[start] == 0xFF) ++start;
    if (start == 0 || start >= size || data[start] != 0xD8) return true;  // not a JPEG
    auto at = [&](size_t i) -> int { return i < size ? data[i] : 0; };
    for (size_t i = start; i + 1 < size; ++i) {
        if (data[i] != 0xFF || data[i + 1] != 0xC4) continue;
        long left = ((at(i + 2) << 8) | at(i + 3)) - 2;
        size_t table = i + 4;
        while (left > 0) {
            int codes = 0;
            for (int k = 1; k <= 16; ++k) codes += at(table + k);
            if (codes > 256) return false;
            left -= 17 + codes;
            table += 17 + static_cast<size_t>(codes);
        }
    }
    return true;
}

// True unless the bytes are a PNG with a chunk that claims more bytes than the file has left. The
// decoder grows its buffer for the compressed data to a chunk's claimed length before reading it,
// so a few hundred hostile bytes would make it ask for up to two gigabytes; such a chunk can never
// be read in full, so the file fails either way and is refused before the allocation.
bool PngChunksFit(const unsigned char* data, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 || memcmp(data, kSignature, 8) != 0) return true;  // not a PNG
    size_t at = 8;
    while (size - at >= 8) {
        uint32_t length = (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
        bool end = memcmp(data + at + 4, "IEND", 4) == 0;
        at += 8;
        if (length > size - at) return false;
        at += length;
        if (end) break;
        at += size - at < 4 ? size - at : 4;  // the chunk's CRC
    }
    return true;
}
}  // namespace

bool ImageDecoder::Premultiply(const unsigned char* rgba, size_t count, uint32_t mask, uint32_t* out) {
    bool hasAlpha = false;
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        uint32_t r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
        if (a != 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            hasAlpha = true;
        }
        uint32_t pixel = (a << 24) | (r << 16) | (g << 8) | b;
        if (pixel == mask) {
            pixel = 0;
            hasAlpha = true;
        }
        out[i] = pixel;
    }
    return hasAlpha;
}

bool ImageDecoder::ReadSize(const void* bytes, size_t size, int& width, int& height) {
    width = height = 0;
    if (!bytes || size == 0 || size > INT_MAX) return false;
    const stbi_uc* data = static_cast<const stbi_uc*>(bytes);
    if (!HuffmanTablesFit(data, size) || !PngChunksFit(data, size)) return false;
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) return false;
    return width > 0 && height > 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxPixels;
}

SkinBitmap* ImageDecoder::Decode(const void* bytes, size_t size, uint32_t mask, bool& hasAlpha) {
    hasAlpha = false;
    int width = 0, height = 0, channels = 0;
    if (!ReadSize(bytes, size, width, height)) return nullptr;
    const stbi_uc* data = static_cast<const stbi_uc*>(bytes);
    // The decoded pixels are freed however this ends, a failed allocation of the bitmap too.
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4), &stbi_image_free);
    if (!rgba) return nullptr;
    SkinBitmap* bitmap = nullptr;
    if (width > 0 && height > 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxPixels) {
        bitmap = SkinBitmap::Create(width, height);
    }
    if (bitmap) hasAlpha = Premultiply(rgba.get(), static_cast<size_t>(width) * height, mask, bitmap->Pixels());
    return bitmap;
}

}  // namespace sky
