// The render engine's pixels: fills, gradients, nine-grid and tiled images, image descriptions,
// and text with inline markup.
#include "support/PngBuilder.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/core/DibSection.h"

#include <memory>
#include "ui/core/SkinRenderer.h"
#include "ui/core/SkinSource.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::SkinRenderer;

namespace {
// An opaque top-down bitmap whose pixel (x, y) is colour(x, y) (0x00RRGGBB).
std::unique_ptr<sky::DibSection> MakeBitmap(int w, int h, uint32_t (*colour)(int, int)) {
    auto bitmap = std::make_unique<sky::DibSection>(nullptr, w, h);
    // Indexing with y * w + x treats the bits as rows of exactly w pixels with row 0 at the top.
    // Alpha 0xFF makes every pixel opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap->Bits()[y * w + x] = 0xFF000000u | colour(x, y);
    return bitmap;
}

// Blue, green and red are compared one byte at a time; the top byte is ignored. For example,
// 0x7F0000 against 0x800000 differs by 1 in red, which is within the default 2.
bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -tolerance || d > tolerance) return false;
    }
    return true;
}

// A skin folder of test images for the process-wide skin source.
class SkinFolderTest : public testing::Test {
protected:
    // Points the process-wide skin source at a fresh folder, so the image names in these tests are
    // read from it.
    void SetUp() override {
        folder = FreshFolder() + L"\\";
        sky::SkinSource::Process().SetSkinFolder(sky::U16(folder.c_str()).c_str());
    }
    // Fills w x h with the colour, then paints the first magentaColumns columns of every row
    // opaque magenta for the mask tests.
    void Image(const wchar_t* name, int w, int h, Rgba colour, int magentaColumns = 0) {
        std::vector<Rgba> pixels(static_cast<size_t>(w) * h, colour);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < magentaColumns; ++x) pixels[y * w + x] = Rgba{255, 0, 255, 255};
        WriteBytes(folder + name, MakePng(w, h, pixels));
    }
    std::wstring folder;
    sky::WindowManager manager;
};

// These are 0x00RRGGBB, matching what Picture::At returns.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;
}  // namespace

TEST(SkinRenderer, FillColorByAlpha) {
    // Each case runs on both the platform primitives and the software path, which must give the
    // same pixels.
    for (bool platform : {true, false}) {
        SCOPED_TRACE(platform ? "AlphaBlend" : "software blend");
        SkinRenderer::UsePlatformPrimitives(platform);
        RECT r = {0, 0, 4, 4};
        // An alpha of 0 in the top byte draws nothing.
        Picture none = Draw(4, 4, kWhite, [&](HDC dc) { SkinRenderer::FillColor(dc, r, 0x00FF0000); });
        EXPECT_EQ(none.At(1, 1), kWhite);
        Picture opaque = Draw(4, 4, kWhite, [&](HDC dc) { SkinRenderer::FillColor(dc, r, 0xFF123456); });
        EXPECT_EQ(opaque.At(3, 3), 0x123456u);
        // Alpha 0x80 over black gives about 0x80 red. Over white, red stays at 0xFF while green
        // and blue fall to about 0x7F.
        Picture half = Draw(4, 4, kBlack, [&](HDC dc) { SkinRenderer::FillColor(dc, r, 0x80FF0000); });
        EXPECT_TRUE(Near(half.At(2, 2), 0x800000)) << std::hex << half.At(2, 2);
        Picture overWhite = Draw(4, 4, kWhite, [&](HDC dc) { SkinRenderer::FillColor(dc, r, 0x80FF0000); });
        EXPECT_TRUE(Near(overWhite.At(2, 2), 0xFF7F7F)) << std::hex << overWhite.At(2, 2);
    }
    // This leaves the platform path selected for the tests that follow.
    SkinRenderer::UsePlatformPrimitives(true);
}

TEST(SkinRenderer, GradientsRunFromTheFirstColourToTheSecond) {
    for (bool platform : {true, false}) {
        SCOPED_TRACE(platform ? "GradientFill" : "bands");
        SkinRenderer::UsePlatformPrimitives(platform);
        RECT r = {0, 0, 8, 64};
        // The fill is vertical, red at row 0 and blue at row 63. A tolerance of 8 allows for the
        // gradient's steps.
        Picture p = Draw(8, 64, kWhite, [&](HDC dc) { SkinRenderer::FillGradient(dc, r, 0xFFFF0000, 0xFF0000FF, true, 64); });
        EXPECT_TRUE(Near(p.At(4, 0), kRed, 8)) << std::hex << p.At(4, 0);
        EXPECT_TRUE(Near(p.At(4, 63), kBlue, 8)) << std::hex << p.At(4, 63);
        EXPECT_GT(p.At(4, 20) >> 16, p.At(4, 40) >> 16);  // red falls as it goes down
        Picture h = Draw(64, 4, kWhite, [&](HDC dc) {
            SkinRenderer::FillGradient(dc, RECT{0, 0, 64, 4}, 0xFF00FF00, 0xFF000000, false, 64);
        });
        EXPECT_TRUE(Near(h.At(0, 1), kGreen, 8));
        EXPECT_TRUE(Near(h.At(63, 1), kBlack, 8));
        // With both colours at alpha 0, the white background is left untouched.
        Picture none = Draw(8, 8, kWhite, [&](HDC dc) { SkinRenderer::FillGradient(dc, RECT{0, 0, 8, 8}, 0, 0, true, 8); });
        EXPECT_EQ(none.At(4, 4), kWhite);
    }
    SkinRenderer::UsePlatformPrimitives(true);
}

