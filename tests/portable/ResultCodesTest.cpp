#include "service/ResultCodes.h"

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
        EXPECT_EQ(codes.serverMessages.count(expiry), 0u);
        EXPECT_EQ(codes.clientMessages.count(expiry), 0u);
    }
    std::u16string message = u"m";
    codes.GetErrorMessage(message, 10211, ResultCodes::kClient);  // a server code, client table only
    EXPECT_EQ(message, u"m (10211) ");
    message = u"m";
    codes.GetErrorMessage(message, 2002, ResultCodes::kServer);
    EXPECT_EQ(message, u"m (2002) ");
}
