#pragma once
// Every result code the user can be shown a message for, with that message written out: the
// tables' rows as the service and its client library document them. Tests compare the plug-in's
// tables and dialogs with this list, so it must never be built from the plug-in's own tables.
// Header only: the portable tests use it natively and under Wine, the fault matrix under Wine.
#include <cstdint>

namespace skytest {

struct ResultCodeRow {
    int32_t code;
    const char16_t* message;
    bool fromServer;  // false: the client library's table
};

inline constexpr ResultCodeRow kResultCodeRows[] = {
    {0, u"成功", false},
    {1000, u"尚未初始化", false},
    {1001, u"传入参数错误", false},
    {1002, u"内部错误", false},
    {2000, u"异步请求超时", false},
    {2001, u"异步请求失败", false},
    {2002, u"网络错误", false},
    {2003, u"网络超时", false},
    {2004, u"解包失败", false},
    {2005, u"组包失败", false},
    {2006, u"无效的请求", false},
    {2007, u"有相同的请求操作正在进行中", false},
    {3002, u"文件不存在", false},
    {3003, u"文件打开、读取或写入失败", false},
    {9999, u"暂不支持", false},
    {10001, u"输入参数错误", true},
    {10011, u"服务器内部错误", true},
    {10102, u"查询时未找到相关信息", true},
    {10201, u"用户已存在", true},
    {10202, u"用户名长度无效", true},
    {10203, u"用户不存在", true},
    {10211, u"密码错误", true},
    {10212, u"密码长度不对", true},
    {10221, u"拒绝登录", true},
    {10311, u"校验码超时", true},
    {10312, u"校验码无效", true},
    {10313, u"校验码长度不对", true},
    {10411, u"端口号无效", true},
    {10711, u"移动复制，或者删除的节点数过多", true},
    {10712, u"移动复制，或者删除的节点数为", true},
    {10713, u"源目标数量过多", true},
    {10714, u"目标目录为源目录的子目录", true},
    {10715, u"移动时源目标与终目标相同", true},
    {10717, u"移动时源与目标在同一目录下", true},
    {10721, u"全名过长（加上父目录的长度）", true},
    {10722, u"自身名称（未加父级）过长", true},
    {10723, u"名称不存在", true},
    {10724, u"名称已经存在", true},
    {10725, u"名称不允许，含有特殊字符", true},
    {10726, u"全路径为空", true},
    {10727, u"自身名称为空", true},
    {10731, u"源和目标节点ID相同", true},
    {10801, u"用户容量不够", true},
    {10802, u"后台手动添加时超过最大的配额", true},
    {10803, u"上传中空间不足", true},
    {10905, u"文件致命错误需要重传", true},
    {11201, u"一次搜索的键数目过多", true},
};

// The codes that mean an expired sign-in: in neither table, always shown as kLoginExpiredMessage.
inline constexpr int32_t kLoginExpiryCodes[] = {10301, 10302, 10303, 10304, 10401};
inline constexpr const char16_t* kLoginExpiredMessage = u"登录超时，请您重新登录！";

}  // namespace skytest
