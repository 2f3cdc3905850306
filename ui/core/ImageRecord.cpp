#include "ui/core/ImageRecord.h"

#include "ui/core/ImageDecoder.h"
#include "ui/core/ImageResampler.h"
#include "ui/core/ImageVariants.h"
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
    record->width = record->baseWidth = record->bitmap->Width();
    record->height = record->baseHeight = record->bitmap->Height();
    record->hasAlpha = hasAlpha;
    record->resourceType = type;
    record->mask = mask;
    return record;
}

bool ImageRecord::FitToScale(ImageRecord& record, int baseWidth, int baseHeight, const DisplayScale& scale) {
    record.scale = scale;
    record.baseWidth = baseWidth;
    record.baseHeight = baseHeight;
    // Never below a pixel: a 1 x 1 image stays drawable at any scale.
    int width = scale.Px(baseWidth) > 0 ? scale.Px(baseWidth) : 1;
    int height = scale.Px(baseHeight) > 0 ? scale.Px(baseHeight) : 1;
    if (record.bitmap->Width() != width || record.bitmap->Height() != height) {
        SkinBitmap* resized = ImageResampler::Resize(*record.bitmap, width, height, !record.hasAlpha);
        if (!resized) return false;
        record.bitmap.reset(resized);
        record.resampled = true;
    }
    record.width = width;
    record.height = height;
    return true;
}

ImageRecord* ImageRecord::LoadSkinImage(const char16_t* name, uint32_t mask, const DisplayScale& scale) {
    return LoadSkinImage(SkinSource::Process(), name, mask, scale);
}

ImageRecord* ImageRecord::LoadSkinImage(const SkinSource& source, const char16_t* name, uint32_t mask,
                                        const DisplayScale& scale) {
    std::string bytes;
    if (scale.IsIdentity()) {
        if (source.ReadSkinFile(name, bytes, SkinSource::kNoLimit)) return nullptr;
        return Decode(bytes, u"", mask);
    }
    int order[ImageVariants::kCount];
    ImageVariants::Order(scale, order);
    std::unique_ptr<ImageRecord> record;
    for (int dpi : order) {
        UIString file = ImageVariants::FileName(name, dpi);
        if (source.ReadSkinFile(file.c_str(), bytes, SkinSource::kNoLimit)) continue;
        record.reset(Decode(bytes, u"", mask));
        if (!record) continue;  // a broken variant: the next one may do
        record->variantDpi = dpi;
        break;
    }
    if (!record) return nullptr;
    // Descriptions count in pixels of the 1x image, so the bitmap must be exactly its size times
    // the scale; the 1x image's header says what that is. Without one, the variant's size by the
    // naming rule gives it.
    int baseWidth = record->width, baseHeight = record->height;
    if (record->variantDpi != DisplayScale::kBaseDpi) {
        DisplayScale variant(record->variantDpi);
        baseWidth = variant.Unscale(record->width);
        baseHeight = variant.Unscale(record->height);
        if (!source.ReadSkinFile(name, bytes, SkinSource::kNoLimit)) {
            int w = 0, h = 0;
            if (ImageDecoder::ReadSize(bytes.data(), bytes.size(), w, h)) {
                baseWidth = w;
                baseHeight = h;
            }
        }
    }
    if (!FitToScale(*record, baseWidth, baseHeight, scale)) return nullptr;
    return record.release();
}

ImageRecord* ImageRecord::LoadSkinImage(uint16_t id, const char16_t* type, uint32_t mask, const DisplayScale& scale) {
    std::string bytes;
    if (!ProgramModule::ReadResource(id, type, bytes)) return nullptr;
    std::unique_ptr<ImageRecord> record(Decode(bytes, type, mask));
    if (!record || !FitToScale(*record, record->width, record->height, scale)) return nullptr;
    return record.release();
}

}  // namespace sky
