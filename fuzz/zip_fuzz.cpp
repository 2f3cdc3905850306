// Opens arbitrary bytes as a skin package, looks every member up by name and extracts it, both
// directly and through a skin source with its layout size limit.
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"
#include "ui/core/ZipArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sky::ZipArchive zip;
    if (!zip.OpenMemory(data, size)) return 0;
    sky::SkinSource source;
    source.UseSkinPackage(data, size);
    for (int i = 0; i < zip.MemberCount() && i < 64; ++i) {
        std::string name = zip.MemberName(i);
        int found = zip.FindMemberBytes(name);
        if (found < 0 || found > i) abort();  // the first member of that name, never a later one
        std::string bytes;
        if (zip.Extract(i, bytes) && bytes.size() != zip.UncompressedSize(i)) abort();
        std::u16string wide = sky::TextConv::FromUtf8(name);
        std::string layout;
        const char16_t* failure = source.ReadSkinFile(wide.c_str(), layout, sky::SkinSource::kLayoutLimit);
        if (!failure && (layout.empty() || layout.size() > sky::SkinSource::kLayoutLimit)) abort();
    }
    return 0;
}
