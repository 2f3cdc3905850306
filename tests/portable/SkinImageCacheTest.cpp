/*
 * Tests SkinImageCache, a per-owner map from image name to ImageRecord that loads through a
 * SkinSource the first time a name is asked for. The fixture builds a zip package in memory and
 * points the source at it. Each test compares SkinBitmap::LiveCount with the count taken at setup,
 * which shows that failed loads leave no bitmap behind and that destroying a cache frees its
 * bitmaps.
 */
#include "base/FileAccess.h"
#include "ui/core/SkinBitmap.h"
#include "ui/core/SkinImageCache.h"
#include "ui/core/SkinSource.h"

#include "support/PngBuilder.h"
#include "TempFolder.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <memory>

using sky::ImageRecord;
using sky::SkinBitmap;
using sky::SkinImageCache;
using sky::SkinSource;
using skytest::MakePng;
using skytest::Rgba;

namespace {
// The first pixel equals the 0xFFFF00FF mask, the second is half-transparent and the third opaque,
// so one image shows masking, premultiplying and alpha detection.
const std::string kButton = MakePng(3, 1, {{255, 0, 255, 255}, {255, 0, 0, 128}, {0, 0, 0, 255}});
const std::string kOpaque = MakePng(1, 1, {{1, 2, 3, 255}});
}  // namespace

class SkinImageCacheTest : public testing::Test {
protected:
    void SetUp() override {
        package_ = skytest::ZipBuilder()
                       .Add("btn_close.png", kButton, false)
                       .Add("comboitembk.png", kOpaque)
                       .Add("broken.png", "not a picture")
                       .Build();
        source_.UseSkinPackage(package_.data(), package_.size());
        // Taken after the package is built, so only bitmaps the test body creates are counted.
        liveBefore_ = SkinBitmap::LiveCount();
    }

    // Declared before source_, so it is destroyed after the source that points into it.
    std::string package_;  // read in place by source_
    SkinSource source_;
    int liveBefore_ = 0;
};

TEST_F(SkinImageCacheTest, LoadsOnceAndKeepsTheRecord) {
    SkinImageCache cache(&source_);
    ImageRecord* record = cache.FindOrLoadImage(u"btn_close.png", nullptr, 0xFFFF00FF);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 3);
    EXPECT_EQ(record->height, 1);
    EXPECT_TRUE(record->hasAlpha);
    EXPECT_EQ(record->mask, 0xFFFF00FFu);
    EXPECT_EQ(record->resourceType, u"");
    EXPECT_EQ(record->bitmap->Pixels()[0], 0u);           // masked
    // Red 255 at alpha 128 premultiplies to 0x80, giving 0x80 in both the alpha and red bytes.
    EXPECT_EQ(record->bitmap->Pixels()[1], 0x80800000u);  // premultiplied
    // A second request returns the cached record even with a different mask and makes no new
    // bitmap, as the live count then confirms.
    EXPECT_EQ(cache.FindOrLoadImage(u"btn_close.png", nullptr, 0), record);
    EXPECT_EQ(cache.FindImage(u"btn_close.png"), record);
    EXPECT_EQ(SkinBitmap::LiveCount(), liveBefore_ + 1);

    ImageRecord* opaque = cache.FindOrLoadImage(u"comboitembk.png", u"", 0);
    ASSERT_NE(opaque, nullptr);
    // Every pixel of kOpaque has alpha 255, so hasAlpha is false.
    EXPECT_FALSE(opaque->hasAlpha);
}

TEST_F(SkinImageCacheTest, NamesAreExactInTheCacheButNotInThePackage) {
    SkinImageCache cache(&source_);
    ASSERT_NE(cache.CacheImage(u"btn_close.png", nullptr, 0), nullptr);
    // FindImage never loads and matches names exactly, so the capitalised name is not found.
    EXPECT_EQ(cache.FindImage(u"BTN_CLOSE.PNG"), nullptr);
    // The package lookup ignores case, so the same member loads again under a second key, giving a
    // separate record and a count of 2.
    ImageRecord* capital = cache.FindOrLoadImage(u"BTN_CLOSE.PNG", nullptr, 0);
    ASSERT_NE(capital, nullptr);
    EXPECT_NE(capital, cache.FindImage(u"btn_close.png"));
    EXPECT_EQ(cache.Count(), 2);
}

