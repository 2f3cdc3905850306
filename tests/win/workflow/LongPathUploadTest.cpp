// Pictures and data folders deeper than MAX_PATH, with names outside the Basic Multilingual Plane,
// through the real plug-in and the development cloud, in DLLs that meet the limit as they would on
// Windows: a long path without the extended form is refused.
#include "support/DialogPlaces.h"
#include "support/MaxPathLimit.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"

#include <gtest/gtest.h>

using namespace skytest;

namespace {
class LongPaths : public testing::Test, public WorkflowHost {
protected:
    void SetUp() override { OpenHost(); }
    void TearDown() override { CloseHost(); }
};
}  // namespace

// Automatic login, "上传" into the root album, "确定": the picture arrives byte-identical under its
// own name, the settings in the data folder are read and saved, and no file function of the
// plug-in or the cloud is handed a long path it would refuse.
TEST_F(LongPaths, APictureAndADataFolderPastMaxPathUploadWithTheirNames) {
    const std::wstring name = L"照片😀🎉.png";
    std::string bytes(150000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 5);
    MaxPathLimit limit({plugin.module(), cloud.Module()});
    ASSERT_TRUE(limit.Active());
    struct Case {
        const char* name;
        bool deepData;
    } cases[] = {{"picture 300 characters deep", false}, {"data folder 260 characters deep", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deepData) data = DeepFolder(FreshFolder(), 260);
        picture = DeepFolder(data, 300) + L"\\" + name;
        ASSERT_TRUE(WriteBytes(picture, bytes));
        // The last album is gone from the cloud: the upload into the root album saves the settings anew.
        ASSERT_TRUE(WriteBytes(data + L"\\config.txt", "demo\r\n" + DemoDigest() + "\r\n旧相册\r\n1\r\n1"));
        HWND uploading = nullptr;
        bool success = false;
        UserScript script;
        script
            .Then("uploading dialog",
                  [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                  [&] { uploading = SmallDialog(); })
            .Then("result dialog", [&] { return SmallDialog() != nullptr && SmallDialog() != uploading; },
                  [&] {
                      success = ShowsSuccess(SmallDialog());
                      ClickAt(SmallDialog(), kResultOk);
                  });
        RunWorkflow(script);
        EXPECT_TRUE(success);
        // The picture's path goes to the cloud as the host gave it; its name arrives intact.
        EXPECT_EQ(cloud.Calls(L"Upload(" + picture + L", ").size(), 1u);
        const std::wstring album = data + L"\\devcloud\\『Pixvane相册』";
        EXPECT_EQ(ListFolder(album), std::vector<std::wstring>{name});
        std::string arrived = ReadBytes(album + L"\\" + name);
        EXPECT_TRUE(arrived == bytes) << arrived.size() << " bytes arrived, not the " << bytes.size() << " sent";
        EXPECT_EQ(ReadBytes(data + L"\\config.txt"), "demo\r\n" + DemoDigest() + "\r\n\r\n1\r\n1");
        EXPECT_EQ(MaxPathLimit::Refused(), 0);
    }
}