TEST(SkinRenderer, TiledCentreEndsWithACutTile) {
    // A 7-pixel tile whose columns are 0x10 .. 0x70 blue; the centre is 30 wide.
    auto tile = MakeBitmap(7, 1, [](int x, int) { return static_cast<uint32_t>(0x10 * (x + 1)); });
    RECT dest = {0, 0, 30, 1}, source = {0, 0, 7, 1}, corner = {0, 0, 0, 0};
    Picture p = Draw(32, 1, kWhite, [&](HDC dc) {
        SkinRenderer::BlitImage(dc, tile->Handle(), dest, dest, source, corner, false, 255, false, true, false);
    });
    // Pixel x takes tile column x % 7. The 30-pixel centre holds four whole tiles (28 pixels) and
    // a cut tile of 2, so x 29 is column 1, which is 0x20.
    for (int x = 0; x < 30; ++x) EXPECT_EQ(p.At(x, 0), static_cast<uint32_t>(0x10 * (x % 7 + 1))) << x;
    EXPECT_EQ(p.At(30, 0), kWhite);  // nothing drawn past the centre
}

TEST(SkinRenderer, NineGridKeepsTheBottomCornerRowsUnscaled) {
    // Each source row has its own colour: row r is r in green.
    auto image = MakeBitmap(4, 100, [](int, int y) { return static_cast<uint32_t>(y << 8); });
    // A corner bottom of 68 keeps source rows 32..99 unscaled. In the 200-high dest they land at
    // 132..199, and source rows 0..31 stretch over 0..131.
    RECT dest = {0, 0, 4, 200}, source = {0, 0, 4, 100}, corner = {0, 0, 0, 68};
    Picture p = Draw(4, 200, kWhite, [&](HDC dc) {
        SkinRenderer::BlitImage(dc, image->Handle(), dest, dest, source, corner, false, 255, false, false, false);
    });
    // Dest row 132 + row shows source row 32 + row. For example, row 0 is green 0x20, giving
    // 0x002000.
    for (int row = 0; row < 68; ++row) EXPECT_EQ(p.At(2, 132 + row), static_cast<uint32_t>((32 + row) << 8)) << row;
    // The 32 top rows stretch over 132.
    EXPECT_EQ(p.At(2, 0), 0u);
    // The stretched part never shows a row past 31, the last one above the corner.
    EXPECT_LE(p.At(2, 131) >> 8, 31u);
    EXPECT_GE(p.At(2, 100) >> 8, 20u);
}

TEST_F(SkinFolderTest, MaskedPixelsAreTransparent) {
    // A blue 4 x 4 image whose left two columns are magenta.
    Image(L"close.png", 4, 4, Rgba{0, 0, 255, 255}, 2);
    RECT item = {0, 0, 4, 4};
    Picture p = Draw(4, 4, kRed, [&](HDC dc) {
        // The mask names the magenta to clear, so those pixels let the red background through.
        EXPECT_TRUE(SkinRenderer::PaintImageSpec(dc, &manager, item, item, u"file='close.png' mask='#FFFF00FF'"));
    });
    EXPECT_EQ(p.At(0, 1), kRed);
    EXPECT_EQ(p.At(1, 3), kRed);
    EXPECT_EQ(p.At(2, 1), kBlue);
    // Without the mask the magenta stays.
    sky::WindowManager other;
    // A second manager asks for the same file with no mask, and the magenta is drawn as it is.
    Picture q = Draw(4, 4, kRed, [&](HDC dc) { SkinRenderer::PaintImageSpec(dc, &other, item, item, u"close.png"); });
    EXPECT_EQ(q.At(0, 1), 0xFF00FFu);
}

TEST_F(SkinFolderTest, TwoImagesInOneDescriptionAreDrawnInOrderAndDestIsClipped) {
    Image(L"a.png", 4, 4, Rgba{0, 255, 0, 255});
    Image(L"b.png", 4, 4, Rgba{0, 0, 255, 255});
    RECT item = {0, 0, 4, 4};
    Picture p = Draw(6, 6, kWhite, [&](HDC dc) {
        // Image b's dest runs past both the 4 x 4 item and the 6 x 6 surface; drawing is cut at
        // the item.
        SkinRenderer::PaintImageSpec(dc, &manager, item, item, u"file='a.png' dest='0,0,4,4' file='b.png' dest='2,0,9,9'");
    });
    EXPECT_EQ(p.At(0, 0), kGreen);
    EXPECT_EQ(p.At(1, 3), kGreen);
    EXPECT_EQ(p.At(2, 0), kBlue);  // the second image over the first
    EXPECT_EQ(p.At(3, 3), kBlue);
    EXPECT_EQ(p.At(4, 1), kWhite);  // dest beyond the item is cut at the item
    EXPECT_EQ(p.At(1, 4), kWhite);
    // An image that cannot be had draws nothing but is no failure.
    Picture q = Draw(4, 4, kWhite, [&](HDC dc) {
        // A missing file still returns true. Only the null DC below returns false.
        EXPECT_TRUE(SkinRenderer::PaintImageSpec(dc, &manager, item, item, u"missing.png"));
    });
    EXPECT_EQ(q.At(1, 1), kWhite);
    EXPECT_FALSE(SkinRenderer::PaintImageSpec(nullptr, &manager, item, item, u"a.png"));
}

