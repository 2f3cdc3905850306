#pragma once
// One loaded skin image: its ready-to-blend bitmap, drawn for one display scale, and what it was
// loaded with.
#include "ui/core/DisplayScale.h"
#include "ui/core/SkinBitmap.h"
#include "ui/core/UIString.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sky {

class SkinSource;

class ImageRecord {
public:
    std::unique_ptr<SkinBitmap> bitmap;  // owned: deleted with the record
    // The bitmap's size: the 1x image's size at the record's scale (DisplayScale::Px of each).
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // a pixel is not fully opaque or was masked out
    UIString resourceType;  // empty for skin files
    uint32_t mask = 0;      // 0xAARRGGBB colour made transparent
    DisplayScale scale;     // the scale the bitmap is drawn for
    int baseWidth = 0;      // the 1x image's size, which image descriptions count in
    int baseHeight = 0;
    int variantDpi = DisplayScale::kBaseDpi;  // the DPI of the image file the bitmap came from
    bool resampled = false;                   // the file's pixels were resized to the scale

    // The HBITMAP on Windows.
    void* Handle() const { return bitmap ? bitmap->Handle() : nullptr; }

    // A skin file read through the process-wide skin source (or the given one), without size
    // limit. A new record owned by the caller, or none when it cannot be read or decoded. Above
    // 96 DPI the bitmap comes from the skin's variant for the scale (ImageVariants), resampled
    // when its size is not the scale's.
    static ImageRecord* LoadSkinImage(const char16_t* name, uint32_t mask, const DisplayScale& scale = DisplayScale());
    static ImageRecord* LoadSkinImage(const SkinSource& source, const char16_t* name, uint32_t mask,
                                      const DisplayScale& scale = DisplayScale());
    // Resource (id, type) of the program's module; resources have one size, resampled to the scale.
    static ImageRecord* LoadSkinImage(uint16_t id, const char16_t* type, uint32_t mask,
                                      const DisplayScale& scale = DisplayScale());

private:
    static ImageRecord* Decode(const std::string& bytes, const char16_t* type, uint32_t mask);
    // Gives record the scale, resizing its bitmap to base x scale when it is not that size.
    static bool FitToScale(ImageRecord& record, int baseWidth, int baseHeight, const DisplayScale& scale);
};

}  // namespace sky
