#include "ui/core/SkinSource.h"

#include "base/FileAccess.h"

namespace sky {

SkinSource& SkinSource::Process() {
    static SkinSource source;
    return source;
}

SkinSource::SkinSource() : packageOpen_(false), packageReadable_(false) {}

void SkinSource::SetSkinFolder(const char16_t* folder) {
    folder_ = folder;
    char16_t last = folder_.IsEmpty() ? u'\0' : folder_.At(folder_.Length() - 1);
    if (!folder_.IsEmpty() && last != u'\\' && last != u'/') folder_ += u'\\';
}

void SkinSource::UseSkinPackage(const void* bytes, size_t size) {
    // Opened once per process: windows created later keep reading the same package.
    if (packageName_ == kMemoryPackage) return;
    package_.Close();
    // Set only once the archive's directory has been read: when memory runs short while reading
    // it, no package is set, and the next window reads it again instead of finding every layout
    // missing for as long as the module lives.
    packageReadable_ = package_.OpenMemory(bytes, size);
    packageOpen_ = true;
    packageName_ = kMemoryPackage;
}

const char16_t* SkinSource::ReadSkinFile(const char16_t* name, std::string& bytes, size_t limit) const {
    bytes.clear();
    if (!name) name = u"";
    const char16_t* failure =
        packageName_.IsEmpty() ? ReadFromFolder(name, bytes, limit) : ReadFromPackage(name, bytes, limit);
    if (failure) bytes.clear();
    return failure;
}

const char16_t* SkinSource::ReadFromFolder(const char16_t* name, std::string& bytes, size_t limit) const {
    std::u16string path = folder_.ToU16() + name;
    FileAccess::Info info = FileAccess::Query(path);
    if (!info.exists || info.isDirectory) return kErrorOpeningFile;
    if (info.size == 0) return kFileEmpty;
    if (info.size > limit) return kFileTooLarge;
    if (!FileAccess::ReadAll(path, bytes)) return kErrorOpeningFile;
    // The file may have changed since its size was taken: only that many bytes count.
    if (bytes.size() < info.size) return kCouldNotRead;
    bytes.resize(static_cast<size_t>(info.size));
    return nullptr;
}

const char16_t* SkinSource::ReadFromPackage(const char16_t* name, std::string& bytes, size_t limit) const {
    const ZipArchive* package = GetSkinPackage();
    if (!package) return kErrorOpeningZip;
    int member = package->FindMember(name);
    if (member < 0) return kMemberNotFound;
    uint32_t size = package->UncompressedSize(member);
    if (size == 0) return kFileEmpty;
    if (size > limit) return kFileTooLarge;
    if (!package->Extract(member, bytes)) return kCouldNotUnzip;
    return nullptr;
}

std::u16string SkinSource::FileKey(const char16_t* name) const {
    std::u16string key = folder_.c_str();
    key += u'|';
    key += packageName_.c_str();
    key += u'|';
    key += name ? name : u"";
    return key;
}

}  // namespace sky
