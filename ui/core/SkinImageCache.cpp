#include "ui/core/SkinImageCache.h"

#include "ui/core/SkinSource.h"

#include <memory>
#include <vector>

namespace sky {

namespace {
// A resource id written in decimal: its value modulo 65536, as a 16-bit id holds it.
bool ReadResourceId(const char16_t* name, uint16_t& id) {
    if (!name || *name < u'0' || *name > u'9') return false;
    uint32_t value = 0;
    for (; *name >= u'0' && *name <= u'9'; ++name) value = value * 10 + (*name - u'0');
    id = static_cast<uint16_t>(value);
    return true;
}
}  // namespace

SkinImageCache::SkinImageCache(const SkinSource* source) : source_(source) {}

SkinImageCache::~SkinImageCache() { RemoveAll(); }

void SkinImageCache::RemoveAll() { images_.DeleteAll(); }

void SkinImageCache::SetScale(const DisplayScale& scale) {
    if (scale == scale_) return;
    struct Entry { UIString name, type; uint32_t mask; };
    std::vector<Entry> entries;
    images_.ForEach([&entries](const UIString& name, ImageRecord* record) {
        entries.push_back(Entry{name, record->resourceType, record->mask});
    });
    RemoveAll();
    scale_ = scale;
    for (const Entry& e : entries) CacheImage(e.name.c_str(), e.type.IsEmpty() ? nullptr : e.type.c_str(), e.mask);
}

ImageRecord* SkinImageCache::FindImage(const char16_t* name) const {
    return images_.Find(name);
}

ImageRecord* SkinImageCache::FindOrLoadImage(const char16_t* name, const char16_t* type, uint32_t mask) {
    if (ImageRecord* record = FindImage(name)) return record;
    CacheImage(name, type, mask);
    return FindImage(name);
}

ImageRecord* SkinImageCache::CacheImage(const char16_t* name, const char16_t* type, uint32_t mask) {
    if (!name) return nullptr;
    // Owned here until the cache holds it: inserting may fail to allocate.
    std::unique_ptr<ImageRecord> record;
    if (type && *type) {
        uint16_t id;
        if (!ReadResourceId(name, id)) return nullptr;
        record.reset(ImageRecord::LoadSkinImage(id, type, mask, scale_));
    } else {
        record.reset(ImageRecord::LoadSkinImage(source_ ? *source_ : SkinSource::Process(), name, mask, scale_));
    }
    if (!record || !images_.Insert(name, record.get())) return nullptr;
    return record.release();
}

}  // namespace sky
