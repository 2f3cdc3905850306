/*
 * Checks single remote path components and turns a slash-separated remote path into components,
 * which Join appends below a local root with backslashes.
 */
#include "devcloud/CloudPath.h"

namespace sky::devcloud {

bool CloudPath::IsAllowedComponent(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name) {
        // Control characters and the characters Windows reserves in names are refused; '/' never
        // gets here because Split cuts on it.
        if (c < 0x20) return false;
        switch (c) {
            case u'\\': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
                return false;
            default:
                break;
        }
    }
    // Windows drops trailing dots and blanks, which would make two remote names one file.
    char16_t last = name.back();
    return last != u'.' && last != u' ';
}

int32_t CloudPath::Split(const std::u16string& remote, std::vector<std::u16string>& components) {
    components.clear();
    if (remote.empty()) return kPathEmpty;
    size_t start = 0;
    // Using <= also reads the empty part after a trailing slash. For example, "/album//x.png"
    // keeps only "album" and "x.png", and "/" yields no components and 0.
    while (start <= remote.size()) {
        size_t slash = remote.find(u'/', start);
        if (slash == std::u16string::npos) slash = remote.size();
        std::u16string part = remote.substr(start, slash - start);
        if (!part.empty()) {
            if (!IsAllowedComponent(part)) {
                components.clear();
                return kNameNotAllowed;
            }
            components.push_back(std::move(part));
        }
        start = slash + 1;
    }
    return 0;
}

std::u16string CloudPath::Join(const std::u16string& root, const std::vector<std::u16string>& components) {
    std::u16string path = root;
    for (const std::u16string& part : components) path += u"\\" + part;
    return path;
}

}  // namespace sky::devcloud
