#pragma once
// Resizes a ready-to-blend skin bitmap to a display scale's size with the stb resizer (area
// average going down, Catmull-Rom going up), working on the premultiplied pixels the bitmap
// holds, so transparent pixels lend no colour to the edges next to them.
#include "ui/core/SkinBitmap.h"

namespace sky {

class ImageResampler {
public:
    // A new bitmap of width x height (owned by the caller) holding source resized, or none when
    // a size is not positive or memory runs out. opaque: source has no pixel below full alpha,
    // and the result keeps it so (the renderer then copies instead of blending).
    static SkinBitmap* Resize(const SkinBitmap& source, int width, int height, bool opaque);
};

}  // namespace sky
