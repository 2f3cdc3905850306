#pragma once
// The images of one window, by name (exact, case-sensitive), each a ready-to-blend bitmap held
// until the window goes. Every image of a cache is drawn for one display scale, the window's.
// Images of the process-wide skin are shared: a window asking for an image another window (or,
// while the process keeps its skin resources, an earlier one) decoded at the same scale and with
// the same mask gets the same record, decoded once.
#include "ui/core/DisplayScale.h"
#include "ui/core/ImageRecord.h"
#include "ui/core/TypedStringMap.h"

#include <cstdint>
#include <memory>

namespace sky {

class SkinSource;

class SkinImageCache {
public:
    // Skin files are read through source (the process-wide one unless a test passes its own).
    explicit SkinImageCache(const SkinSource* source = nullptr);
    ~SkinImageCache();
    SkinImageCache(const SkinImageCache&) = delete;
    SkinImageCache& operator=(const SkinImageCache&) = delete;

    ImageRecord* FindImage(const char16_t* name) const;
    // The cached record, loading and caching it first when absent.
    ImageRecord* FindOrLoadImage(const char16_t* name, const char16_t* type, uint32_t mask);
    // Loads and inserts. With a resource type the name must begin with a decimal digit and is
    // read as a 16-bit resource id; without one it is a skin file name. Returns the new record,
    // or none when loading fails or the name is already cached (the new image is then dropped).
    ImageRecord* CacheImage(const char16_t* name, const char16_t* type, uint32_t mask);
    int Count() const { return images_.Count(); }
    void RemoveAll();

    // The scale new images are loaded for. A change loads every cached image again for the new
    // scale, with the type and mask it was first loaded with (an image a layout registered with
    // a mask keeps it); one that no longer loads is dropped. Records handed out before are gone.
    void SetScale(const DisplayScale& scale);
    const DisplayScale& Scale() const { return scale_; }

private:
    const SkinSource* source_;  // not owned; none = the process-wide source
    DisplayScale scale_;
    struct Held {
        std::shared_ptr<ImageRecord> record;  // shared with the other windows that use the image
    };
    static std::shared_ptr<ImageRecord> Load(const SkinSource* source, const char16_t* name, const char16_t* type,
                                             uint32_t mask, const DisplayScale& scale);

    TypedStringMap<Held> images_;  // by name; the entries are owned by this cache
};

}  // namespace sky
