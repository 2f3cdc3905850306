// Images at display scales: which of a skin's variants a scale draws from, the resampling to the
// scale's exact size, the cache following its window's scale, and image descriptions' numbers.
#include "ui/core/DisplayScale.h"
#include "ui/core/ImageSpec.h"
#include "ui/core/ImageVariants.h"
#include "ui/core/SkinBitmap.h"
#include "ui/core/SkinImageCache.h"
#include "ui/core/SkinSource.h"

#include "support/PngBuilder.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using sky::DisplayScale;
using sky::ImageRecord;
using sky::ImageSpec;
using sky::ImageVariants;
using sky::IntRect;
using sky::SkinBitmap;
using sky::SkinImageCache;
using sky::SkinSource;
using skytest::MakePng;
using skytest::Rgba;

namespace {

std::string Solid(int w, int h, Rgba colour) {
    return MakePng(w, h, std::vector<Rgba>(static_cast<size_t>(w) * h, colour));
}

// A w x h image, black in its left half and white in its right: one hard step.
std::string Step(int w, int h) {
    std::vector<Rgba> px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) px.push_back(x < w / 2 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255});
    }
    return MakePng(w, h, px);
}

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

uint32_t Pixel(const ImageRecord& r, int x, int y) { return r.bitmap->Pixels()[y * r.width + x]; }

}  // namespace

TEST(ImageVariants, FileNames) {
    struct Case { const char16_t* name; int dpi; const char16_t* expected; } cases[] = {
        {u"bkimage.png", 96, u"bkimage.png"},       {u"bkimage.png", 144, u"bkimage@1.5x.png"},
        {u"bkimage.png", 192, u"bkimage@2x.png"},    {u"a.b.png", 192, u"a.b@2x.png"},
        {u"noext", 144, u"noext@1.5x"},              {u"dir.x/pic", 192, u"dir.x/pic@2x"},
        {u"dir\\pic.bmp", 144, u"dir\\pic@1.5x.bmp"}, {u"", 192, u"@2x"},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageVariants::FileName(c.name, c.dpi), c.expected) << c.dpi;
}

TEST(ImageVariants, SmallestAtLeastTheScaleFirstThenLargerThenSmaller) {
    struct Case { int dpi; int order[3]; } cases[] = {
        {96, {96, 144, 192}},  {97, {144, 192, 96}},  {120, {144, 192, 96}}, {144, {144, 192, 96}},
        {145, {192, 144, 96}}, {168, {192, 144, 96}}, {192, {192, 144, 96}}, {288, {192, 144, 96}},
    };
    for (const Case& c : cases) {
        int order[ImageVariants::kCount];
        ImageVariants::Order(DisplayScale(c.dpi), order);
        for (int i = 0; i < ImageVariants::kCount; ++i) EXPECT_EQ(order[i], c.order[i]) << c.dpi << " dpi, " << i;
    }
}

class ImageScaleTest : public testing::Test {
protected:
    void SetUp() override {
        // "pic" is drawn in one colour per scale, so a pixel tells which file a bitmap came from.
        package_ = skytest::ZipBuilder()
                       .Add("pic.png", Solid(4, 6, kRed))
                       .Add("pic@1.5x.png", Solid(6, 9, kGreen))
                       .Add("pic@2x.png", Solid(8, 12, kBlue))
                       .Add("plain.png", Solid(4, 6, kRed))
                       .Add("two.png", Solid(4, 6, kRed))
                       .Add("two@2x.png", Solid(8, 12, kBlue))
                       .Add("wrong.png", Solid(4, 6, kRed))
                       .Add("wrong@2x.png", Solid(9, 9, kBlue))
                       .Add("orphan@2x.png", Solid(8, 12, kBlue))
                       .Add("broken.png", Solid(4, 6, kRed))
                       .Add("broken@1.5x.png", "not a picture")
                       .Add("step.png", Step(2, 1))
                       .Add("step@2x.png", Step(4, 2))
                       .Add("stepplain.png", Step(2, 1))
                       .Build();
        source_.UseSkinPackage(package_.data(), package_.size());
        liveBefore_ = SkinBitmap::LiveCount();
    }
    void TearDown() override { EXPECT_EQ(SkinBitmap::LiveCount(), liveBefore_); }