TEST_F(SkinImageCacheTest, FailuresLeaveTheCacheAlone) {
    SkinImageCache cache(&source_);
    ImageRecord* first = cache.CacheImage(u"btn_close.png", nullptr, 0);
    ASSERT_NE(first, nullptr);
    struct Case {
        const char* what;
        const char16_t* name;
        const char16_t* type;
    } cases[] = {
        {"already cached: the new image is dropped", u"btn_close.png", nullptr},
        {"resource type with a name starting with a letter", u"btn_close.png", u"PNG"},
        {"resource type with a name starting with a letter, not cached", u"comboitembk.png", u"PNG"},
        {"no such resource in this build", u"101", u"PNG"},
        {"misspelt member", u"comboitmebk.png", nullptr},
        {"not a picture", u"broken.png", nullptr},
        {"no name", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each failing call returns nullptr and adds or replaces nothing; the live count shows
        // that a bitmap decoded for an already cached name is released as well.
        EXPECT_EQ(cache.CacheImage(c.name, c.type, 0), nullptr) << c.what;
        EXPECT_EQ(cache.Count(), 1) << c.what;
        EXPECT_EQ(cache.FindImage(u"btn_close.png"), first) << c.what;
        EXPECT_EQ(SkinBitmap::LiveCount(), liveBefore_ + 1) << c.what;
    }
    // FindOrLoadImage also returns nullptr when the package has no such member.
    EXPECT_EQ(cache.FindOrLoadImage(u"comboitmebk.png", nullptr, 0), nullptr);
}

TEST_F(SkinImageCacheTest, EachWindowHasItsOwnCacheAndReleasesIt) {
    {
        // Two caches on one source share nothing: each loads its own bitmap, three in all here.
        SkinImageCache first(&source_), second(&source_);
        ImageRecord* a = first.FindOrLoadImage(u"btn_close.png", nullptr, 0);
        EXPECT_EQ(second.FindImage(u"btn_close.png"), nullptr);
        ImageRecord* b = second.FindOrLoadImage(u"btn_close.png", nullptr, 0);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_NE(first.FindOrLoadImage(u"comboitembk.png", nullptr, 0), nullptr);
        EXPECT_EQ(SkinBitmap::LiveCount(), liveBefore_ + 3);
    }
    // Leaving the scope destroys both caches, which frees every bitmap they made.
    EXPECT_EQ(SkinBitmap::LiveCount(), liveBefore_);
}

TEST(SkinImage, LoadsFromAFolder) {
    std::u16string folder = skytest::TempFolder();
    ASSERT_TRUE(sky::FileAccess::ReplaceContents(folder + u"/bkimage.png", kOpaque));
    ASSERT_TRUE(sky::FileAccess::ReplaceContents(folder + u"/empty.png", ""));
    SkinSource source;
    source.SetSkinFolder(folder.c_str());
    // Outside a cache the caller owns the returned record, hence the unique_ptr.
    std::unique_ptr<ImageRecord> record(ImageRecord::LoadSkinImage(source, u"bkimage.png", 0));
    ASSERT_TRUE(record);
    // The opaque pixel 1,2,3 reads as 0xFF010203, since premultiplying at full alpha changes
    // nothing.
    EXPECT_EQ(record->bitmap->Pixels()[0], 0xFF010203u);
    // An empty file fails to load just like a missing one.
    EXPECT_EQ(ImageRecord::LoadSkinImage(source, u"empty.png", 0), nullptr);
    EXPECT_EQ(ImageRecord::LoadSkinImage(source, u"missing.png", 0), nullptr);
}
