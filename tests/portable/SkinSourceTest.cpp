/*
 * Tests SkinSource, which serves skin layouts to MarkupParser from a folder on disk or from a zip
 * package held in memory. Once a package is set, it is used even when a folder is also set. Each
 * test writes files or builds a package with ZipBuilder, points a SkinSource at it and runs named
 * loads through ExpectLoads. ExpectLoads checks the parse result together with the error message
 * and location the parser reports, so read failures (missing, empty, oversized or damaged) are
 * told apart from parse failures.
 */
#include "base/FileAccess.h"
#include "ui/core/MarkupParser.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"

#include "MarkupTestDump.h"
#include "TempFolder.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using sky::FileAccess;
using sky::MarkupParser;
using sky::SkinSource;
using sky::TextConv;
using skytest::ZipBuilder;

namespace {
// A layout with three leading bytes before the markup and non-ASCII label text; the dump at the
// end of the folder test shows the leading bytes are skipped and the label text survives.
const std::string kLogin = "\xEF\xBB\xBF<Window size=\"331,294\"><Label text=\"\xE8\xB4\xA6\xE5\x8F\xB7\"/></Window>";

// A layout of exactly size bytes.
std::string LayoutOfSize(size_t size) {
    // Both markers are 12 characters, so size must be at least 24 or the subtraction wraps around;
    // LayoutOfSize(30) puts six 'x' characters inside the comment.
    std::string head = "<Window><!--", tail = "--></Window>";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// What loading a layout by name gives: a message of "" means that it parses.
struct Expected {
    // Layout path as passed to ParseSkinFile; message and location are compared as text, with ""
    // meaning no error and no location.
    const char16_t* name;
    const char* message;
    const char16_t* location;
};

// Each case gets a fresh parser so no error text carries over; parsing must succeed exactly when
// the expected message is empty, and the root is valid only after a successful parse.
void ExpectLoads(const SkinSource& source, std::initializer_list<Expected> cases) {
    for (const Expected& c : cases) {
        MarkupParser parser;
        bool parsed = parser.ParseSkinFile(source, c.name, MarkupParser::kUtf8);
        std::string what = TextConv::ToUtf8(c.name);
        EXPECT_EQ(parsed, *c.message == '\0') << what;
        EXPECT_EQ(parser.Root().IsValid(), parsed) << what;
        EXPECT_EQ(TextConv::ToUtf8(parser.LastErrorMessage()), c.message) << what;
        EXPECT_EQ(std::u16string(parser.LastErrorLocation()), c.location) << what;
    }
}
}  // namespace

TEST(SkinSource, SkinFolderEndsInASeparator) {
    struct Case {
        const char16_t* folder;
        const char16_t* stored;
    } cases[] = {
        {u"C:\\skin", u"C:\\skin\\"},
        {u"C:\\skin\\", u"C:\\skin\\"},
        {u"/tmp/skin/", u"/tmp/skin/"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SkinSource source;
        // A path without a trailing separator gains a backslash, one already ending in either
        // separator is kept, and an empty folder stays empty.
        source.SetSkinFolder(c.folder);
        EXPECT_EQ(source.GetSkinFolder(), c.stored);
    }
}

TEST(SkinSource, FolderLayoutsAndTheirFailures) {
    std::u16string folder = skytest::TempFolder();
    ASSERT_TRUE(FileAccess::MakeFolder(folder + u"/sub"));
    struct File {
        const char16_t* name;
        std::string bytes;
    } files[] = {
        {u"login_panel.xml", kLogin},
        {u"sub/dialog_new.xml", "<Window/>"},
        {u"empty.xml", ""},
        {u"limit.xml", LayoutOfSize(SkinSource::kLayoutLimit)},
        {u"over.xml", LayoutOfSize(SkinSource::kLayoutLimit + 1)},
        {u"broken.xml", "<Window><a></b></Window>"},
    };
    for (const File& f : files) ASSERT_TRUE(FileAccess::ReplaceContents(folder + u"/" + f.name, f.bytes));
    SkinSource source;
    source.SetSkinFolder(folder.c_str());
    // Read failures have no location; parse failures point into the text.
    ExpectLoads(source, {
                            {u"login_panel.xml", "", u""},
                            {u"sub/dialog_new.xml", "", u""},
                            {u"sub\\dialog_new.xml", "", u""},  // a folder on disk: either separator
                            {u"missing.xml", "Error opening file", u""},
                            {u"sub", "Error opening file", u""},
                            {u"empty.xml", "File is empty", u""},
                            {u"limit.xml", "", u""},
                            {u"over.xml", "File too large", u""},
                            {u"broken.xml", "Unmatched closing tag", u"b></Window>"},
                        });
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseSkinFile(source, u"login_panel.xml", MarkupParser::kUtf8));
    // A successful load keeps its content intact, not just its success flag.
    EXPECT_EQ(skytest::Dump(parser.Root()), u"Window{size=331,294}[Label{text=账号}]");
}

// Unlike the folder, the package matches names ignoring ASCII case but treats a backslash as an
// ordinary character and needs the folder part, so names that load from disk fail here with the
// not-found message.
TEST(SkinSource, PackageLayoutsAndTheirFailures) {
    ZipBuilder builder;
    builder.Add("login_panel.xml", kLogin)
        .Add("skin/dialog_new.xml", "<Window/>", false)
        .Add("empty.xml", "", false)
        .Add("limit.xml", LayoutOfSize(SkinSource::kLayoutLimit))
        .Add("over.xml", LayoutOfSize(SkinSource::kLayoutLimit + 1))
        .Add("damaged.xml", "<Window/>", false);
    // Members()[5] is damaged.xml; breaking its local header leaves the directory readable, so the
    // package opens and only that member fails to unzip.
    std::string package = builder.Build();
    package[builder.Members()[5].localOffset] = 'X';  // its local header loses its signature

    SkinSource source;
    source.SetSkinFolder(u"C:\\nowhere");  // the package comes first once it is set
    source.UseSkinPackage(package.data(), package.size());
    // A package given as memory reports this fixed name.
    EXPECT_EQ(source.GetSkinPackageName(), u"membuffer");
    EXPECT_TRUE(source.IsSkinPackageOpen());
    ExpectLoads(source, {
                            {u"login_panel.xml", "", u""},
                            {u"LOGIN_PANEL.XML", "", u""},
                            {u"skin/dialog_new.xml", "", u""},
                            {u"skin\\dialog_new.xml", "Could not find ziped file", u""},
                            {u"dialog_new.xml", "Could not find ziped file", u""},
                            {u"empty.xml", "File is empty", u""},
                            {u"limit.xml", "", u""},
                            {u"over.xml", "File too large", u""},
                            {u"damaged.xml", "Could not unzip file", u""},
                        });
}

TEST(SkinSource, PackageIsSetOncePerSource) {
    std::string first = ZipBuilder().Add("a.xml", "<First/>").Build();
    std::string second = ZipBuilder().Add("a.xml", "<Second/>").Build();
    SkinSource source;
    source.UseSkinPackage(first.data(), first.size());
    const sky::ZipArchive* package = source.GetSkinPackage();
    source.UseSkinPackage(second.data(), second.size());
    EXPECT_EQ(source.GetSkinPackage(), package);
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseSkinFile(source, u"a.xml", MarkupParser::kUtf8));
    EXPECT_EQ(std::u16string(parser.Root().ElementName()), u"First");

