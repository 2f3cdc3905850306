#include "base/FileAccess.h"

namespace sky {

namespace {
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
}  // namespace

std::u16string FileAccess::FolderOf(const std::u16string& path) {
    for (size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return path.substr(0, i - 1);
    }
    return std::u16string();
}

std::u16string FileAccess::NameOf(const std::u16string& path) {
    size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && !IsSeparator(path[begin - 1]) && path[begin - 1] != u':') --begin;
    return path.substr(begin, end - begin);
}

bool FileAccess::MakeFolders(const std::u16string& path) {
    if (path.empty()) return false;
    if (IsDirectory(path)) return true;
    // Walk the prefixes that end before each separator, outermost first. A prefix that cannot be
    // created (a drive root, the server part of a UNC path) is passed over: only the full path decides.
    for (size_t i = 1; i < path.size(); ++i) {
        if (!IsSeparator(path[i]) || IsSeparator(path[i - 1])) continue;
        std::u16string prefix = path.substr(0, i);
        if (!IsDirectory(prefix)) MakeFolder(prefix);
    }
    return MakeFolder(path);
}

}  // namespace sky
