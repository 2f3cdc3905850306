// Decodes arbitrary bytes as a skin image and checks the premultiplied result.
#include "ui/core/ImageDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t mask = 0xFFFF00FF;  // the skin's opaque magenta
    bool hasAlpha = false;
    std::unique_ptr<sky::SkinBitmap> bitmap(sky::ImageDecoder::Decode(data, size, mask, hasAlpha));
    if (!bitmap) return 0;
    if (bitmap->Width() <= 0 || bitmap->Height() <= 0) abort();
    size_t count = static_cast<size_t>(bitmap->Width()) * bitmap->Height();
    bool sawAlpha = false;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = bitmap->Pixels()[i];
        uint32_t a = p >> 24;
        // Premultiplied: no colour exceeds its alpha; the mask colour never survives.
        if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a || p == mask) abort();
        if (a != 255) sawAlpha = true;
    }
    if (sawAlpha && !hasAlpha) abort();
    return 0;
}
