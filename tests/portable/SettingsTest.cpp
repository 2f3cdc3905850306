/*
 * Tests the settings file, five UTF-8 lines in a fixed order: account, password digest, last album
 * and two 0 or 1 flags, joined by CR LF with no final break. settingsPath must be set before
 * saving or loading, either by PrepareSettingsFile, which also creates the folders and the file,
 * or by hand. LoadSettings accepts LF or CR LF, skips leading byte-order marks and needs exactly
 * five lines. A failed load clears the fields and leaves the file untouched. Parse and Serialize
 * do the same conversion in memory.
 */
#include "settings/Settings.h"
#include "base/FileAccess.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using sky::FileAccess;
using sky::Settings;

namespace {
// ReadAll's own result is not checked; callers compare the returned bytes.
std::string Read(const std::u16string& path) {
    std::string bytes;
    FileAccess::ReadAll(path, bytes);
    return bytes;
}

// Loads the given bytes as a settings file.
Settings LoadFrom(const std::string& bytes, bool* wellFormed = nullptr) {
    Settings s;
    EXPECT_TRUE(s.PrepareSettingsFile(skytest::TempFolder()));
    EXPECT_TRUE(FileAccess::ReplaceContents(s.settingsPath, bytes));
    // These values differ from the defaults, so a failed load shows that it clears fields: the
    // malformed cases expect an empty account and false flags.
    s.account = u"stale";
    s.autoLogin = true;
    bool ok = s.LoadSettings();
    if (wellFormed) *wellFormed = ok;
    return s;
}
}  // namespace

TEST(SettingsFile, ExactBytesAndBackWithAChineseAccount) {
    Settings s;
    ASSERT_TRUE(s.PrepareSettingsFile(skytest::TempFolder()));
    s.account = u"张三";
    ASSERT_TRUE(s.SaveSettings());
    // The empty digest and album still take their lines, the flags are written as 0, and nothing
    // follows the last flag.
    EXPECT_EQ(Read(s.settingsPath), "\xE5\xBC\xA0\xE4\xB8\x89\r\n\r\n\r\n0\r\n0");

    s.passwordDigest = u"0123456789abcdef0123456789abcdef";
    s.lastAlbum = u"旅行";
    s.autoLogin = s.rememberPassword = true;
    ASSERT_TRUE(s.SaveSettings());
    EXPECT_EQ(Read(s.settingsPath),
              "\xE5\xBC\xA0\xE4\xB8\x89\r\n0123456789abcdef0123456789abcdef\r\n\xE6\x97\x85\xE8\xA1\x8C\r\n1\r\n1");

    Settings loaded;
    // The fresh object shares only the path, so every value it reports must come from the file.
    loaded.settingsPath = s.settingsPath;
    ASSERT_TRUE(loaded.LoadSettings());
    EXPECT_EQ(loaded.account, u"张三");
    EXPECT_EQ(loaded.passwordDigest, s.passwordDigest);
    EXPECT_EQ(loaded.lastAlbum, u"旅行");
    EXPECT_TRUE(loaded.autoLogin);
    EXPECT_TRUE(loaded.rememberPassword);
}

TEST(SettingsFile, LineEndingsAndMalformedFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        bool wellFormed;
        std::u16string account;
        bool autoLogin, rememberPassword;
    } cases[] = {
        {"CR LF", "a\r\nd\r\nal\r\n1\r\n1", true, u"a", true, true},
        {"LF only", "a\nd\nal\n1\n1", true, u"a", true, true},
        {"extra final line break", "a\r\nd\r\nal\r\n1\r\n1\r\n", false, u"", false, false},
        {"1 with a blank", "a\r\nd\r\nal\r\n1 \r\n1", true, u"a", false, true},
        {"a word", "a\r\nd\r\nal\r\nyes\r\n", true, u"a", false, false},
        {"empty file", "", false, u"", false, false},
        {"four lines", "a\r\nd\r\nal\r\n1", false, u"", false, false},
        {"zero byte ends a line", std::string("a\0b\r\nd\r\nal\r\n0\r\n1", 17), true, u"a", false, true},
        {"byte-order mark (Notepad)", "\xEF\xBB\xBF" "a\r\nd\r\nal\r\n1\r\n1", true, u"a", true, true},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\nd\r\nal\r\n0\r\n1", true, u"a", false, true},
        {"byte-order mark, four lines", "\xEF\xBB\xBF" "a\r\nd\r\nal\r\n1", false, u"", false, false},
        {"binary garbage", std::string("\xFF\xFE\x00\x01\n\n\n\n\n\n\n", 11), false, u"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool wellFormed = false;
        // Only an exact "1" sets a flag, so "1 " and "yes" read as false, and a zero byte cuts a
        // line short, so "a\0b" gives the account "a".
        Settings s = LoadFrom(c.bytes, &wellFormed);
        EXPECT_EQ(wellFormed, c.wellFormed);
        EXPECT_EQ(s.account, c.account);
        EXPECT_EQ(s.autoLogin, c.autoLogin);
        EXPECT_EQ(s.rememberPassword, c.rememberPassword);
        if (!c.wellFormed) {
            EXPECT_TRUE(s.passwordDigest.empty());
            EXPECT_TRUE(s.lastAlbum.empty());
            EXPECT_EQ(Read(s.settingsPath), c.bytes);  // a malformed file is not rewritten
        }
    }
}

