/*
 * Tests ZipArchive, which reads a zip archive held in memory or loaded from a file, finds members
 * by name and extracts stored or deflated ones. Archives come from ZipBuilder, whose member and
 * directory offsets let each test overwrite single header fields with Set16 and Set32. Every
 * damaged or truncated archive must either refuse to open or open and then fail extraction with an
 * empty output.
 */
#include "base/FileAccess.h"
#include "ui/core/ZipArchive.h"

#include "TempFolder.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using sky::ZipArchive;
using skytest::ZipBuilder;

namespace {
const std::string kLayout = "<Window size=\"331,168\"><Control /></Window>";
// kLong is 5003 bytes, long enough for the size and CRC cases to cut or extend it.
const std::string kLong = std::string(5000, 'x') + "end";

// Fails the test if the member is missing or cannot be extracted, but still returns whatever bytes
// were read.
std::string Extracted(const ZipArchive& zip, const char16_t* name) {
    std::string bytes;
    int index = zip.FindMember(name);
    EXPECT_GE(index, 0);
    EXPECT_TRUE(zip.Extract(index, bytes));
    return bytes;
}
}  // namespace

TEST(ZipArchive, StoredAndDeflatedMembers) {
    std::string bytes = ZipBuilder()
                            .Add("login_panel.xml", kLayout, true)
                            .Add("btn_close.png", "stored bytes", false)
                            .Add("big.txt", kLong, true)
                            .Add("empty.xml", "", false)
                            .Build();
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(zip.MemberCount(), 4);
    EXPECT_EQ(Extracted(zip, u"login_panel.xml"), kLayout);
    EXPECT_EQ(Extracted(zip, u"btn_close.png"), "stored bytes");
    EXPECT_EQ(Extracted(zip, u"big.txt"), kLong);
    EXPECT_EQ(Extracted(zip, u"empty.xml"), "");
    EXPECT_EQ(zip.UncompressedSize(zip.FindMember(u"big.txt")), kLong.size());
    std::string out;
    // Index 4 is one past the last of the four members; out-of-range indexes fail instead of
    // reading.
    EXPECT_FALSE(zip.Extract(4, out));
    EXPECT_FALSE(zip.Extract(-1, out));
}

