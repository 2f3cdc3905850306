#include "ui/core/SkinImageCache.h"

#include "ui/core/SharedPool.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"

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
    images_.ForEach([&entries](const UIString& name, Held* held) {
        entries.push_back(Entry{name, held->record->resourceType, held->record->mask});
    });
    RemoveAll();
    scale_ = scale;
    for (const Entry& e : entries) CacheImage(e.name.c_str(), e.type.IsEmpty() ? nullptr : e.type.c_str(), e.mask);
}

ImageRecord* SkinImageCache::FindImage(const char16_t* name) const {
    Held* held = images_.Find(name);
    return held ? held->record.get() : nullptr;
}

ImageRecord* SkinImageCache::FindOrLoadImage(const char16_t* name, const char16_t* type, uint32_t mask) {
    if (ImageRecord* record = FindImage(name)) return record;
    CacheImage(name, type, mask);
    return FindImage(name);
}

std::shared_ptr<ImageRecord> SkinImageCache::Load(const SkinSource* source, const char16_t* name,
                                                  const char16_t* type, uint32_t mask, const DisplayScale& scale) {
    if (type && *type) {
        uint16_t id;
        if (!ReadResourceId(name, id)) return nullptr;
        return std::shared_ptr<ImageRecord>(ImageRecord::LoadSkinImage(id, type, mask, scale));
    }
    if (source) return std::shared_ptr<ImageRecord>(ImageRecord::LoadSkinImage(*source, name, mask, scale));
    // The process-wide skin's images are decoded once for all windows. The key holds all that
    // decides the pixels: where the skin is read from, the name, the mask and the scale.
    static SharedPool<ImageRecord> pool;
    const SkinSource& process = SkinSource::Process();
    std::u16string key = process.FileKey(name);
    key += u'|';
    key += TextConv::FromInt(static_cast<long long>(mask));
    key += u'|';
    key += TextConv::FromInt(scale.Dpi());
    return pool.Get(key, [&] { return ImageRecord::LoadSkinImage(process, name, mask, scale); });
}

ImageRecord* SkinImageCache::CacheImage(const char16_t* name, const char16_t* type, uint32_t mask) {
    if (!name) return nullptr;
    if (images_.Contains(name)) return nullptr;
    // Owned here until the cache holds it: inserting may fail to allocate.
    auto held = std::make_unique<Held>();
    held->record = Load(source_, name, type, mask, scale_);
    if (!held->record || !images_.Insert(name, held.get())) return nullptr;
    return held.release()->record.get();
}

}  // namespace sky