TEST(SettingsFile, PrepareCreatesNestedFoldersAndNeverShortensAFile) {
    std::u16string base = skytest::TempFolder();
    Settings s;
    ASSERT_TRUE(s.PrepareSettingsFile(base + u"\\a\\b\\c"));
    EXPECT_EQ(s.settingsPath, base + u"\\a\\b\\c\\config.txt");
    EXPECT_TRUE(FileAccess::IsDirectory(base + u"\\a\\b\\c"));
    // PrepareSettingsFile leaves a new, empty file at the path.
    EXPECT_EQ(Read(s.settingsPath), "");
    EXPECT_FALSE(s.LoadSettings());  // one empty line

    s.account = u"keep";
    ASSERT_TRUE(s.SaveSettings());
    std::string saved = Read(s.settingsPath);
    // Preparing again over an existing file keeps its saved bytes exactly.
    ASSERT_TRUE(s.PrepareSettingsFile(base + u"\\a\\b\\c"));
    EXPECT_EQ(Read(s.settingsPath), saved);

    // A trailing separator doubles it, which the file system accepts.
    Settings t;
    ASSERT_TRUE(t.PrepareSettingsFile(base + u"\\d\\"));
    EXPECT_EQ(t.settingsPath, base + u"\\d\\\\config.txt");
    // The single-separator path finds the file, so the doubled separator resolved to the same
    // place.
    EXPECT_TRUE(FileAccess::Query(base + u"\\d\\config.txt").exists);
}

TEST(SettingsFile, FolderThatCannotBeCreated) {
    std::u16string base = skytest::TempFolder();
    // A plain file named "file" sits where the folder would go, so file\sub cannot be created.
    ASSERT_TRUE(FileAccess::ReplaceContents(base + u"\\file", "x"));
    Settings s;
    EXPECT_FALSE(s.PrepareSettingsFile(base + u"\\file\\sub"));
    // After a failed prepare, both saving and loading fail too.
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_FALSE(s.LoadSettings());
}

TEST(SettingsFile, ClearSettingsEmptiesEverythingAndSavesWhenAsked) {
    Settings s;
    ASSERT_TRUE(s.PrepareSettingsFile(skytest::TempFolder()));
    s.account = u"x";
    s.passwordDigest = u"y";
    s.lastAlbum = u"z";
    s.autoLogin = s.rememberPassword = true;
    s.SaveSettings();
    // With false, ClearSettings empties the fields in memory but leaves the saved file; with true
    // it also writes the emptied values.
    s.ClearSettings(false);
    EXPECT_EQ(Read(s.settingsPath), "x\r\ny\r\nz\r\n1\r\n1");
    s.ClearSettings(true);
    // Cleared values serialize as three empty lines and two 0 flags.
    EXPECT_EQ(Read(s.settingsPath), "\r\n\r\n\r\n0\r\n0");
}

TEST(SettingsFile, ParseLeavesValuesAloneOnMalformedBytesAndReadsBackWhatItWrites) {
    Settings s;
    s.account = u"keep";
    s.rememberPassword = true;
    // Four lines are malformed, and Parse on its own keeps the target's values, unlike
    // LoadSettings, which clears them.
    EXPECT_FALSE(Settings::Parse("a\r\nb\r\nc\r\n1", s));
    EXPECT_EQ(s.account, u"keep");
    EXPECT_TRUE(s.rememberPassword);

    // Broken UTF-8, a CR inside a line and two at its end: what comes out survives a save and a load.
    std::string odd = "\xFF\xC0\x8A\r\r\r\n\xED\xA0\x80x\ry\r\n\xF4\x90\x80\x80\r\n1\r\n0";
    // A CR directly before the LF is taken as part of the line end and any other CR stays, so the
    // first line's three CRs leave two in the account; each bad byte sequence here becomes the
    // U+FFFD characters the expectations list.
    ASSERT_TRUE(Settings::Parse(odd, s));
    EXPECT_EQ(s.account, u"\uFFFD\uFFFD\uFFFD\r\r");
    EXPECT_EQ(s.lastAlbum, u"\uFFFD");
    EXPECT_EQ(s.passwordDigest, u"\uFFFDx\ry");
    EXPECT_TRUE(s.autoLogin);
    EXPECT_FALSE(s.rememberPassword);
    Settings back;
    // Serialize writes the kept CRs and U+FFFD characters back, and Parse reads them the same way,
    // so the values survive a round trip.
    ASSERT_TRUE(Settings::Parse(s.Serialize(), back));
    EXPECT_EQ(back.account, s.account);
    EXPECT_EQ(back.passwordDigest, s.passwordDigest);
    EXPECT_EQ(back.lastAlbum, s.lastAlbum);
    EXPECT_TRUE(back.autoLogin);
    EXPECT_FALSE(back.rememberPassword);
}
