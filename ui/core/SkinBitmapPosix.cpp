/*
 * Plain-memory SkinBitmap: pixels come from new[], and there is no handle.
 */
#include "ui/core/SkinBitmap.h"

#include <climits>
#include <cstddef>
#include <new>

namespace sky {

SkinBitmap* SkinBitmap::Create(int width, int height) {
    // Rejects sizes whose byte count would pass INT_MAX; with height 1000, width may be at most
    // 536870.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 / height) return nullptr;
    // nothrow yields nullptr on failure, so Create returns none instead of throwing.
    uint32_t* pixels = new (std::nothrow) uint32_t[static_cast<size_t>(width) * height];
    if (!pixels) return nullptr;
    return new SkinBitmap(width, height, pixels, nullptr);
}

SkinBitmap::~SkinBitmap() {
    delete[] pixels_;
    --live_;
}

}  // namespace sky
