// Skin images, fonts and parsed layouts are made once for the process: a window gets what another
// window holds, and while the process keeps its skin resources (the plug-in from Init to UnInit) a
// window opened after the first one has gone finds them made; once that ends they are freed.
#include "support/UiTest.h"
#include "support/WinTest.h"

#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/core/LayoutBuilder.h"
#include "ui/core/SharedPools.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace skytest;

namespace {

constexpr const char16_t* kImage = u"btn_close.png";

class SharedSkinResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = sky::SkinSource::Process().GetSkinFolder().c_str();
        folder_ = FreshFolder() + L"\\";
        std::u16string source = sky::TextConv::FromUtf8(std::string(SKY_SOURCE_DIR) + "/skin/btn_close.png");
        std::string image = ReadBytes(std::wstring(source.begin(), source.end()));
        ASSERT_FALSE(image.empty());
        ASSERT_TRUE(WriteBytes(folder_ + L"btn_close.png", image));
        WriteLayout("first");
        sky::SkinSource::Process().SetSkinFolder(sky::U16(folder_.c_str()).c_str());
    }
    void TearDown() override {
        sky::SharedPools::Keep(false);
        sky::SkinSource::Process().SetSkinFolder(previous_.c_str());
    }
    void WriteLayout(const char* name) {
        ASSERT_TRUE(WriteBytes(folder_ + L"shared.xml",
                               std::string("<Window><VerticalLayout><Label name=\"") + name + "\"/></VerticalLayout></Window>"));
    }
    // The name of the label the layout builds, as it is read at this moment.
    std::u16string BuiltLabel() {
        sky::LayoutBuilder builder;
        std::unique_ptr<sky::ControlUI> root(builder.Build(u"shared.xml", nullptr, nullptr, nullptr, nullptr));
        auto* box = sky::As<sky::ContainerUI>(root.get());
        if (!box || box->Count() != 1) return u"(nothing built)";
        return box->ItemAt(0)->GetName().c_str();
    }

    std::u16string previous_;
    std::wstring folder_;
};

// One window showing the image, with a font registered.
struct SkinWindow {
    SkinWindow() {
        opened = window.Open(new TestContainer, 40, 40);
        if (const sky::ImageRecord* record = window.manager.FindOrLoadImage(kImage, nullptr, 0)) {
            bitmap = static_cast<HBITMAP>(record->Handle());
        }
        font = window.manager.RegisterFont(u"Tahoma", 13, true, false, false);
    }
    ~SkinWindow() { window.Close(); }
    TestWindow window;
    bool opened = false;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
};

// Opens a window, notes its image and font, and closes it again.
bool OpenAndClose(HBITMAP& bitmap, HFONT& font) {
    SkinWindow window;
    bitmap = window.bitmap;
    font = window.font;
    return window.opened && GetObjectType(bitmap) == OBJ_BITMAP && GetObjectType(font) == OBJ_FONT;
}

}  // namespace

TEST_F(SharedSkinResourcesTest, WindowsOpenAtOnceShareImagesAndFonts) {
    SkinWindow a, b;
    ASSERT_TRUE(a.opened && b.opened);
    ASSERT_NE(a.bitmap, nullptr);
    ASSERT_NE(a.font, nullptr);
    EXPECT_EQ(b.bitmap, a.bitmap);
    EXPECT_EQ(b.font, a.font);
}

TEST_F(SharedSkinResourcesTest, WithoutKeepingTheLastWindowFreesThem) {
    HBITMAP bitmap;
    HFONT font;
    ASSERT_TRUE(OpenAndClose(bitmap, font));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(GetObjectType(font), 0u);
    // A layout is read afresh by every build.
    EXPECT_EQ(BuiltLabel(), u"first");
    WriteLayout("second");
    EXPECT_EQ(BuiltLabel(), u"second");
}

TEST_F(SharedSkinResourcesTest, KeptTheyServeLaterWindowsUntilKeepingEnds) {
    sky::SharedPools::Keep(true);
    HBITMAP bitmap;
    HFONT font;
    ASSERT_TRUE(OpenAndClose(bitmap, font));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    {
        SkinWindow b;
        ASSERT_TRUE(b.opened);
        EXPECT_EQ(b.bitmap, bitmap);
        EXPECT_EQ(b.font, font);
    }
    // The layout parsed for the first build serves the second, although the file changed between.
    EXPECT_EQ(BuiltLabel(), u"first");
    WriteLayout("second");
    EXPECT_EQ(BuiltLabel(), u"first");

    sky::SharedPools::Keep(false);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_EQ(sky::SharedPools::Entries(), 0);
    EXPECT_EQ(BuiltLabel(), u"second");
}
