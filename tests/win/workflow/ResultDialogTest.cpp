// The result dialog's three forms, its failure text and its links, inside the test program with
// the page opener replaced.
#include "dialogs/ResultDialog.h"
#include "service/WebPageOpener.h"
#include "support/DialogSetup.h"
#include "support/ServicePages.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {
// Every address handed to the replaced page opener lands here, so a link can be checked without a
// browser starting; SetUp empties it, and the link test empties it again before each click.
std::vector<std::u16string> g_opened;
void Remember(const std::u16string& address) { g_opened.push_back(address); }

class ResultDialogTest : public testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        // Replace hands back the opener it displaces, kept in before so that TearDown can put it
        // back.
        before = WebPageOpener::Replace(&Remember);
        ASSERT_TRUE(UseShippedSkin());
    }
    void TearDown() override {
        // Tests destroy their own windows inside loops, so window may already be gone; IsWindow
        // keeps TearDown from destroying it twice.
        if (IsWindow(window)) DestroyWindow(window);
        WebPageOpener::Replace(before);
        ProgramModule::Set(nullptr);
    }
    void Open(int32_t kind, const std::u16string& message) {
        dialog = new ResultDialog();  // deletes itself with its window
        // The lambda captures kind and message by reference and is passed to
        // OpenAsTheSequencerDoes, which is called while both are alive.
        window = OpenAsTheSequencerDoes(dialog, [&] { dialog->SetKind(kind, message); });
        ASSERT_NE(window, nullptr);
    }
    ControlUI* Named(const char16_t* name) { return dialog->Manager().ControlByName(name); }

    WebPageOpener::OpenFunction before = nullptr;
    ResultDialog* dialog = nullptr;
    HWND window = nullptr;
};
}  // namespace

TEST_F(ResultDialogTest, EachKindShowsItsOwnControls) {
    const char16_t* names[] = {u"uploadfinished",   u"uploadunfinished", u"imageupload",       u"finished_image",
                               u"finished_text",    u"unfinished_image", u"unfinished_text",   u"imageupload_image",
                               u"imageupload_text", u"uploadok_btn",     u"uploadfinished_text", u"uploadok_btn1",
                               u"unfinished_btn",   u"imageupload_btn"};
    // One row per kind: which of the controls above are visible.
    const char* shown[] = {"10011000011100", "01000110000010", "00100001100001"};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Open(kind, u"");
        // Row kind, column i says whether names[i] shows; for kind 0, "10011000011100" shows
        // indexes 0, 3, 4, 9, 10 and 11: uploadfinished, finished_image, finished_text,
        // uploadok_btn, uploadfinished_text and uploadok_btn1. The bound 14 must match both
        // arrays.
        for (size_t i = 0; i < 14; ++i) EXPECT_EQ(Named(names[i])->IsVisible(), shown[kind][i] == '1') << i;
        EXPECT_TRUE(Named(u"closebtn")->IsVisible());
        DestroyWindow(window);
    }
}

TEST_F(ResultDialogTest, AFailureShowsItsReasonOrTheLayoutsText) {
    struct Case {
        const char16_t* message;
        const char16_t* shown;
    } cases[] = {{u"图片上传到Skyrell失败！网络错误", u"图片上传到Skyrell失败！网络错误"}, {u"", u"图片上传失败!"}};
    for (const Case& c : cases) {
        Open(kUploadFailedResult, c.message);
        EXPECT_EQ(Named(u"unfinished_text")->GetText(), c.shown);
        DestroyWindow(window);
    }
}

TEST_F(ResultDialogTest, LinksOpenTheHomeAndHelpPagesWithAHandCursorOverTheHelpLink) {
    Open(kUploadSucceededResult, u"");
    struct Link {
        const char16_t* name;
        std::u16string address;
    } links[] = {{u"uploadok_btn1", WebPage(u"")}, {u"uploadfinished_text", HelpPage(kUploadHelpPage)}};
    for (const Link& link : links) {
        RECT r = Named(link.name)->GetBounds();
        // The same centre point serves the cursor check and the click.
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        bool help = link.address.rfind(u"http://", 0) == 0;
        EXPECT_EQ(CursorOver(window, x, y), LoadCursorW(nullptr, help ? IDC_HAND : IDC_ARROW));
        g_opened.clear();
        Click(window, x, y);
        // The click is posted input, so the pump lets it be handled before g_opened is read.
        UiPump(20);
        ASSERT_EQ(g_opened.size(), 1u);
        EXPECT_EQ(g_opened[0], link.address);
    }
}
