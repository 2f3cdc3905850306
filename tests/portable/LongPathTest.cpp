// The extended form that the Win32 file functions need past MAX_PATH: given to long absolute paths
// only, once, with the "/", "." and ".." that the system would otherwise have resolved.
#include "base/LongPath.h"

#include <gtest/gtest.h>

using sky::LongPath;

namespace {
// Twenty nested folders behind separator sep: 340 UTF-16 units, each folder with an astral emoji.
std::u16string Deep(const std::u16string& sep = u"\\") {
    std::u16string path;
    for (int i = 0; i < 20; ++i) path += sep + u"照片😀abcdefghijk";
    return path;
}
}  // namespace

TEST(LongPath, LongAbsolutePathsGetTheExtendedFormOthersStayAsTheyAre) {
    const std::u16string deep = Deep();
    ASSERT_GT(deep.size(), 300u);
    struct Case {
        const char* name;
        std::u16string path, expected;
    } cases[] = {
        {"drive", u"C:" + deep, u"\\\\?\\C:" + deep},
        {"drive, folder with a trailing separator", u"e:" + deep + u"\\", u"\\\\?\\e:" + deep + u"\\"},
        {"slashes, doubled separators, . and ..", u"D:/x/./y/..//z" + Deep(u"/"), u"\\\\?\\D:\\x\\z" + deep},
        {".. never above the drive", u"C:\\..\\..\\a" + deep, u"\\\\?\\C:\\a" + deep},
        {"UNC", u"\\\\server\\share" + deep, u"\\\\?\\UNC\\server\\share" + deep},
        {"UNC, .. never above the share", u"\\\\server\\share\\..\\..\\a" + deep,
         u"\\\\?\\UNC\\server\\share\\a" + deep},
        {"UNC with slashes", u"//server/share" + Deep(u"/"), u"\\\\?\\UNC\\server\\share" + deep},
        // Never doubled.
        {"extended already", u"\\\\?\\C:" + deep, u"\\\\?\\C:" + deep},
        {"extended UNC already", u"\\\\?\\UNC\\server\\share" + deep, u"\\\\?\\UNC\\server\\share" + deep},
        {"device", u"\\\\.\\C:" + deep, u"\\\\.\\C:" + deep},
        // Relative to a current folder that only the system knows.
        {"relative", u"photos" + deep, u"photos" + deep},
        {"relative, ..", u".." + deep, u".." + deep},
        {"relative to the current folder of a drive", u"C:photos" + deep, u"C:photos" + deep},
        {"from the root of the current drive", deep, deep},
        {"UNC without a share", u"\\\\server" + std::u16string(300, u'x'), u"\\\\server" + std::u16string(300, u'x')},
        // Short paths work as they are.
        {"short", u"C:\\photos\\照片😀🎉.png", u"C:\\photos\\照片😀🎉.png"},
        {"short with ..", u"C:\\photos\\..\\a.png", u"C:\\photos\\..\\a.png"},
        {"short UNC", u"\\\\server\\share\\a.png", u"\\\\server\\share\\a.png"},
        {"empty", u"", u""},
        // CreateDirectoryW refuses a folder from MAX_PATH - 12 = 248 characters on.
        {"247 characters", u"C:\\" + std::u16string(244, u'a'), u"C:\\" + std::u16string(244, u'a')},
        {"248 characters", u"C:\\" + std::u16string(245, u'a'), u"\\\\?\\C:\\" + std::u16string(245, u'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LongPath::Extended(c.path), c.expected);
    }
}
