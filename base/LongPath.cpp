#include "base/LongPath.h"

#include <vector>

namespace sky {

namespace {
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The parts of path[from..] as the system resolves them before a call: empty parts and "." dropped,
// ".." takes the part before it away but never goes above the root (the first `fixed` parts).
std::vector<std::u16string> Resolve(const std::u16string& path, size_t from, size_t fixed) {
    std::vector<std::u16string> parts;
    size_t start = from;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::u16string part = path.substr(start, end - start);
        if (part == u"..") {
            if (parts.size() > fixed) parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    return parts;
}

std::u16string Joined(std::u16string prefix, const std::vector<std::u16string>& parts, bool trailing) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) prefix += u'\\';
        prefix += parts[i];
    }
    if (trailing) prefix += u'\\';
    return prefix;
}
}  // namespace

std::u16string LongPath::Extended(const std::u16string& path) {
    if (path.size() < kLimit) return path;
    bool trailing = IsSeparator(path.back());
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
        std::u16string drive = path.substr(0, 2) + u"\\";
        return Joined(u"\\\\?\\" + drive, Resolve(path, 3, 0), trailing);
    }
    if (path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\?\..." and "\\.\..." are extended paths and devices already.
        if ((path[2] == u'?' || path[2] == u'.') && (path.size() == 3 || IsSeparator(path[3]))) return path;
        std::vector<std::u16string> parts = Resolve(path, 2, 2);
        if (parts.size() < 2) return path;  // no share: nothing the file functions open
        return Joined(u"\\\\?\\UNC\\", parts, trailing);
    }
    return path;
}

}  // namespace sky
