/*
 * Checks ResultCodes, which keeps a client table and a server table of messages. GetErrorMessage
 * looks the code up in the tables the source set names. On a hit it replaces the caller's text
 * with that row's message. On a miss it appends " (code) ". Code 0 leaves the text as it was, and
 * login-expiry codes, held by neither table, get one shared message. The last test compares both
 * tables with the rows in the support header.
 */
#include "service/ResultCodes.h"
#include "tests/support/ResultCodeRows.h"

#include <gtest/gtest.h>

using sky::ResultCodes;

TEST(ResultCodes, GetErrorMessage) {
    ResultCodes codes;
    struct Case { std::u16string before; int32_t code; std::u16string after; } cases[] = {
        {u"登录失败", 10211, u"密码错误"},
        {u"登录失败", 10304, u"登录超时，请您重新登录！"},
        {u"登录失败", 10401, u"登录超时，请您重新登录！"},
        {u"登录失败", 10300, u"登录失败 (10300) "},
        {u"登录失败", 10221, u"拒绝登录"},
        {u"创建文件夹失败", 12345, u"创建文件夹失败 (12345) "},
        {u"创建文件夹失败", -7, u"创建文件夹失败 (-7) "},
        {u"", 2002, u"网络错误"},
        {u"", 99999, u" (99999) "},
        {u"unchanged", 0, u"unchanged"},
        {u"x", 3002, u"文件不存在"},
        {u"x", 10724, u"名称已经存在"},
    };
    for (const Case& c : cases) {
        std::u16string message = c.before;
        // GetErrorMessage returns true for every case here, including unknown codes that only get
        // the suffix.
        EXPECT_TRUE(codes.GetErrorMessage(message, c.code, ResultCodes::kBoth));
        EXPECT_EQ(message, c.after) << c.code;
    }
}

TEST(ResultCodes, TablesAndSourceSets) {
    ResultCodes codes;
    EXPECT_EQ(codes.clientMessages.size(), 15u);
    EXPECT_EQ(codes.serverMessages.size(), 32u);
    for (int32_t expiry : {10301, 10302, 10303, 10304, 10401}) {
        EXPECT_TRUE(ResultCodes::IsLoginExpiry(expiry));
        // Expiry codes are in neither table, yet the 10304 and 10401 cases above still turn into a
        // message.
        EXPECT_EQ(codes.serverMessages.count(expiry), 0u);
        EXPECT_EQ(codes.clientMessages.count(expiry), 0u);
    }
    std::u16string message = u"m";
    codes.GetErrorMessage(message, 10211, ResultCodes::kClient);  // a server code, client table only
    EXPECT_EQ(message, u"m (10211) ");
    message = u"m";
    // A client code asked of the server table alone falls back to the suffix in the same way.
    codes.GetErrorMessage(message, 2002, ResultCodes::kServer);
    EXPECT_EQ(message, u"m (2002) ");
}

// Every row of both tables, written out: each code is in its own table only, with its own message,
// and GetErrorMessage replaces the caller's generic text with it (0 leaves the text alone). The
// tables hold nothing else.
TEST(ResultCodes, EveryRowOfBothTables) {
    ResultCodes codes;
    size_t client = 0, server = 0;
    for (const skytest::ResultCodeRow& row : skytest::kResultCodeRows) {
        SCOPED_TRACE(row.code);
        (row.fromServer ? server : client) += 1;
        const auto& own = row.fromServer ? codes.serverMessages : codes.clientMessages;
        const auto& other = row.fromServer ? codes.clientMessages : codes.serverMessages;
        ASSERT_EQ(own.count(row.code), 1u);
        EXPECT_EQ(own.at(row.code), row.message);
        EXPECT_EQ(other.count(row.code), 0u);
        EXPECT_FALSE(ResultCodes::IsLoginExpiry(row.code));
        std::u16string message = u"generic";
        EXPECT_TRUE(codes.GetErrorMessage(message, row.code, ResultCodes::kBoth));
        // Row 0 is in a table, yet GetErrorMessage leaves the text alone for it.
        EXPECT_EQ(message, row.code == 0 ? u"generic" : row.message);
    }
    EXPECT_EQ(client + server, 47u);
    EXPECT_EQ(codes.clientMessages.size(), client);
    EXPECT_EQ(codes.serverMessages.size(), server);
    for (int32_t expiry : skytest::kLoginExpiryCodes) {
        std::u16string message = u"generic";
        codes.GetErrorMessage(message, expiry, ResultCodes::kBoth);
        EXPECT_EQ(message, skytest::kLoginExpiredMessage) << expiry;
    }
}