TEST(ZipArchive, NamesMatchIgnoringAsciiCaseOnly) {
    std::string long255(255, 'n'), long256(256, 'n');
    std::string bytes = ZipBuilder()
                            .Add("login_panel.xml", "first", false)
                            .Add("LOGIN_PANEL.XML", "second", false)
                            .Add("skin/bkimage.png", "png", false)
                            .Add("\xC9t\xE9.xml", "latin", false)
                            .Add(long255, "255", false)
                            .Add(long256, "256", false)
                            .Build();
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    struct Case {
        const char16_t* name;
        int index;
    } cases[] = {
        {u"login_panel.xml", 0},  // the first of two equal names
        {u"Login_Panel.XML", 0},
        {u"skin/BKIMAGE.png", 2},
        {u"skin\\bkimage.png", -1},  // a backslash is not a slash
        {u"bkimage.png", -1},        // the folder part must be given
        {u"login_panel.xml ", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(zip.FindMember(c.name), c.index);
    // FindMemberBytes compares raw name bytes, folding only ASCII letters, so 0xC9 and 0xE9 stay
    // distinct.
    EXPECT_EQ(zip.FindMemberBytes("\xC9T\xE9.XML"), 3);
    EXPECT_EQ(zip.FindMemberBytes("\xE9t\xC9.xml"), -1);  // no case folding beyond ASCII
    std::u16string name255(255, u'N'), name256(256, u'n');
    // The name limit applies to UTF-16 lookups: 255 characters still match and fold case, 256
    // never do, while the byte lookup below finds the 256-byte name.
    EXPECT_EQ(zip.FindMember(name255.c_str()), 4);
    EXPECT_EQ(zip.FindMember(name256.c_str()), -1);  // 256 characters or more: never found
    EXPECT_EQ(zip.FindMemberBytes(long256), 5);
}

TEST(ZipArchive, EndRecordIsSearchedOverTheLastBytesInOverlappingWindows) {
    // A large first member keeps the search away from the start of the data.
    const std::string filler(70000, 'f');
    // Each call builds a fresh archive whose comment moves the 22-byte end record that many bytes
    // away from the end, then checks that it opens and a.xml still extracts.
    auto opens = [&](size_t commentLength) {
        std::string bytes =
            ZipBuilder().Add("filler", filler, false).Add("a.xml", kLayout).Comment(std::string(commentLength, 'c')).Build();
        ZipArchive zip;
        return zip.OpenMemory(bytes.data(), bytes.size()) && Extracted(zip, u"a.xml") == kLayout;
    };
    // Across the first few windows every position is seen, window borders included.
    for (size_t length = 0; length < 4200; ++length) EXPECT_TRUE(opens(length)) << length;
    EXPECT_TRUE(opens(40000));
    // With a 65513-byte comment the record begins 22 + 65513 = 65535 bytes from the end; one more
    // comment byte puts it at 65536, outside the search, so opening fails.
    EXPECT_TRUE(opens(65513));  // the record starts 65,535 bytes before the end
    EXPECT_FALSE(opens(65514));
    EXPECT_FALSE(opens(65535));

    // The signature nearest to the end wins, even inside the comment.
    std::string fake = ZipBuilder().Add("a.xml", kLayout).Comment(std::string("PK\x05\x06", 4) + std::string(30, '\xFF')).Build();
    ZipArchive zip;
    EXPECT_FALSE(zip.OpenMemory(fake.data(), fake.size()));
}

TEST(ZipArchive, DamagedMembersFailToExtract) {
    ZipBuilder builder;
    builder.Add("a.xml", kLong, true);
    const std::string good = builder.Build();
    // Offsets of the single member's local header and of its central entry, the targets of the
    // damage below; the field offsets inside them follow the zip format.
    const size_t local = builder.Members()[0].localOffset;
    const size_t central = builder.DirectoryOffset();
    using Damage = std::function<void(std::string&)>;
    // Each case damages one field, or the same field in both headers so that they still agree; the
    // directory stays readable, so the archive must open while extraction fails.
    struct Case {
        const char* what;
        Damage damage;
    } cases[] = {
        {"local signature", [&](std::string& b) { ZipBuilder::Set32(b, local, 0x04034B51); }},
        {"local method", [&](std::string& b) { ZipBuilder::Set16(b, local + 8, 0); }},
        {"local name length", [&](std::string& b) { ZipBuilder::Set16(b, local + 26, 6); }},
        {"local CRC", [&](std::string& b) { ZipBuilder::Set32(b, local + 14, 1); }},
        {"local compressed size", [&](std::string& b) { ZipBuilder::Set32(b, local + 18, 3); }},
        {"local offset beyond the data", [&](std::string& b) { ZipBuilder::Set32(b, central + 42, 0x7FFFFFF0); }},
        {"wrong CRC in both headers",
         [&](std::string& b) {
             ZipBuilder::Set32(b, local + 14, 0x12345678);
             ZipBuilder::Set32(b, central + 16, 0x12345678);
         }},
        {"encrypted",
         [&](std::string& b) {
             ZipBuilder::Set16(b, local + 6, 1);
             ZipBuilder::Set16(b, central + 8, 1);
         }},
        {"method 12 in both headers",
         [&](std::string& b) {
             ZipBuilder::Set16(b, local + 8, 12);
             ZipBuilder::Set16(b, central + 10, 12);
         }},
        {"stream ends before the size both headers claim",
         [&](std::string& b) {
             ZipBuilder::Set32(b, local + 22, static_cast<uint32_t>(kLong.size() + 1));
             ZipBuilder::Set32(b, central + 24, static_cast<uint32_t>(kLong.size() + 1));
         }},
        {"size beyond what deflate can expand to",
         [&](std::string& b) {
             ZipBuilder::Set32(b, local + 22, 0xFFFFFFF0);
             ZipBuilder::Set32(b, central + 24, 0xFFFFFFF0);
         }},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        ZipArchive zip;
        ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size())) << c.what;
        // Starting from stale text shows that a failed Extract clears the output rather than
        // leaving old bytes.
        std::string out = "stale";
        EXPECT_FALSE(zip.Extract(0, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(ZipArchive, ReadingExactlyTheClaimedSizeOfALongerStreamCounts) {
    // Both headers claim the first 100 bytes (with their CRC): the reader stops there and reports
    // that more data follows, which counts as a complete extraction.
    ZipBuilder builder;
    builder.Add("a.xml", kLong, true);
    std::string bytes = builder.Build();
    const size_t local = builder.Members()[0].localOffset, central = builder.DirectoryOffset();
    // crc32 is the zlib checksum of only the first 100 bytes, so the shortened read passes its CRC
    // check.
    uint32_t crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(kLong.data()), 100));
    ZipBuilder::Set32(bytes, local + 14, crc);
    ZipBuilder::Set32(bytes, central + 16, crc);
    ZipBuilder::Set32(bytes, local + 22, 100);
    ZipBuilder::Set32(bytes, central + 24, 100);
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    std::string out;
    EXPECT_TRUE(zip.Extract(0, out));
    EXPECT_EQ(out, kLong.substr(0, 100));
}

TEST(ZipArchive, DamagedDirectories) {
    ZipBuilder builder;
    builder.Add("a.xml", kLayout).Add("b.xml", kLayout);
    const std::string good = builder.Build();
    const size_t central = builder.DirectoryOffset();
    // Without a comment the end record is the last 22 bytes; its disk number sits at +4, the two
    // entry counts at +8 and +10, the directory size at +12 and its offset at +16.
    const size_t end = good.size() - 22;
    // The second entry starts 46 + 5 bytes into the directory, after the first entry's fixed part
    // and its name a.xml. Writing 3 into both counts at once still opens, with only the two
    // entries present, and a failed open lists no members.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int width;
        bool opens;
        int members;
    } cases[] = {
        {"directory offset past the end record", end + 16, static_cast<uint32_t>(end), 4, false, 0},
        {"directory size past the end record", end + 12, 0x10000, 4, false, 0},
        {"second disk", end + 4, 1, 2, false, 0},
        {"entry counts differ", end + 8, 1, 2, false, 0},
        {"second entry's signature", central + 46 + 5, 0, 4, true, 1},
        {"first entry's name runs out of the directory", central + 28, 0xFFFF, 2, true, 0},
        {"more entries than the directory holds", end + 8, 0x00030003, 4, true, 2},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.width == 4) {
            ZipBuilder::Set32(bytes, c.at, c.value);
        } else {
            ZipBuilder::Set16(bytes, c.at, static_cast<uint16_t>(c.value));
        }
        ZipArchive zip;
        EXPECT_EQ(zip.OpenMemory(bytes.data(), bytes.size()), c.opens) << c.what;
        EXPECT_EQ(zip.MemberCount(), c.members) << c.what;
    }
}

