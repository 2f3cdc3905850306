/*
 * Counts the SkinBitmap objects alive; each platform's destructor decrements live_.
 */
#include "ui/core/SkinBitmap.h"

namespace sky {

int SkinBitmap::live_ = 0;

SkinBitmap::SkinBitmap(int width, int height, uint32_t* pixels, void* handle)
    : width_(width), height_(height), pixels_(pixels), handle_(handle) {
    ++live_;
}

}  // namespace sky
