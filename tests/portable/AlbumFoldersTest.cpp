/*
 * Tests AlbumFolders: the album list and its preselected index, the checks and trimming of new
 * folder names, and the remote paths built for albums.
 */
#include "service/AlbumFolders.h"

#include <gtest/gtest.h>

using sky::AlbumFolders;
using sky::FolderEntry;

TEST(AlbumFolders, ListIsSortedByCodeUnitsWithThePlaceholderFirst) {
    std::vector<FolderEntry> entries = {{u"b", true},    {u"B", true},           {u"a", true},
                                        {u"ab", true},   {u"中", true},          {u"file.png", false},
                                        {u"(未选子相册)", true}, {u"\U0001F600", true}};
    // The file.png entry is no folder and is left out; by code units 'B' (0x42) sorts before 'a'
    // (0x61).
    sky::AlbumListResult result = AlbumFolders::BuildList(entries, u"");
    EXPECT_TRUE(result.ok);
    // U+1F600 is the surrogate pair D83D DE00: by code units it sorts after 中 (4E2D).
    EXPECT_EQ(result.names, (std::vector<std::u16string>{u"(未选子相册)", u"B", u"a", u"ab", u"b", u"中", u"\U0001F600"}));
    EXPECT_EQ(result.selectedIndex, 0);
}

TEST(AlbumFolders, LastAlbumPreselection) {
    std::vector<FolderEntry> entries = {{u"b", true}, {u"ab", true}, {u"a", true}};
    // Index 0 is the placeholder, so "a" is 1 and "ab" is 2; a missing name, an empty one, a name
    // differing only in case, or the placeholder's own text select 0.
    struct Case { std::u16string lastAlbum; int32_t index; } cases[] = {
        {u"ab", 2}, {u"gone", 0}, {u"", 0}, {u"AB", 0}, {u"a", 1}, {u"(未选子相册)", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AlbumFolders::BuildList(entries, c.lastAlbum).selectedIndex, c.index);
    // An empty entry list still gives the placeholder alone.
    EXPECT_EQ(AlbumFolders::BuildList({}, u"x").names, std::vector<std::u16string>{u"(未选子相册)"});
}

TEST(AlbumFolders, ValidateFolderName) {
    const size_t rootLength = AlbumFolders::kAlbumRoot.size();
    // The joined path is root + "\" + name: 244 is the longest allowed.
    std::u16string longest(244 - rootLength - 1, u'x');
    // Trimming covers tab, CR, LF, VT, FF and space, and the trimmed text is written back even
    // when the name fails. Device names count only with one digit: com0 fails, com10 passes. One
    // unit past the longest name gets the general invalid message, two units get the length
    // message.
    struct Case { std::u16string name; bool ok; std::u16string message; std::u16string trimmed; } cases[] = {
        {u"   ", false, u"请输入文件夹名称", u""},
        {u"\t\r\n\v\f ", false, u"请输入文件夹名称", u""},
        {u"  x  ", true, u"", u"x"},
        {u"..", false, u"文件夹名称无效", u".."},
        {u" . ", false, u"文件夹名称无效", u"."},
        {u"a/b", false, u"文件夹名称中含无效字符", u"a/b"},
        {u"a\\b", false, u"文件夹名称中含无效字符", u"a\\b"},
        {u"a?b", false, u"文件夹名称无效", u"a?b"},
        {u"a*b", false, u"文件夹名称无效", u"a*b"},
        {u"a:b", false, u"文件夹名称无效", u"a:b"},
        {u"a|b", false, u"文件夹名称无效", u"a|b"},
        {u"a\"b", false, u"文件夹名称无效", u"a\"b"},
        {u"a<b>", false, u"文件夹名称无效", u"a<b>"},
        {u"COM1", false, u"文件夹名称无效", u"COM1"},
        {u"Lpt9", false, u"文件夹名称无效", u"Lpt9"},
        {u"nul", false, u"文件夹名称无效", u"nul"},
        {u"com0", false, u"文件夹名称无效", u"com0"},
        {u"com10", true, u"", u"com10"},
        {u"conx", true, u"", u"conx"},
        {u"comx", true, u"", u"comx"},
        {u"旅行 2026", true, u"", u"旅行 2026"},
        {longest, true, u"", longest},
        {longest + u"x", false, u"文件夹名称无效", longest + u"x"},
        {longest + u"xy", false, u"文件夹名称过长", longest + u"xy"},
    };
    for (const Case& c : cases) {
        std::u16string name = c.name;
        std::u16string message = u"";
        // The name's length is streamed to tell failing cases apart.
        EXPECT_EQ(AlbumFolders::ValidateFolderName(name, message), c.ok) << c.name.size();
        EXPECT_EQ(message, c.message) << c.name.size();
        EXPECT_EQ(name, c.trimmed);
    }
}

TEST(AlbumFolders, FolderPaths) {
    // An empty album name gives the root path alone.
    EXPECT_EQ(AlbumFolders::FolderPath(u""), u"/『Pixvane相册』");
    EXPECT_EQ(AlbumFolders::FolderPath(u"旅行"), u"/『Pixvane相册』/旅行");
}
