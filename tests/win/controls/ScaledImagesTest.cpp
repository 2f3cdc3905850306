// The skin's images in real windows at a display scale set on the window manager: at 200 % the
// close button and the logo come from their 2x drawings and keep edges as sharp as at 100 %, where
// the 1x image enlarged (a skin without variants) blurs them; at 125 % the 1.5x drawing is
// resampled down to the exact size; and the nine-grid corners of a description land where the
// scaled layout puts them.
#include "support/UiTest.h"
#include "support/WinTest.h"

#include "ui/core/DisplayScale.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace skytest;
using sky::DisplayScale;

namespace {

constexpr uint32_t kTitle = 0x1C7FC4;  // the title strip's colour, behind the close button

// The source tree's skin folder (1x images and their variants).
std::u16string SourceSkinFolder() { return sky::TextConv::FromUtf8(std::string(SKY_SOURCE_DIR) + "/skin/"); }

std::wstring SourceSkinFile(const char* name) {
    std::u16string path = SourceSkinFolder() + sky::TextConv::FromUtf8(name);
    return std::wstring(path.begin(), path.end());
}

int Diff(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > worst) worst = d;
    }
    return worst;
}

int Luma(uint32_t c) { return (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10; }

// One window at a scale showing one image description in a w x h control on a solid background.
class ScaledImageWindow {
public:
    ScaledImageWindow(int dpi, const char16_t* image, int w, int h) {
        window_.manager.SetScale(DisplayScale(dpi));
        auto* root = new TestContainer;
        control_ = new sky::ControlUI;
        control_->SetAttribute(u"bkcolor", u"#FF1C7FC4");
        control_->SetAttribute(u"bkimage", image);
        root->Add(control_, 0, 0, w, h);
        opened_ = window_.Open(root, w, h);
        UiPump();
    }
    ~ScaledImageWindow() { window_.Close(); }
    bool Opened() const { return opened_; }
    Picture Capture() { return skytest::Capture(window_.GetHWND()); }
    const sky::ImageRecord* Record(const char16_t* name) const { return window_.manager.FindImage(name); }

private:
    TestWindow window_;
    sky::ControlUI* control_ = nullptr;  // owned by the root, which the manager owns
    bool opened_ = false;
};

class ScaledImagesTest : public testing::Test {
protected:
    void SetUp() override {
        UseSkin(SourceSkinFolder());
        // A skin of one's own: the same 1x images, no variants.
        plain_ = FreshFolder() + L"\\";
        for (const char* name : {"btn_close.png", "logoimage.png"}) {
            std::string bytes = ReadBytes(SourceSkinFile(name));
            ASSERT_FALSE(bytes.empty()) << "the skin folder of the source tree is not readable";
            std::wstring path = plain_;
            for (const char* c = name; *c; ++c) path += static_cast<wchar_t>(*c);
            ASSERT_TRUE(WriteBytes(path, bytes));
        }
    }
    void UseSkin(const std::u16string& folder) { sky::SkinSource::Process().SetSkinFolder(folder.c_str()); }
    void UsePlainSkin() { UseSkin(sky::U16(plain_.c_str())); }

    std::wstring plain_;
};

// Pixels of the close button that are neither the background nor the white cross: its soft edge.
int SoftPixels(const Picture& p, int w, int h) {
    int soft = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = p.At(x, y);
            if (Diff(c, kTitle) > 12 && Diff(c, 0xFFFFFF) > 12) ++soft;
        }
    }
    return soft;
}

// Along row y from x0 to x1 the picture rises from dark to light; the share of that rise taken
// in the single largest step between neighbours (1: a one-pixel edge; about 0.5 or less: a blur
// over two pixels or more).
double EdgeStepShare(const Picture& p, int y, int x0, int x1) {
    int lo = Luma(p.At(x0, y)), hi = Luma(p.At(x1, y)), largest = 0;
    for (int x = x0; x < x1; ++x) largest = std::max(largest, Luma(p.At(x + 1, y)) - Luma(p.At(x, y)));
    return hi > lo ? static_cast<double>(largest) / (hi - lo) : 0.0;
}

}  // namespace

TEST_F(ScaledImagesTest, AtTwoHundredPercentTheCloseButtonIsTheSharpRedraw) {
    const char16_t* kClose = u"file='btn_close.png' mask='#FFFF00FF'";
    int soft1x = 0, soft2x = 0, softEnlarged = 0;
    {
        ScaledImageWindow window(96, kClose, 14, 14);
        ASSERT_TRUE(window.Opened());
        soft1x = SoftPixels(window.Capture(), 14, 14);
    }
    {
        ScaledImageWindow window(192, kClose, 28, 28);
        ASSERT_TRUE(window.Opened());
        Picture p = window.Capture();
        SavePicture(p, "scaled-images-close-192");
        const sky::ImageRecord* record = window.Record(u"btn_close.png");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->variantDpi, 192);
        EXPECT_FALSE(record->resampled);
        EXPECT_EQ(record->width, 28);
        // the cross's middle is white, the corners keyed out to the background
        EXPECT_EQ(p.At(14, 14), 0xFFFFFFu);
        EXPECT_EQ(p.At(0, 0), kTitle);
        soft2x = SoftPixels(p, 28, 28);
    }
    {
        UsePlainSkin();
        ScaledImageWindow window(192, kClose, 28, 28);
        ASSERT_TRUE(window.Opened());
        Picture p = window.Capture();
        SavePicture(p, "scaled-images-close-192-enlarged");
        ASSERT_NE(window.Record(u"btn_close.png"), nullptr);
        EXPECT_TRUE(window.Record(u"btn_close.png")->resampled);
        softEnlarged = SoftPixels(p, 28, 28);
    }
    // The redraw's soft edge is one pixel wide along an outline twice as long; the enlarged 1x
    // image's is two pixels wide or more: it has far more soft pixels. (The 1x count is small:
    // its thin strokes are nearly all edge, and its faintest pixels are keyed out.)
    ASSERT_GT(soft1x, 0);
    EXPECT_LT(soft2x * 3, softEnlarged * 2) << soft1x << " " << soft2x << " " << softEnlarged;
    EXPECT_LT(soft2x, soft1x * 4) << soft1x << " " << soft2x << " " << softEnlarged;
}

