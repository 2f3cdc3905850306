// The skin package inside the built plug-in: resource 101 of type "ZIPRES" holds the five layouts and
// the 29 images of the skin folder at 1x, 1.5x and 2x, byte for byte (two layouts gain a byte-order mark), and the
// layouts load from it the way the dialogs load them.
#include "ui/core/MarkupParser.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"
#include "ui/core/ZipArchive.h"
#include "support/WinTest.h"

#include <gtest/gtest.h>

#include <cstring>

#include <set>
#include <string>

#include <windows.h>

using sky::MarkupParser;
using sky::SkinSource;
using sky::TextConv;
using sky::ZipArchive;
using namespace skytest;

namespace {
const char* const kLayouts[] = {"login_panel.xml", "upload_panel.xml", "dialog_new.xml", "dialog_uploading.xml",
                                "dialog_upload.xml"};
const char* const kImages[] = {
    "bkimage.png",     "bkprogress.png",   "btn_close.png",     "btn_login_nor.png", "btn_new_nor.png",
    "btn_ok_nor.png",  "button_hot.png",   "button_normal.png", "button_pushed.png", "checked.png",
    "checked_h.png",   "combo_nor.png",    "comboitembk.png",   "dialog_error.png",  "dialog_ok.png",
    "editimage.png",   "find_password.png", "forepassword.png", "foreprogress.png",  "logoimage.png",
    "reg_add.png",     "scrollbarbk.png",  "scrollbarup.png",   "scroolbardown.png", "thumbdown.png",
    "thumbhot.png",    "thumbnor.png",     "unchecked.png",     "unchecked_h.png"};
// Each image's file names: name.png, name@1.5x.png, name@2x.png.
const char* const kScaleSuffixes[] = {"", "@1.5x", "@2x"};
const std::string kBom = "\xEF\xBB\xBF";

// The bytes of resource 101 "ZIPRES" of the built plug-in, read without running it.
std::string PackageBytes() {
    std::wstring path = BinFolder() + L"\\skyrell_cloud.dll";
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(module, nullptr);
    if (!module) return "";
    std::string bytes;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(101), L"ZIPRES");
    EXPECT_NE(found, nullptr);
    if (found) {
        HGLOBAL loaded = LoadResource(module, found);
        const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        EXPECT_NE(data, nullptr);
        if (data) bytes.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return bytes;
}

std::wstring SourceSkinFile(const char* name) {
    return SourceSkinFolder() + L"\\" + std::wstring(name, name + std::strlen(name));
}
}  // namespace

TEST(SkinPackage, HoldsExactlyTheLayoutsAndImages) {
    std::string bytes = PackageBytes();
    ASSERT_FALSE(bytes.empty());
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    std::set<std::string> expected(std::begin(kLayouts), std::end(kLayouts));
    for (const char* image : kImages) {
        std::string name = image;
        std::string stem = name.substr(0, name.size() - 4);
        for (const char* suffix : kScaleSuffixes) expected.insert(stem + suffix + ".png");
    }
    ASSERT_EQ(expected.size(), 5u + 29u * 3u);
    std::set<std::string> names;
    for (int i = 0; i < zip.MemberCount(); ++i) names.insert(zip.MemberName(i));
    EXPECT_EQ(zip.MemberCount(), 5 + 29 * 3);
    EXPECT_EQ(names, expected);
}

TEST(SkinPackage, EveryMemberExtractsAsTheSkinFolderHoldsIt) {
    std::string bytes = PackageBytes();
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    std::set<std::string> withBom;
    for (int i = 0; i < zip.MemberCount(); ++i) {
        std::string name = zip.MemberName(i), member;
        SCOPED_TRACE(name);
        ASSERT_TRUE(zip.Extract(i, member));
        EXPECT_EQ(member.size(), zip.UncompressedSize(i));
        if (member.compare(0, kBom.size(), kBom) == 0) {
            withBom.insert(name);
            member.erase(0, kBom.size());
        }
        std::string source = ReadBytes(SourceSkinFile(name.c_str()));
        ASSERT_FALSE(source.empty()) << "the skin folder of the source tree is not readable";
        // A stale package (the DLL not rebuilt after a skin change) shows here.
        EXPECT_TRUE(member == source);
    }
    // The reader skips a leading mark; the package has both kinds of layout.
    EXPECT_EQ(withBom, (std::set<std::string>{"login_panel.xml", "dialog_new.xml"}));
}

TEST(SkinPackage, LayoutsLoadFromThePackage) {
    std::string bytes = PackageBytes();
    SkinSource source;
    source.UseSkinPackage(bytes.data(), bytes.size());
    ASSERT_NE(source.GetSkinPackage(), nullptr);
    for (const char* layout : kLayouts) {
        MarkupParser parser;
        EXPECT_TRUE(parser.ParseSkinFile(source, TextConv::FromUtf8(layout).c_str(), MarkupParser::kUtf8))
            << layout << ": " << TextConv::ToUtf8(parser.LastErrorMessage());
        EXPECT_EQ(std::u16string(parser.Root().IsValid() ? parser.Root().ElementName() : u""), u"Window") << layout;
    }
}
