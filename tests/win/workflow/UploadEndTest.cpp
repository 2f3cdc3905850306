// The controller reports the end of an upload in the timer tick that sees the transfer complete,
// not at the tick after it (a whole poll interval later): the progress that reaches the end and
// the end itself arrive while the same message of the thread is handled.
#include "plugin/CloudController.h"
#include "service/ClientLibrary.h"
#include "settings/Settings.h"
#include "support/WinTest.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skytest;
using namespace sky;

namespace {
// Messages taken from this thread's queue so far: which message a completion came in.
int g_messages = 0;
LRESULT CALLBACK CountMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) ++g_messages;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Report {
    int message;
    int32_t progress;
    bool finished;
};
std::vector<Report> g_reports;
void OnUpload(UploadProgress* p) { g_reports.push_back({g_messages, p->progress, p->finished}); }
bool g_signedIn = false;
void OnLogin(LoginRecord* r) { g_signedIn = r->success; }
}  // namespace

TEST(UploadEnd, TheTickThatSeesTheTransferCompleteReportsTheEnd) {
    ClientLibrary lib;
    lib.LoadFrom(U16((BinFolder() + L"\\").c_str()));
    Settings settings;
    DevCloud cloud;
    std::wstring data = FreshFolder();
    CloudController controller(lib, settings);
    ASSERT_TRUE(controller.CreateWindowOnce());
    ASSERT_EQ(controller.Startup(1, U16(data.c_str())), 0);
    LoginRecord login;
    login.account = u"demo";
    login.password = u"demo123";
    g_signedIn = false;
    ASSERT_TRUE(controller.StartLogin(login, &OnLogin));
    ASSERT_TRUE(PumpUntil([] { return g_signedIn; }));
    ASSERT_TRUE(CreateDirectoryW((data + L"\\devcloud\\『Pixvane相册』").c_str(), nullptr));
    std::wstring picture = data + L"\\p.jpg";
    WriteBytes(picture, std::string(300 * 1024, 'x'));
    cloud.Set(L"upload_rate", L"1000000");  // about 0.3 s: the end comes in a later tick than the start

    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &CountMessage, nullptr, GetCurrentThreadId());
    g_reports.clear();
    ASSERT_EQ(controller.StartUpload(U16(picture.c_str()), u"", &OnUpload), 0);
    bool ended = PumpUntil([] { return !g_reports.empty() && g_reports.back().finished; });
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(ended);
    ASSERT_GE(g_reports.size(), 2u);
    const Report& end = g_reports.back();
    const Report& before = g_reports[g_reports.size() - 2];
    EXPECT_EQ(before.progress, 1000);
    EXPECT_FALSE(before.finished);
    EXPECT_EQ(end.message, before.message) << "the end came " << end.message - before.message << " messages later";
    EXPECT_GT(before.message, 0);  // the transfer ended in a tick, not within StartUpload
    controller.Shutdown();
}
