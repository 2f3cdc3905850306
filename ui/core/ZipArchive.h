#pragma once
// Reads members of a ZIP archive (the skin package): stored or deflated members, no encryption,
// no multi-disk or 64-bit extensions. The archive is read from a block of memory in place (the
// bytes must outlive the archive) or from a file it reads into memory of its own. Every offset
// and length taken from the archive is checked against the data before it is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class ZipArchive {
public:
    // Requested names of this many characters or more are never found.
    static constexpr size_t kMaxNameChars = 256;
    // How far back from the end the end-of-central-directory record is searched for, and how.
    static constexpr size_t kMaxBack = 65535;
    static constexpr size_t kSearchStep = 1024;
    static constexpr size_t kSearchWindow = kSearchStep + 4;

    ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool OpenMemory(const void* bytes, size_t size);
    bool OpenFile(const std::u16string& path);
    void Close();
    bool IsOpen() const { return data_ != nullptr; }

    int MemberCount() const { return static_cast<int>(members_.size()); }
    std::string MemberName(int index) const;
    // The first member whose name equals name, ignoring the case of ASCII letters only; -1 when
    // there is none. The name is converted to the ANSI code page, as member names are stored.
    int FindMember(const char16_t* name) const;
    int FindMemberBytes(const std::string& name) const;
    uint32_t UncompressedSize(int index) const;
    // Extracts the whole member; false when its local header disagrees with the directory, its
    // method is not stored or deflated, it is encrypted, or its data is damaged.
    bool Extract(int index, std::string& bytes) const;

    // The offset of the end-of-central-directory signature nearest to the end of data, searched
    // over the last kMaxBack bytes in overlapping windows; false when there is none.
    static bool FindEndOfDirectory(const unsigned char* data, size_t size, size_t& offset);

private:
    struct Member {
        size_t nameOffset;
        uint16_t nameLength;
        uint16_t flags;
        uint16_t method;
        uint32_t crc;
        uint32_t compressedSize;
        uint32_t uncompressedSize;
        uint32_t localOffset;
    };
    bool ReadDirectory();
    bool DataRange(const Member& m, size_t& start) const;

    const unsigned char* data_;  // the archive: caller's memory, or owned_
    size_t size_;
    std::string owned_;          // the bytes of an archive opened from a file
    std::vector<Member> members_;
};

}  // namespace sky
