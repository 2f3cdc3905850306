/*
 * Reads PE32 headers, either from a file's bytes or from a module already mapped in memory. Every
 * read goes through U32, U16 and Text, which give zero or empty past size_. Offset turns a
 * relative virtual address into a position in data_: unchanged for a loaded image, found through
 * the section table for a file. Export names and imported DLLs come from the data directories.
 * ImportSlot finds the address-table entry of a named import in a loaded module, for ImportPatch
 * to rewrite.
 */
#include "support/PeImage.h"

#include <cctype>
#include <cstring>

namespace skytest {

namespace {
// PE32 layout: the signature's offset at 0x3C; after the 4-byte signature the file header (section
// count at +2, optional header size at +16), then the optional header (image size at +56, the data
// directories at +96, eight bytes each), then 40-byte section headers.
constexpr size_t kOptional = 24, kSections = 20, kNumberOfSections = 6;
constexpr size_t kSizeOfImage = 56, kDirectories = 96;
// Indices into the data directory array, eight bytes per entry.
constexpr int kExportDirectory = 0, kImportDirectory = 1;
}  // namespace

// pe_ stays unset unless the file has at least 0x40 bytes and the offset at 0x3C points at the PE
// signature; with pe_ unset every lookup returns nothing.
PeImage::PeImage(const std::string& file) : data_(file.data()), size_(file.size()), loaded_(false) {
    size_t pe = U32(0x3C);
    if (size_ >= 0x40 && pe && U32(pe) == 0x4550) pe_ = pe;
}

// size_ first covers only the 0x40-byte DOS header, then reaches the SizeOfImage field, then
// becomes the whole image.
PeImage::PeImage(HMODULE module) : data_(reinterpret_cast<const char*>(module)), size_(0x40), loaded_(true) {
    if (!module) return;
    size_t pe = U32(0x3C);
    // With the signature at 0x80, size_ becomes 0x80 + 24 + 56 + 4 = 0xD4, just past SizeOfImage
    // at 0xD0.
    size_ = pe + kOptional + kSizeOfImage + 4;  // enough to read the image's size
    if (U32(pe) != 0x4550) return;
    size_ = U32(pe + kOptional + kSizeOfImage);
    pe_ = pe;
}

uint32_t PeImage::U32(size_t at) const {
    if (!data_ || at + 4 > size_) return 0;
    uint32_t value;
    std::memcpy(&value, data_ + at, 4);
    return value;
}

uint16_t PeImage::U16(size_t at) const {
    if (!data_ || at + 2 > size_) return 0;
    uint16_t value;
    std::memcpy(&value, data_ + at, 2);
    return value;
}

std::string PeImage::Text(size_t at) const {
    std::string text;
    while (at && at < size_ && data_[at]) text += data_[at++];
    return text;
}

size_t PeImage::Offset(uint32_t rva) const {
    if (!pe_ || !rva) return 0;
    // A loaded image is laid out by its virtual addresses, so the RVA already is the offset.
    if (loaded_) return rva < size_ ? rva : 0;
    size_t table = pe_ + kOptional + U16(pe_ + kSections);
    for (unsigned i = 0; i < U16(pe_ + kNumberOfSections); ++i) {
        size_t s = table + 40 * i;
        // VirtualSize is used when set, else SizeOfRawData: a section at va 0x1000, raw 0x400,
        // size 0x800 maps rva 0x1234 to 0x634.
        uint32_t size = U32(s + 8) ? U32(s + 8) : U32(s + 16), va = U32(s + 12), raw = U32(s + 20);
        if (rva >= va && rva < va + size) return raw + (rva - va);
    }
    return 0;
}

uint32_t PeImage::Directory(int index) const { return pe_ ? U32(pe_ + kOptional + kDirectories + 8 * index) : 0; }

std::vector<std::string> PeImage::ExportNames() const {
    std::vector<std::string> names;
    size_t exports = Offset(Directory(kExportDirectory));
    if (!exports) return names;
    size_t table = Offset(U32(exports + 32));
    // In the export directory, +24 is the count of names and +32 the RVA of the name pointer
    // table, four bytes per entry.
    for (uint32_t i = 0; table && i < U32(exports + 24); ++i) names.push_back(Text(Offset(U32(table + 4 * i))));
    return names;
}

uint32_t PeImage::ExportedFunctions() const {
    size_t exports = Offset(Directory(kExportDirectory));
    // +20 in the export directory is the count of exported functions, named or not.
    return exports ? U32(exports + 20) : 0;
}

size_t PeImage::ExportNameOffset(const std::string& name) const {
    size_t exports = Offset(Directory(kExportDirectory));
    if (!exports) return std::string::npos;
    size_t table = Offset(U32(exports + 32));
    for (uint32_t i = 0; table && i < U32(exports + 24); ++i) {
        size_t at = Offset(U32(table + 4 * i));
        if (at && Text(at) == name) return at;
    }
    return std::string::npos;
}

std::vector<std::string> PeImage::ImportedDlls() const {
    std::vector<std::string> dlls;
    // Import descriptors are 20 bytes each, and the list ends at the first with a zero name RVA at
    // +12; names are lowered so callers can compare them.
    for (size_t d = Offset(Directory(kImportDirectory)); d && U32(d + 12); d += 20) {
        std::string dll = Text(Offset(U32(d + 12)));
        for (char& c : dll) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        dlls.push_back(dll);
    }
    return dlls;
}

void** PeImage::ImportSlot(const char* dll, const char* function) const {
    if (!loaded_) return nullptr;
    for (size_t d = Offset(Directory(kImportDirectory)); d && U32(d + 12); d += 20) {
        if (_stricmp(Text(Offset(U32(d + 12))).c_str(), dll) != 0) continue;
        // The name table stays as linked; the address table holds what the loader bound.
        uint32_t bound = U32(d + 16);
        // The name table's RVA at +0 is used, or the address table's at +16 when +0 is zero.
        size_t names = Offset(U32(d) ? U32(d) : bound);
        if (!names) continue;
        for (size_t i = 0; U32(names + 4 * i); ++i) {
            uint32_t entry = U32(names + 4 * i);
            if (entry & 0x80000000u) continue;  // imported by ordinal
            // A name entry points at a two-byte hint followed by the function's name.
            if (Text(Offset(entry) + 2) == function) {  // after the two-byte hint
                // Entry i of the name table corresponds to slot i of the address table, at bound +
                // 4 * i from the image base.
                return reinterpret_cast<void**>(const_cast<char*>(data_) + bound + 4 * i);
            }
        }
    }
    return nullptr;
}

}  // namespace skytest