    std::unique_ptr<ImageRecord> Load(const char16_t* name, int dpi, uint32_t mask = 0) {
        return std::unique_ptr<ImageRecord>(ImageRecord::LoadSkinImage(source_, name, mask, DisplayScale(dpi)));
    }

    std::string package_;  // read in place by source_
    SkinSource source_;
    int liveBefore_ = 0;
};

TEST_F(ImageScaleTest, EachScaleDrawsFromTheSmallestVariantLargeEnoughAtItsExactSize) {
    struct Case {
        const char16_t* name;
        int dpi;
        int width, height;  // the 1x size (4 x 6) times the scale, rounded half up
        int variantDpi;
        bool resampled;
        uint32_t colour;  // of every pixel: which file it came from
    } cases[] = {
        {u"pic.png", 96, 4, 6, 96, false, 0xFFFF0000u},
        {u"pic.png", 120, 5, 8, 144, true, 0xFF00FF00u},    // 1.25x: the 1.5x image, resampled down
        {u"pic.png", 144, 6, 9, 144, false, 0xFF00FF00u},
        {u"pic.png", 168, 7, 11, 192, true, 0xFF0000FFu},   // 1.75x: the 2x image, resampled down
        {u"pic.png", 192, 8, 12, 192, false, 0xFF0000FFu},
        {u"pic.png", 288, 12, 18, 192, true, 0xFF0000FFu},  // above 2x: the 2x image, resampled up
        {u"plain.png", 192, 8, 12, 96, true, 0xFFFF0000u},  // no variants: the 1x image, resampled up
        {u"plain.png", 120, 5, 8, 96, true, 0xFFFF0000u},
        {u"two.png", 120, 5, 8, 192, true, 0xFF0000FFu},    // no 1.5x: the 2x one, not the 1x
        {u"wrong.png", 192, 8, 12, 192, true, 0xFF0000FFu}, // a variant of the wrong size is fitted
        {u"orphan.png", 192, 8, 12, 192, false, 0xFF0000FFu},  // no 1x file: its size from the rule
        {u"broken.png", 144, 6, 9, 96, true, 0xFFFF0000u},  // an unreadable variant is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + 4) << " at " << c.dpi << " dpi");
        std::unique_ptr<ImageRecord> r = Load(c.name, c.dpi);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->scale, DisplayScale(c.dpi));
        EXPECT_EQ(r->width, c.width);
        EXPECT_EQ(r->height, c.height);
        EXPECT_EQ(r->bitmap->Width(), c.width);
        EXPECT_EQ(r->bitmap->Height(), c.height);
        EXPECT_EQ(r->baseWidth, 4);
        EXPECT_EQ(r->baseHeight, 6);
        EXPECT_EQ(r->variantDpi, c.variantDpi);
        EXPECT_EQ(r->resampled, c.resampled);
        EXPECT_FALSE(r->hasAlpha);
        for (int i = 0; i < c.width * c.height; ++i) ASSERT_EQ(r->bitmap->Pixels()[i], c.colour) << "pixel " << i;
    }
    EXPECT_FALSE(Load(u"missing.png", 192));
}

TEST_F(ImageScaleTest, TwoTimesDrawsTheSharpRedrawNotTheBlurredOneTimesImage) {
    // The same step at 192 DPI: from the 2x file it is one hard edge; enlarged from the 1x file
    // (a skin without variants) it becomes a ramp.
    std::unique_ptr<ImageRecord> sharp = Load(u"step.png", 192);
    std::unique_ptr<ImageRecord> enlarged = Load(u"stepplain.png", 192);
    ASSERT_TRUE(sharp && enlarged);
    ASSERT_EQ(sharp->width, 4);
    ASSERT_EQ(enlarged->width, 4);
    const uint32_t row[] = {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*sharp, x, 1), row[x]) << x;
    uint32_t beforeEdge = Pixel(*enlarged, 1, 1) & 0xFF, afterEdge = Pixel(*enlarged, 2, 1) & 0xFF;
    EXPECT_GT(beforeEdge, 0u);
    EXPECT_LT(afterEdge, 255u);
}