    // Bytes that are no archive still use up the one chance: every read then fails.
    SkinSource broken;
    // Nine is the length of the text; the source then counts as open yet holds no archive.
    broken.UseSkinPackage("not a zip", 9);
    EXPECT_TRUE(broken.IsSkinPackageOpen());
    EXPECT_EQ(broken.GetSkinPackage(), nullptr);
    broken.UseSkinPackage(first.data(), first.size());
    EXPECT_EQ(broken.GetSkinPackage(), nullptr);
    ExpectLoads(broken, {{u"a.xml", "Error opening zip file", u""}});
}

// ReadSkinFile returns null on success and an error otherwise; kNoLimit lifts the layout size
// limit, and a failing read leaves the output empty even though it held the previous image.
TEST(SkinSource, ImagesReadWithoutLimitOrMessages) {
    std::string big(SkinSource::kLayoutLimit + 10, 'p');
    std::string package = ZipBuilder().Add("big.png", big).Add("empty.png", "", false).Build();
    SkinSource source;
    source.UseSkinPackage(package.data(), package.size());
    std::string bytes;
    EXPECT_EQ(source.ReadSkinFile(u"big.png", bytes, SkinSource::kNoLimit), nullptr);
    EXPECT_EQ(bytes, big);
    EXPECT_NE(source.ReadSkinFile(u"empty.png", bytes, SkinSource::kNoLimit), nullptr);
    EXPECT_TRUE(bytes.empty());
}
