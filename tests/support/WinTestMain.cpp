// The Windows test program's entry: either GoogleTest, or a child role that a test started with
// StartSelf ("--child-save-settings FOLDER": save the settings over and over until killed).
#include "settings/Settings.h"
#include "support/WinTest.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <windows.h>
#include <shellapi.h>

namespace {
int SaveSettingsForever(const wchar_t* folder) {
    sky::Settings settings;
    if (!settings.PrepareSettingsFile(sky::U16(folder))) return 2;
    // Two alternating versions, long enough that a write takes a while.
    for (unsigned round = 0;; ++round) {
        settings.account = std::u16string(200000, (round & 1) ? u'甲' : u'乙');
        settings.passwordDigest = u"0123456789abcdef0123456789abcdef";
        settings.autoLogin = (round & 1) != 0;
        settings.rememberPassword = true;
        settings.SaveSettings();
    }
}
// The folders a test made are removed when it passes: the temporary folder would otherwise grow
// with every run (a settings file of 64 MiB per bad-file run, a cloud per workflow).
class RemoveFoldersOfPassedTests : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override { skytest::EndFreshFolders(info.result()->Passed()); }
};
}  // namespace

int main(int argc, char** argv) {
    int wargc = 0;
    wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &wargc);
    if (wargc == 3 && std::wcscmp(wargv[1], L"--child-save-settings") == 0) return SaveSettingsForever(wargv[2]);
    testing::InitGoogleTest(&argc, argv);
    skytest::RemoveFoldersLeftForLater();
    testing::UnitTest::GetInstance()->listeners().Append(new RemoveFoldersOfPassedTests());  // gtest deletes it
    return RUN_ALL_TESTS();
}
