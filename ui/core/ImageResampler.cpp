#include "ui/core/ImageResampler.h"

#include <cstdint>
#include <memory>

// The resizer's implementation lives in this file only.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

namespace sky {

SkinBitmap* ImageResampler::Resize(const SkinBitmap& source, int width, int height, bool opaque) {
    if (width <= 0 || height <= 0 || source.Width() <= 0 || source.Height() <= 0) return nullptr;
    std::unique_ptr<SkinBitmap> out(SkinBitmap::Create(width, height));
    if (!out) return nullptr;
    // Pixels are 0xAARRGGBB words, so in memory B, G, R, A: alpha is channel 3 either way round.
    const auto* in = reinterpret_cast<const unsigned char*>(source.Pixels());
    auto* bytes = reinterpret_cast<unsigned char*>(out->Pixels());
    // Going down, each pixel is the average of the area of the larger drawing it covers: nothing
    // rings, and where a nine-grid corner falls on a whole pixel at both sizes (28 rows at 1.25x
    // are 35) the fixed and the stretched zones do not bleed into each other, which the wider
    // filters would do and the stretching would then smear across the middle. Going up, from a
    // skin without variants, Catmull-Rom keeps what sharpness there is.
    bool shrinks = width <= source.Width() && height <= source.Height();
    stbir_filter filter = shrinks ? STBIR_FILTER_BOX : STBIR_FILTER_CATMULLROM;
    if (!stbir_resize_uint8_generic(in, source.Width(), source.Height(), source.Width() * 4, bytes, width, height,
                                    width * 4, 4, 3, STBIR_FLAG_ALPHA_PREMULTIPLIED, STBIR_EDGE_CLAMP, filter,
                                    STBIR_COLORSPACE_LINEAR, nullptr)) {
        return nullptr;
    }
    // Catmull-Rom overshoots next to hard edges: a colour above its alpha is no longer
    // a premultiplied pixel and would overflow the blend, and an opaque image must stay opaque.
    uint32_t* p = out->Pixels();
    for (int i = 0, n = width * height; i < n; ++i) {
        uint32_t a = opaque ? 255 : p[i] >> 24;
        uint32_t r = (p[i] >> 16) & 0xFF, g = (p[i] >> 8) & 0xFF, b = p[i] & 0xFF;
        if (r > a) r = a;
        if (g > a) g = a;
        if (b > a) b = a;
        p[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return out.release();
}

}  // namespace sky
