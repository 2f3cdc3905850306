#pragma once
// One loaded skin image: its ready-to-blend bitmap and what it was loaded with.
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
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // a pixel is not fully opaque or was masked out
    UIString resourceType;  // empty for skin files
    uint32_t mask = 0;      // 0xAARRGGBB colour made transparent

    // The HBITMAP on Windows.
    void* Handle() const { return bitmap ? bitmap->Handle() : nullptr; }

    // A skin file read through the process-wide skin source (or the given one), without size
    // limit. A new record owned by the caller, or none when it cannot be read or decoded.
    static ImageRecord* LoadSkinImage(const char16_t* name, uint32_t mask);
    static ImageRecord* LoadSkinImage(const SkinSource& source, const char16_t* name, uint32_t mask);
    // Resource (id, type) of the program's module.
    static ImageRecord* LoadSkinImage(uint16_t id, const char16_t* type, uint32_t mask);

private:
    static ImageRecord* Decode(const std::string& bytes, const char16_t* type, uint32_t mask);
};

}  // namespace sky