TEST_F(SkinFolderTest, MarkupImageBlankAndTextShareOneLine) {
    Image(L"btn_ok_nor.png", 16, 16, Rgba{0, 200, 0, 255});
    manager.ReplaceDefaultFont(u"微软雅黑", 14, false, false, false);
    RECT calc = {0, 0, 200, 100};
    int links = 0;
    HDC screen = GetDC(nullptr);
    // DT_CALCRECT measures into calc instead of drawing. No link arrays are passed, and links
    // starts at 0.
    SkinRenderer::PaintMarkupText(screen, &manager, calc, u"{i btn_ok_nor.png 1 0} 新建", kBlack, nullptr, nullptr,
                                  links, DT_CALCRECT);
    ReleaseDC(nullptr, screen);
    // The line is as tall as the taller of the 16-pixel image and the font.
    int lineHeight = std::max<int>(16, manager.DefaultFontRecord()->metrics.tmHeight);
    EXPECT_EQ(calc.bottom, lineHeight);  // one line
    EXPECT_GT(calc.right, 16 + 10);
    Picture p = Draw(200, 40, kWhite, [&](HDC dc) {
        RECT r = {0, 0, 200, 40};
        int n = 0;
        SkinRenderer::PaintMarkupText(dc, &manager, r, u"{i btn_ok_nor.png 1 0} 新建", 0xFF000000, nullptr, nullptr, n, 0);
    });
    // x 8 is the middle of the 16-wide image, whose green of 200 reads as 0x00C800.
    EXPECT_EQ(p.At(8, lineHeight / 2), 0x00C800u);
    int dark = 0;
    for (int y = 0; y < lineHeight; ++y)
        for (int x = 18; x < calc.right; ++x) dark += (p.At(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 10);  // the two characters are there, right of the image
    SavePicture(p, "markup_image_text");
}

TEST_F(SkinFolderTest, ColourTagAroundOneLetter) {
    manager.ReplaceDefaultFont(u"Liberation Sans", 30, true, false, false);
    Picture p = Draw(80, 40, kWhite, [&](HDC dc) {
        RECT r = {0, 0, 80, 40};
        int n = 0;
        SkinRenderer::PaintMarkupText(dc, &manager, r, u"{c #FF0000}H{/c}H", 0xFF000000, nullptr, nullptr, n, 0);
    });
    int split = 0;
    // The first all-white column past x 5 is taken as the gap between the two letters.
    for (int x = 0; x < 80 && !split; ++x) {
        bool gap = true;
        for (int y = 0; y < 40; ++y) gap = gap && p.At(x, y) == kWhite;
        if (gap && x > 5) split = x;
    }
    ASSERT_GT(split, 0);
    int red = 0, black = 0, redRight = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            uint32_t c = p.At(x, y);
            // Left of the gap should be red and right of it black; any red right of the gap is
            // counted to prove the tag closed.
            if (x < split) red += c == kRed;
            else if (c == kBlack) ++black;
            else redRight += c == kRed;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(black, 20);
    EXPECT_EQ(redRight, 0);
}

TEST_F(SkinFolderTest, LinkBrokenOverTwoLinesGetsTwoRectangles) {
    RECT links[8];
    sky::UIString targets[8];
    // count goes in as the capacity of links and targets, and comes back as the number filled.
    int count = 8;
    // At 90 pixels wide with DT_WORDBREAK, the link text wraps onto a second line, giving one
    // rectangle per line.
    RECT r = {0, 0, 90, 200};
    Picture p = Draw(90, 200, kWhite, [&](HDC dc) {
        SkinRenderer::PaintMarkupText(dc, &manager, r, u"see {a help}the long help page{/a} now", 0xFF000000, links,
                                      targets, count, DT_WORDBREAK);
    });
    ASSERT_EQ(count, 2);
    EXPECT_EQ(targets[0], u"help");
    EXPECT_EQ(targets[1], u"help");
    EXPECT_LT(links[0].top, links[1].top);
    // The second piece starts at the left edge of the new line.
    EXPECT_EQ(links[1].left, 0);
    EXPECT_GT(links[0].left, 0);  // after "see "
    // Link text is drawn in the link colour (blue by default).
    int blue = 0;
    for (int y = links[1].top; y < links[1].bottom; ++y)
        for (int x = links[1].left; x < links[1].right; ++x) blue += (p.At(x, y) & 0xFFFF00) == 0 && (p.At(x, y) & 0xFF) > 0x80;
    EXPECT_GT(blue, 5);
}
