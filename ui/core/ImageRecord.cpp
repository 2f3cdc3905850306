#include "ui/core/ImageRecord.h"

#include "ui/core/ImageDecoder.h"
#include "base/ProgramModule.h"
#include "ui/core/SkinSource.h"

#include <memory>
#include <string>

namespace sky {

ImageRecord* ImageRecord::Decode(const std::string& bytes, const char16_t* type, uint32_t mask) {
    bool hasAlpha = false;
    // Owned here until the record holds it: the record's allocation may fail.
    std::unique_ptr<SkinBitmap> bitmap(ImageDecoder::Decode(bytes.data(), bytes.size(), mask, hasAlpha));
    if (!bitmap) return nullptr;
    ImageRecord* record = new ImageRecord;
    record->bitmap = std::move(bitmap);
    record->width = record->bitmap->Width();
    record->height = record->bitmap->Height();
    record->hasAlpha = hasAlpha;
    record->resourceType = type;
    record->mask = mask;
    return record;
}

ImageRecord* ImageRecord::LoadSkinImage(const char16_t* name, uint32_t mask) {
    return LoadSkinImage(SkinSource::Process(), name, mask);
}

ImageRecord* ImageRecord::LoadSkinImage(const SkinSource& source, const char16_t* name, uint32_t mask) {
    std::string bytes;
    if (source.ReadSkinFile(name, bytes, SkinSource::kNoLimit)) return nullptr;
    return Decode(bytes, u"", mask);
}

ImageRecord* ImageRecord::LoadSkinImage(uint16_t id, const char16_t* type, uint32_t mask) {
    std::string bytes;
    if (!ProgramModule::ReadResource(id, type, bytes)) return nullptr;
    return Decode(bytes, type, mask);
}

}  // namespace sky
