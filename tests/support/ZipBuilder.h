/*
 * Lays out a ZIP archive in one string: for each member a local header, its name and its data,
 * then a central directory that repeats the same fields with each member's local offset, then the
 * end record with the counts, the directory's size and offset and the comment. Add and Comment
 * only record what to write, and Build does all the layout. Build also fills each member's
 * localOffset and the directory offset, which Members and DirectoryOffset expose afterwards. Tests
 * then use those offsets with Set16 and Set32 to patch single fields.
 */
#pragma once
// Writes small ZIP archives for tests: stored or deflated members, an optional archive comment,
// and access to the bytes so that tests can damage them on purpose.
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace skytest {

class ZipBuilder {
public:
    struct Member {
        std::string name;
        std::string data;
        bool deflate;
        size_t localOffset = 0;  // filled by Build
    };

    // Members are written in the order they were added, and adding the same name twice gives two
    // entries.
    ZipBuilder& Add(const std::string& name, const std::string& data, bool deflate = true) {
        members_.push_back(Member{name, data, deflate});
        return *this;
    }
    // A later call replaces the earlier comment; without a call the archive has none.
    ZipBuilder& Comment(const std::string& comment) {
        comment_ = comment;
        return *this;
    }
    const std::vector<Member>& Members() const { return members_; }
    // Where the central directory starts in the last Build.
    size_t DirectoryOffset() const { return directoryOffset_; }

    // Example: one stored member "a" with data "xy" gives a 30-byte local header plus 3 bytes, so
    // the directory starts at 33. Its 46-byte entry plus the name makes 47, and the 22-byte end
    // record brings the total to 102 bytes before any comment. Calling Build again recomputes
    // every offset.
    std::string Build() {
        std::string out;
        std::string directory;
        for (Member& m : members_) {
            std::string packed = m.deflate ? RawDeflate(m.data) : m.data;
            // The CRC covers the uncompressed data, while the size fields below give the packed
            // size first and the original size second.
            uint32_t crc = static_cast<uint32_t>(
                crc32(0L, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())));
            uint16_t method = m.deflate ? 8 : 0;
            // Taken before the header is written, so it is where this member's local header
            // begins; the directory entry stores it.
            m.localOffset = out.size();
            Put32(out, 0x04034B50);
            Put16(out, 20);
            Put16(out, 0);
            Put16(out, method);
            Put32(out, 0);  // time and date
            Put32(out, crc);
            Put32(out, static_cast<uint32_t>(packed.size()));
            Put32(out, static_cast<uint32_t>(m.data.size()));
            Put16(out, static_cast<uint16_t>(m.name.size()));
            // No extra field, so the name is followed directly by the data.
            Put16(out, 0);
            out += m.name + packed;

            Put32(directory, 0x02014B50);
            Put16(directory, 20);
            Put16(directory, 20);
            Put16(directory, 0);
            Put16(directory, method);
            // Time and date left zero, as in the local header.
            Put32(directory, 0);
            Put32(directory, crc);
            Put32(directory, static_cast<uint32_t>(packed.size()));
            Put32(directory, static_cast<uint32_t>(m.data.size()));
            Put16(directory, static_cast<uint16_t>(m.name.size()));
            // No extra field or comment, and zero disk number and attributes, so each entry is 46
            // bytes plus its name.
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put32(directory, 0);
            Put32(directory, static_cast<uint32_t>(m.localOffset));
            directory += m.name;
        }
        directoryOffset_ = out.size();
        out += directory;
        // The end record gives the member count twice, then the directory's size and where it
        // starts.
        Put32(out, 0x06054B50);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, static_cast<uint16_t>(members_.size()));
        Put16(out, static_cast<uint16_t>(members_.size()));
        Put32(out, static_cast<uint32_t>(directory.size()));
        Put32(out, static_cast<uint32_t>(directoryOffset_));
        Put16(out, static_cast<uint16_t>(comment_.size()));
        out += comment_;
        return out;
    }

    static std::string RawDeflate(const std::string& data) {
        z_stream zs{};
        // Negative window bits make zlib write raw deflate data without its own header and
        // checksum, which is the form a ZIP member of method 8 holds.
        deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // Sized by deflateBound so that one deflate call with Z_FINISH can write the whole stream;
        // the string is then cut to total_out.
        std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        zs.avail_in = static_cast<uInt>(data.size());
        zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
        zs.avail_out = static_cast<uInt>(out.size());
        deflate(&zs, Z_FINISH);
        out.resize(zs.total_out);
        deflateEnd(&zs);
        return out;
    }

    // Little-endian: Put32 of 0x12345678 appends the bytes 78 56 34 12.
    static void Put16(std::string& out, uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    }
    static void Put32(std::string& out, uint32_t v) {
        Put16(out, static_cast<uint16_t>(v & 0xFFFF));
        Put16(out, static_cast<uint16_t>(v >> 16));
    }
    // Overwrites four bytes in place without changing the length, so a test can damage one field
    // at an offset taken from the last Build.
    static void Set32(std::string& bytes, size_t at, uint32_t v) {
        std::string le;
        Put32(le, v);
        bytes.replace(at, 4, le);
    }
    static void Set16(std::string& bytes, size_t at, uint16_t v) {
        std::string le;
        Put16(le, v);
        bytes.replace(at, 2, le);
    }

private:
    std::vector<Member> members_;
    std::string comment_;
    size_t directoryOffset_ = 0;
};

}  // namespace skytest