TEST_F(ImageScaleTest, ResamplingKeepsPremultipliedEdgesAndMaskedHoles) {
    // A red disc-like patch on transparent ground, and one on the magenta key: resampled down to
    // 1.25x, every pixel stays a valid premultiplied red (no colour above alpha, no dark fringe
    // from transparent neighbours, no magenta bleeding into the edge).
    std::vector<Rgba> alpha, keyed;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool in = x >= 3 && x < 9 && y >= 3 && y < 9;
            alpha.push_back(in ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0});
            keyed.push_back(in ? Rgba{255, 0, 0, 255} : Rgba{255, 0, 255, 255});
        }
    }
    std::string package = skytest::ZipBuilder()
                              .Add("a.png", Solid(8, 8, kRed))
                              .Add("a@1.5x.png", MakePng(12, 12, alpha))
                              .Add("k.png", Solid(8, 8, kRed))
                              .Add("k@1.5x.png", MakePng(12, 12, keyed))
                              .Build();
    SkinSource source;
    source.UseSkinPackage(package.data(), package.size());
    for (const char16_t* name : {u"a.png", u"k.png"}) {
        std::unique_ptr<ImageRecord> r(ImageRecord::LoadSkinImage(source, name, 0xFFFF00FF, DisplayScale(120)));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->width, 10);
        EXPECT_TRUE(r->hasAlpha);
        int partial = 0;
        for (int i = 0; i < 100; ++i) {
            uint32_t p = r->bitmap->Pixels()[i];
            uint32_t a = p >> 24, red = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            EXPECT_LE(red, a) << i;
            EXPECT_EQ(g, 0u) << i;
            EXPECT_EQ(b, 0u) << i;
            // premultiplied red: the colour is the alpha (within the filter's rounding)
            if (a > 0) {
                EXPECT_NEAR(static_cast<int>(red), static_cast<int>(a), 2) << i;
            }
            if (a > 0 && a < 255) ++partial;
        }
        EXPECT_GT(partial, 0);  // the edge was really filtered
        EXPECT_EQ(r->bitmap->Pixels()[0], 0u);
        EXPECT_EQ(r->bitmap->Pixels()[55] >> 24, 255u);
    }
}

TEST_F(ImageScaleTest, ResamplingFiltersPremultipliedPixels) {
    // Columns of half-transparent grey between columns of opaque black. Filtering the
    // premultiplied pixels keeps the picture's overall colour; treating them as straight alpha
    // (multiplying by alpha again) darkens every pixel that mixes the two.
    std::vector<Rgba> px;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) px.push_back(x % 2 ? Rgba{0, 0, 0, 255} : Rgba{128, 128, 128, 128});
    }
    std::string package =
        skytest::ZipBuilder().Add("g.png", Solid(8, 8, kRed)).Add("g@1.5x.png", MakePng(12, 12, px)).Build();
    SkinSource source;
    source.UseSkinPackage(package.data(), package.size());
    std::unique_ptr<ImageRecord> drawn(ImageRecord::LoadSkinImage(source, u"g.png", 0, DisplayScale(144)));
    std::unique_ptr<ImageRecord> resampled(ImageRecord::LoadSkinImage(source, u"g.png", 0, DisplayScale(120)));
    ASSERT_TRUE(drawn && resampled);
    ASSERT_FALSE(drawn->resampled);
    ASSERT_TRUE(resampled->resampled);
    auto mean = [](const ImageRecord& r, int shift) {
        double sum = 0;
        for (int i = 0; i < r.width * r.height; ++i) sum += (r.bitmap->Pixels()[i] >> shift) & 0xFF;
        return sum / (r.width * r.height);
    };
    EXPECT_NEAR(mean(*resampled, 0), mean(*drawn, 0), 1.0);    // 32: half of 64
    EXPECT_NEAR(mean(*resampled, 24), mean(*drawn, 24), 1.0);  // alpha
}