TEST_F(ScaledImagesTest, AtTwoHundredPercentTheLogoKeepsItsOnePixelEdges) {
    // Row 40 of the 1x logo crosses the left end of the white mark at x 236, a step from the blue
    // band to white within one pixel. At 2x it is row 81, x 472.
    double share1x = 0, share2x = 0, shareEnlarged = 0;
    {
        ScaledImageWindow window(96, u"logoimage.png", 323, 61);
        ASSERT_TRUE(window.Opened());
        share1x = EdgeStepShare(window.Capture(), 40, 232, 240);
    }
    {
        ScaledImageWindow window(192, u"logoimage.png", 646, 122);
        ASSERT_TRUE(window.Opened());
        Picture p = window.Capture();
        SavePicture(p, "scaled-images-logo-192");
        const sky::ImageRecord* record = window.Record(u"logoimage.png");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->variantDpi, 192);
        EXPECT_EQ(record->width, 646);
        EXPECT_EQ(record->height, 122);
        share2x = EdgeStepShare(p, 81, 464, 480);
    }
    {
        UsePlainSkin();
        ScaledImageWindow window(192, u"logoimage.png", 646, 122);
        ASSERT_TRUE(window.Opened());
        shareEnlarged = EdgeStepShare(window.Capture(), 81, 464, 480);
    }
    EXPECT_GT(share1x, 0.8);
    EXPECT_GT(share2x, 0.8) << share1x << " " << share2x << " " << shareEnlarged;
    EXPECT_LT(shareEnlarged, 0.65) << share1x << " " << share2x << " " << shareEnlarged;
}

TEST_F(ScaledImagesTest, AtOneHundredTwentyFivePercentTheOneAndAHalfImageIsResampledDown) {
    // 323 x 61 at 1.25: 404 x 76 (76.25 rounds down), made from the 1.5x image and drawn 1:1.
    ScaledImageWindow window(120, u"logoimage.png", 404, 76);
    ASSERT_TRUE(window.Opened());
    Picture p = window.Capture();
    SavePicture(p, "scaled-images-logo-120");
    const sky::ImageRecord* record = window.Record(u"logoimage.png");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->scale, DisplayScale(120));
    EXPECT_EQ(record->variantDpi, 144);
    EXPECT_TRUE(record->resampled);
    EXPECT_EQ(record->width, 404);
    EXPECT_EQ(record->height, 76);
    EXPECT_EQ(record->baseWidth, 323);
    // Every opaque pixel on screen is the record's pixel: nothing is stretched again. (Only the
    // rounded corners are translucent, blended over the background.)
    int differing = 0, compared = 0;
    for (int y = 0; y < 76; ++y) {
        for (int x = 0; x < 404; ++x) {
            uint32_t pixel = record->bitmap->Pixels()[y * 404 + x];
            if (pixel >> 24 != 255) continue;
            ++compared;
            if (Diff(p.At(x, y), pixel & 0xFFFFFF) > 1) ++differing;
        }
    }
    EXPECT_GT(compared, 404 * 76 - 40);
    EXPECT_EQ(differing, 0);
}

TEST_F(ScaledImagesTest, NineGridCornersScaleWithTheLayout) {
    // The window's background image with its fixed 28-row title strip and 68-row footer, in a
    // window of the login dialog's height: the strip's last row and the body's first meet at the
    // scaled corner, and the footer keeps its scaled height at the bottom.
    struct Case { int dpi; int width, height, stripRows, footerRows; } cases[] = {
        {96, 331, 294, 28, 68}, {120, 414, 368, 35, 85}, {144, 497, 441, 42, 102}, {192, 662, 588, 56, 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        ScaledImageWindow window(c.dpi, u"file='bkimage.png' corner='0,28,0,68'", c.width, c.height);
        ASSERT_TRUE(window.Opened());
        Picture p = window.Capture();
        int x = c.width / 2;
        // the strip is dark blue down to its last row, the body light from the next
        EXPECT_LT(Luma(p.At(x, c.stripRows - 1)), 128) << std::hex << p.At(x, c.stripRows - 1);
        EXPECT_GT(Luma(p.At(x, c.stripRows)), 230) << std::hex << p.At(x, c.stripRows);
        // the body is one colour down to the footer, which then darkens to the bottom
        uint32_t body = p.At(x, c.stripRows + 2);
        EXPECT_EQ(p.At(x, c.height - c.footerRows - 1), body);
        EXPECT_NE(p.At(x, c.height - 3), body);
    }
}
