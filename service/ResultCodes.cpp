/*
 * Maps result codes to the text the user sees. Codes come from two fixed tables, one for codes
 * raised by the client library and one for codes sent back by the service. GetErrorMessage picks
 * between the tables using the caller's sources mask.
 */
#include "service/ResultCodes.h"

#include "base/TextConv.h"

namespace sky {

ResultCodes::ResultCodes()
    : clientMessages{
          {0, u"成功"},
          {1000, u"尚未初始化"},
          {1001, u"传入参数错误"},
          {1002, u"内部错误"},
          {2000, u"异步请求超时"},
          {2001, u"异步请求失败"},
          {2002, u"网络错误"},
          {2003, u"网络超时"},
          {2004, u"解包失败"},
          {2005, u"组包失败"},
          {2006, u"无效的请求"},
          {2007, u"有相同的请求操作正在进行中"},
          {3002, u"文件不存在"},
          {3003, u"文件打开、读取或写入失败"},
          {9999, u"暂不支持"},
      },
      serverMessages{
          {10001, u"输入参数错误"},
          {10011, u"服务器内部错误"},
          {10102, u"查询时未找到相关信息"},
          {10201, u"用户已存在"},
          {10202, u"用户名长度无效"},
          {10203, u"用户不存在"},
          {10211, u"密码错误"},
          {10212, u"密码长度不对"},
          // The service answers a refused sign-in with this code.
          {10221, u"拒绝登录"},
          {10311, u"校验码超时"},
          {10312, u"校验码无效"},
          {10313, u"校验码长度不对"},
          {10411, u"端口号无效"},
          {10711, u"移动复制，或者删除的节点数过多"},
          {10712, u"移动复制，或者删除的节点数为"},
          {10713, u"源目标数量过多"},
          {10714, u"目标目录为源目录的子目录"},
          {10715, u"移动时源目标与终目标相同"},
          {10717, u"移动时源与目标在同一目录下"},
          {10721, u"全名过长（加上父目录的长度）"},
          {10722, u"自身名称（未加父级）过长"},
          {10723, u"名称不存在"},
          {10724, u"名称已经存在"},
          {10725, u"名称不允许，含有特殊字符"},
          {10726, u"全路径为空"},
          {10727, u"自身名称为空"},
          {10731, u"源和目标节点ID相同"},
          {10801, u"用户容量不够"},
          {10802, u"后台手动添加时超过最大的配额"},
          {10803, u"上传中空间不足"},
          {10905, u"文件致命错误需要重传"},
          {11201, u"一次搜索的键数目过多"},
      } {}

// None of these codes is in either table, so their text comes only from the override in
// GetErrorMessage.
bool ResultCodes::IsLoginExpiry(int32_t code) { return (code >= 10301 && code <= 10304) || code == 10401; }

bool ResultCodes::GetErrorMessage(std::u16string& message, int32_t code, int sources) const {
    if (code == 0) return true;
    std::u16string text;
    if (sources & kClient) {
        auto it = clientMessages.find(code);
        if (it != clientMessages.end()) text = it->second;
    }
    // The server table is consulted only when the client lookup found nothing and the mask allows
    // it. With kServer alone, code 1000 is unknown.
    if (text.empty() && (sources & kServer)) {
        auto it = serverMessages.find(code);
        if (it != serverMessages.end()) text = it->second;
    }
    // Login expiry overrides any text found in the tables.
    if (IsLoginExpiry(code)) text = u"登录超时，请您重新登录！";
    if (!text.empty()) message = text;
    else message += u" (" + TextConv::FromInt(code) + u") ";
    return true;
}

}  // namespace sky
