#pragma once
// Maps the service's remote paths ("/album/sub/file.png") onto components below the development
// cloud's folder. Empty components collapse (an upload into the root album has "//"); anything
// that could leave the cloud folder or alias another name on Windows is refused.
#include <cstdint>
#include <string>
#include <vector>

namespace sky::devcloud {

constexpr int32_t kNameNotAllowed = 10725;  // "名称不允许，含有特殊字符"
constexpr int32_t kPathEmpty = 10726;       // "全路径为空"

class CloudPath {
public:
    // Splits remote into components; 0 on success, else kNameNotAllowed or kPathEmpty (no text).
    static int32_t Split(const std::u16string& remote, std::vector<std::u16string>& components);
    // root + "\" + components joined by "\".
    static std::u16string Join(const std::u16string& root, const std::vector<std::u16string>& components);
    static bool IsAllowedComponent(const std::u16string& name);
};

}  // namespace sky::devcloud