TEST(ZipArchive, EveryTruncationIsRefusedOrReadSafely) {
    std::string bytes = ZipBuilder().Add("a.xml", kLayout).Add("b.png", "stored", false).Build();
    // Every prefix shorter than the full archive, from zero bytes up, must be refused or opened
    // and read without crashing; extraction results are not checked.
    for (size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly that size, so that the sanitizers see any read beyond it.
        std::string cut = bytes.substr(0, size);
        ZipArchive zip;
        if (!zip.OpenMemory(cut.data(), cut.size())) continue;
        std::string out;
        for (int i = 0; i < zip.MemberCount(); ++i) zip.Extract(i, out);
    }
}

TEST(ZipArchive, OpensAFileIntoItsOwnMemory) {
    std::u16string path = skytest::TempFolder() + u"/skin.zip";
    ASSERT_TRUE(sky::FileAccess::ReplaceContents(path, ZipBuilder().Add("dialog_new.xml", kLayout).Build()));
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(path));
    EXPECT_EQ(Extracted(zip, u"DIALOG_NEW.xml"), kLayout);
    // A failed OpenFile leaves the archive closed, even though an archive was open before the
    // call.
    EXPECT_FALSE(zip.OpenFile(path + u".missing"));
    EXPECT_FALSE(zip.IsOpen());
}
