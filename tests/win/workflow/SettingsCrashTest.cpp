// A host process that dies while the settings are being written must not lose them: the file is
// always one whole version, old or new.
#include "support/WinTest.h"

#include <gtest/gtest.h>

using namespace skytest;

TEST(SettingsFile, KilledWhileWritingLeavesAWholeFile) {
    std::wstring folder = FreshFolder();
    const std::string kDigestLine = "\r\n0123456789abcdef0123456789abcdef\r\n\r\n";
    for (int round = 0; round < 12; ++round) {
        HANDLE child = StartSelf(L"--child-save-settings \"" + folder + L"\"");
        ASSERT_NE(child, nullptr);
        // Once a first version is on disk (a slow start must not count as a failure), let it
        // write a few times more and kill it at a moment that varies from round to round.
        for (int wait = 0; wait < 400 && ReadBytes(folder + L"\\config.txt").empty(); ++wait) Sleep(50);
        Sleep(50 + 37 * round);
        ASSERT_TRUE(TerminateProcess(child, 9));
        WaitForSingleObject(child, 5000);
        CloseHandle(child);

        std::string bytes = ReadBytes(folder + L"\\config.txt");
        ASSERT_EQ(bytes.size(), 600000u + kDigestLine.size() + 4) << "round " << round;
        std::string account = bytes.substr(0, 600000);
        // 200000 times one three-byte character, all the same.
        bool allSame = true;
        for (size_t i = 3; i < account.size(); i += 3) allSame = allSame && account.compare(i, 3, account, 0, 3) == 0;
        EXPECT_TRUE(allSame) << "round " << round;
        EXPECT_EQ(bytes.substr(600000, kDigestLine.size()), kDigestLine);
        // The two versions the child alternates: 甲 with automatic login on, 乙 with it off. A
        // file that mixes them was torn.
        const std::string kJia = "\xE7\x94\xB2", kYi = "\xE4\xB9\x99";
        std::string first = account.substr(0, 3);
        ASSERT_TRUE(first == kJia || first == kYi) << "round " << round;
        EXPECT_EQ(bytes[bytes.size() - 4], first == kJia ? '1' : '0') << "round " << round;
        EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n1");
    }
}
