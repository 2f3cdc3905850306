#include "ui/core/ZipArchive.h"

#include "base/AnsiCodePage.h"
#include "base/FileAccess.h"
#include "ui/core/UIString.h"

#include <exception>

#include <zlib.h>

namespace sky {

namespace {
constexpr uint32_t kLocalSignature = 0x04034B50;    // "PK" 03 04
constexpr uint32_t kCentralSignature = 0x02014B50;  // "PK" 01 02
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagDataDescriptor = 8;  // sizes and CRC follow the data, not in the local header
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
// Deflate expands at most about 1032 to 1: a member claiming more is damaged or hostile, and is
// refused before its output buffer is allocated.
constexpr uint64_t kMaxDeflateRatio = 1032;

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) { return Get16(p) | (static_cast<uint32_t>(Get16(p + 2)) << 16); }

// The size comes from the archive: in a 32-bit process even a plausible one may not fit, which
// must fail the extraction rather than end the program.
bool Allocate(std::string& bytes, size_t size) {
    try {
        bytes.resize(size);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Inflate(const unsigned char* in, uint32_t inSize, std::string& out) {
    if (out.empty()) return true;
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;  // raw deflate, no zlib header
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = inSize;
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    int result;
    do {
        result = inflate(&zs, Z_NO_FLUSH);
    } while (result == Z_OK && zs.avail_out > 0);
    inflateEnd(&zs);
    // Complete when the stream ended exactly at the member's size, or when the member's size was
    // read and the stream goes on ("more data follows"). A stream that ends early is damaged.
    return (result == Z_STREAM_END || result == Z_OK) && zs.avail_out == 0;
}
}  // namespace

ZipArchive::ZipArchive() : data_(nullptr), size_(0) {}

void ZipArchive::Close() {
    data_ = nullptr;
    size_ = 0;
    std::string().swap(owned_);
    members_.clear();
}

bool ZipArchive::OpenMemory(const void* bytes, size_t size) {
    Close();
    if (!bytes) return false;
    data_ = static_cast<const unsigned char*>(bytes);
    size_ = size;
    if (ReadDirectory()) return true;
    Close();
    return false;
}

bool ZipArchive::OpenFile(const std::u16string& path) {
    std::string bytes;
    if (!FileAccess::ReadAll(path, bytes)) {
        Close();
        return false;
    }
    Close();
    owned_.swap(bytes);
    data_ = reinterpret_cast<const unsigned char*>(owned_.data());
    size_ = owned_.size();
    if (ReadDirectory()) return true;
    Close();
    return false;
}

bool ZipArchive::FindEndOfDirectory(const unsigned char* data, size_t size, size_t& offset) {
    size_t maxBack = size < kMaxBack ? size : kMaxBack;
    size_t back = 4;
    while (back < maxBack) {
        back = (back + kSearchStep > maxBack) ? maxBack : back + kSearchStep;
        size_t readPos = size - back;
        size_t readSize = (kSearchWindow < size - readPos) ? kSearchWindow : size - readPos;
        // Nearest to the end first; the windows overlap by 4 bytes so a signature across two
        // windows is still seen.
        for (size_t i = readSize - 3; i-- > 0;) {
            const unsigned char* w = data + readPos + i;
            if (w[0] == 'P' && w[1] == 'K' && w[2] == 5 && w[3] == 6) {
                offset = readPos + i;
                return true;
            }
        }
    }
    return false;
}

bool ZipArchive::ReadDirectory() {
    size_t end;
    if (!FindEndOfDirectory(data_, size_, end) || size_ - end < kEndRecordSize) return false;
    const unsigned char* e = data_ + end;
    uint16_t disk = Get16(e + 4), directoryDisk = Get16(e + 6);
    uint16_t entriesHere = Get16(e + 8), entries = Get16(e + 10);
    uint32_t directorySize = Get32(e + 12), directoryOffset = Get32(e + 16);
    if (disk != 0 || directoryDisk != 0 || entriesHere != entries) return false;
    if (static_cast<uint64_t>(directoryOffset) + directorySize > end) return false;

    // Walk the directory from its start; a damaged entry ends the walk, so only the members
    // before it can be found.
    size_t p = directoryOffset;
    size_t directoryEnd = static_cast<size_t>(directoryOffset) + directorySize;
    for (uint16_t i = 0; i < entries; ++i) {
        if (directoryEnd - p < kCentralHeaderSize) break;
        const unsigned char* c = data_ + p;
        if (Get32(c) != kCentralSignature) break;
        Member m;
        m.flags = Get16(c + 8);
        m.method = Get16(c + 10);
        m.crc = Get32(c + 16);
        m.compressedSize = Get32(c + 20);
        m.uncompressedSize = Get32(c + 24);
        m.nameLength = Get16(c + 28);
        size_t variable = static_cast<size_t>(m.nameLength) + Get16(c + 30) + Get16(c + 32);
        m.localOffset = Get32(c + 42);
        m.nameOffset = p + kCentralHeaderSize;
        if (directoryEnd - p - kCentralHeaderSize < variable) break;
        members_.push_back(m);
        p += kCentralHeaderSize + variable;
    }
    return true;
}

std::string ZipArchive::MemberName(int index) const {
    if (index < 0 || index >= MemberCount()) return std::string();
    const Member& m = members_[index];
    return std::string(reinterpret_cast<const char*>(data_ + m.nameOffset), m.nameLength);
}

int ZipArchive::FindMember(const char16_t* name) const {
    size_t length = UIString::LengthOf(name);
    std::string bytes;
    if (length >= kMaxNameChars || !AnsiCodePage::FromUtf16(name, length, bytes)) return -1;
    return FindMemberBytes(bytes);
}

int ZipArchive::FindMemberBytes(const std::string& name) const {
    for (size_t i = 0; i < members_.size(); ++i) {
        const Member& m = members_[i];
        if (m.nameLength != name.size()) continue;
        const char* stored = reinterpret_cast<const char*>(data_ + m.nameOffset);
        size_t n = 0;
        while (n < name.size() && AsciiLower(stored[n]) == AsciiLower(name[n])) ++n;
        if (n == name.size()) return static_cast<int>(i);
    }
    return -1;
}

uint32_t ZipArchive::UncompressedSize(int index) const {
    return index >= 0 && index < MemberCount() ? members_[index].uncompressedSize : 0;
}

// The member's local header must carry its signature and agree with the directory entry; start
// is where its data begins, all of which lies inside the archive.
bool ZipArchive::DataRange(const Member& m, size_t& start) const {
    if (m.localOffset > size_ || size_ - m.localOffset < kLocalHeaderSize) return false;
    const unsigned char* l = data_ + m.localOffset;
    if (Get32(l) != kLocalSignature) return false;
    uint16_t flags = Get16(l + 6);
    if (Get16(l + 8) != m.method || Get16(l + 26) != m.nameLength) return false;
    if (!(flags & kFlagDataDescriptor) &&
        (Get32(l + 14) != m.crc || Get32(l + 18) != m.compressedSize || Get32(l + 22) != m.uncompressedSize)) {
        return false;
    }
    uint64_t begin = static_cast<uint64_t>(m.localOffset) + kLocalHeaderSize + m.nameLength + Get16(l + 28);
    if (begin + m.compressedSize > size_) return false;
    start = static_cast<size_t>(begin);
    return true;
}

bool ZipArchive::Extract(int index, std::string& bytes) const {
    bytes.clear();
    if (index < 0 || index >= MemberCount()) return false;
    const Member& m = members_[index];
    size_t start;
    if (!DataRange(m, start) || (m.flags & kFlagEncrypted)) return false;
    const unsigned char* in = data_ + start;
    if (m.method == kMethodStored) {
        if (m.compressedSize != m.uncompressedSize) return false;
        bytes.assign(reinterpret_cast<const char*>(in), m.uncompressedSize);
    } else if (m.method == kMethodDeflated) {
        if (m.uncompressedSize > m.compressedSize * kMaxDeflateRatio) return false;
        if (!Allocate(bytes, m.uncompressedSize)) return false;
        if (!Inflate(in, m.compressedSize, bytes)) {
            bytes.clear();
            return false;
        }
    } else {
        return false;
    }
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    if (crc != m.crc) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace sky