TEST_F(ImageScaleTest, TheCacheLoadsForItsScaleAndReloadsOnAChangeKeepingMasks) {
    std::string package = skytest::ZipBuilder()
                              .Add("key.png", Solid(2, 2, Rgba{255, 0, 255, 255}))
                              .Add("key@2x.png", Solid(4, 4, Rgba{255, 0, 255, 255}))
                              .Add("pic.png", Solid(4, 6, kRed))
                              .Build();
    SkinSource source;
    source.UseSkinPackage(package.data(), package.size());
    SkinImageCache cache(&source);
    EXPECT_TRUE(cache.Scale().IsIdentity());
    // registered with the key colour, as a layout's Image element does
    ASSERT_NE(cache.CacheImage(u"key.png", nullptr, 0xFFFF00FF), nullptr);
    ASSERT_NE(cache.FindOrLoadImage(u"pic.png", nullptr, 0), nullptr);
    cache.SetScale(DisplayScale(192));
    EXPECT_EQ(cache.Count(), 2);
    ImageRecord* key = cache.FindImage(u"key.png");
    ImageRecord* pic = cache.FindImage(u"pic.png");
    ASSERT_TRUE(key && pic);
    EXPECT_EQ(key->scale, DisplayScale(192));
    EXPECT_EQ(key->width, 4);
    EXPECT_EQ(key->mask, 0xFFFF00FFu);
    EXPECT_EQ(key->bitmap->Pixels()[0], 0u);  // still keyed out
    EXPECT_EQ(pic->width, 8);
    EXPECT_EQ(cache.FindOrLoadImage(u"pic.png", nullptr, 0), pic);  // loaded once per scale
    cache.SetScale(DisplayScale(192));
    EXPECT_EQ(cache.FindImage(u"pic.png"), pic);  // the same scale changes nothing
    cache.SetScale(DisplayScale());
    ASSERT_NE(cache.FindImage(u"pic.png"), nullptr);
    EXPECT_EQ(cache.FindImage(u"pic.png")->width, 4);
    EXPECT_EQ(SkinBitmap::LiveCount(), liveBefore_ + 2);
}

TEST(ImageSpecAtScale, DescriptionNumbersScaleAndModifierNumbersDoNot) {
    // The item is in window pixels already (the layout placed it at the scale).
    IntRect item{10, 20, 400, 300};
    struct Case {
        int dpi;
        IntRect dest, source, corner;
    } cases[] = {
        {96, {13, 24, 63, 44}, {1, 2, 41, 30}, {0, 28, 0, 68}},
        {120, {14, 25, 76, 50}, {1, 3, 51, 38}, {0, 35, 0, 85}},   // 2.5 and 37.5 round up
        {144, {15, 26, 90, 56}, {2, 3, 62, 45}, {0, 42, 0, 102}},
        {192, {16, 28, 116, 68}, {2, 4, 82, 60}, {0, 56, 0, 136}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        auto draws = ImageSpec::Parse(u"file='a.png' dest='3,4,53,24' source='1,2,41,30' corner='0,28,0,68'",
                                      nullptr, item, DisplayScale(c.dpi));
        ASSERT_EQ(draws.size(), 1u);
        const sky::ImageDraw& d = draws[0];
        EXPECT_EQ(d.dest.left, c.dest.left);
        EXPECT_EQ(d.dest.top, c.dest.top);
        EXPECT_EQ(d.dest.right, c.dest.right);
        EXPECT_EQ(d.dest.bottom, c.dest.bottom);
        EXPECT_EQ(d.source.left, c.source.left);
        EXPECT_EQ(d.source.top, c.source.top);
        EXPECT_EQ(d.source.right, c.source.right);
        EXPECT_EQ(d.source.bottom, c.source.bottom);
        EXPECT_EQ(d.corner.top, c.corner.top);
        EXPECT_EQ(d.corner.bottom, c.corner.bottom);

        // A control's modifier counts in window pixels: its dest is taken as it is.
        auto placed = ImageSpec::Parse(u"file='a.png' corner='8,0,8,0'", u"dest='0,0,30,12'", item,
                                       DisplayScale(c.dpi));
        EXPECT_EQ(placed.back().dest.left, 10);
        EXPECT_EQ(placed.back().dest.right, 40);
        EXPECT_EQ(placed.back().dest.bottom, 32);
        EXPECT_EQ(placed.back().corner.left, DisplayScale(c.dpi).Px(8));
    }
    // Numbers beyond any window stay in int at the largest scale.
    auto huge = ImageSpec::Parse(u"file='a.png' source='-2147483648,0,2147483647,1'", nullptr, item,
                                 DisplayScale(DisplayScale::kMaxDpi));
    EXPECT_LT(huge[0].source.left, 0);
    EXPECT_GT(huge[0].source.right, 0);
}
