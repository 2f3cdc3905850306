// Skin images from module resources: a DLL is given PNG resources with UpdateResource, loaded as
// an image without running its code, and made the program's module.
#include "ui/core/ImageRecord.h"
#include "base/ProgramModule.h"
#include "ui/core/SkinImageCache.h"

#include "support/PngBuilder.h"
#include "support/WinTest.h"

#include <gtest/gtest.h>

#include <windows.h>

using sky::ImageRecord;
using sky::ProgramModule;
using sky::SkinImageCache;

namespace {
// Gives a test a module that holds chosen PNG resources and makes it the program's module for the
// test's lifetime. The constructor copies a DLL, writes the resources into it, maps the file and
// hands the handle to ProgramModule. The destructor undoes this in reverse order.
class ResourceModule {
public:
    explicit ResourceModule(const std::vector<std::pair<WORD, std::string>>& pngs) {
        path_ = skytest::FreshFolder() + L"\\images.dll";
        // The copied SDK DLL only carries the resources. FALSE lets the copy overwrite an earlier
        // file of the same name.
        EXPECT_TRUE(CopyFileW((skytest::BinFolder() + L"\\SkyrellSDK.dll").c_str(), path_.c_str(), FALSE));
        // FALSE keeps the resources the copied DLL already has and adds the new ones beside them.
        HANDLE update = BeginUpdateResourceW(path_.c_str(), FALSE);
        EXPECT_NE(update, nullptr);
        for (const auto& png : pngs) {
            // Each pair's WORD becomes an integer resource id under the type "PNG", with its bytes
            // stored unchanged. This is how id 9 ends up holding bytes that are no picture at all.
            EXPECT_TRUE(UpdateResourceW(update, L"PNG", MAKEINTRESOURCEW(png.first), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                        const_cast<char*>(png.second.data()), static_cast<DWORD>(png.second.size())));
        }
        // Writing must finish before the file is mapped below, or the mapped image would not hold
        // the new resources.
        EXPECT_TRUE(EndUpdateResourceW(update, FALSE));
        // Mapped as an image (so that it has a file name) without running its code.
        module_ = LoadLibraryExW(path_.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        EXPECT_NE(module_, nullptr);
        // From here on, resource lookups and ProgramModule::Folder use this module.
        ProgramModule::Set(module_);
    }
    ~ResourceModule() {
        // Cleared before FreeLibrary so that ProgramModule never holds a handle that has been
        // unmapped.
        ProgramModule::Set(nullptr);
        FreeLibrary(module_);
    }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    HMODULE module_ = nullptr;
};
}  // namespace

// Names are decimal resource ids. The record keeps the type and mask it was asked with. A picture
// whose pixels are all opaque has no alpha, while the 2×1 picture with alpha 128 and 0 does.
TEST(ImageRecord, LoadsModuleResourcesByDecimalId) {
    std::string red = skytest::MakePng(1, 1, {{255, 0, 0, 255}});
    std::string half = skytest::MakePng(2, 1, {{255, 255, 255, 128}, {0, 0, 0, 0}});
    ResourceModule module({{7, red}, {4471, half}, {9, "not a picture"}});

    SkinImageCache cache;
    ImageRecord* record = cache.CacheImage(u"7", u"PNG", 0xFFFF00FF);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->resourceType, u"PNG");
    EXPECT_EQ(record->mask, 0xFFFF00FFu);
    // Pixels read as 0xAARRGGBB: the opaque red pixel {255, 0, 0, 255} reads 0xFFFF0000.
    EXPECT_EQ(record->bitmap->Pixels()[0], 0xFFFF0000u);
    EXPECT_FALSE(record->hasAlpha);
    EXPECT_NE(record->Handle(), nullptr);

    // 70007 read as a 16-bit id is 4471.
    ImageRecord* wrapped = cache.CacheImage(u"70007", u"PNG", 0);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->width, 2);
    EXPECT_TRUE(wrapped->hasAlpha);

    struct Case {
        const char16_t* name;
        const char16_t* type;
    } failures[] = {{u"8", u"PNG"}, {u"7", u"JPG"}, {u"9", u"PNG"}, {u"x7", u"PNG"}};
    for (const Case& c : failures) EXPECT_EQ(cache.CacheImage(c.name, c.type, 0), nullptr);
    // Failed lookups cache nothing: only the two successful loads are counted.
    EXPECT_EQ(cache.Count(), 2);
}

// Folder is the mapped module's path cut after its last backslash. With no module set, it falls
// back to the binary folder with a backslash added.
TEST(ProgramModule, FolderEndsWithABackslash) {
    ResourceModule module({{7, "x"}});
    // For example, "...\images.dll" gives "...\" with the backslash kept.
    std::wstring folder = module.path().substr(0, module.path().rfind(L'\\') + 1);
    std::u16string got = ProgramModule::Folder();
    EXPECT_EQ(std::wstring(got.begin(), got.end()), folder);
    ProgramModule::Set(nullptr);
    got = ProgramModule::Folder();
    EXPECT_EQ(std::wstring(got.begin(), got.end()), skytest::BinFolder() + L"\\");
}
