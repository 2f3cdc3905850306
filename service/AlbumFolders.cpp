/*
 * Builds the album list the upload panel shows and checks new sub-album names before they are
 * used. BuildList and ValidateFolderName are independent and keep no state; both work in UTF-16
 * code units. FolderPath joins a checked name under the fixed root.
 */
#include "service/AlbumFolders.h"

#include <algorithm>

namespace sky {

const std::u16string AlbumFolders::kAlbumRoot = u"/『Pixvane相册』";
const std::u16string AlbumFolders::kNoSubAlbum = u"(未选子相册)";

namespace {
// The limit applies to the root, a slash and the name together. The root is 12 units, so a name of
// 233 units gives 246 and is rejected as too long.
constexpr size_t kMaxJoinedPath = 245;

// Only these six ASCII whitespace characters are trimmed; any other space character stays part of
// the name.
bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }

bool IsForbidden(char16_t c) {
    switch (c) {
        case u'/': case u'\\': case u'?': case u'*': case u':': case u'|': case u'"': case u'<': case u'>':
            return true;
        default:
            return false;
    }
}

bool IsReservedDeviceName(const std::u16string& name) {
    // Names of five or more units are never reserved, so "com10" passes.
    if (name.size() >= 5) return false;
    std::u16string lower = name;
    for (char16_t& c : lower) {
        // Only ASCII letters are lowered, so "CON" and "Lpt3" match too.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    if (lower == u"con" || lower == u"aux" || lower == u"nul" || lower == u"prn") return true;
    return lower.size() == 4 && (lower.compare(0, 3, u"com") == 0 || lower.compare(0, 3, u"lpt") == 0) &&
           lower[3] >= u'0' && lower[3] <= u'9';
}
}  // namespace

AlbumListResult AlbumFolders::BuildList(const std::vector<FolderEntry>& entries, const std::u16string& lastAlbum) {
    AlbumListResult result;
    for (const FolderEntry& entry : entries) {
        // Skips any listed entry named like the placeholder, so the placeholder appears only once,
        // at index 0.
        if (entry.name == kNoSubAlbum || !entry.isFolder) continue;
        result.names.push_back(entry.name);
    }
    // std::u16string compares code units as unsigned numbers, the shorter of two prefixes first.
    std::sort(result.names.begin(), result.names.end());
    result.names.insert(result.names.begin(), kNoSubAlbum);
    if (!lastAlbum.empty()) {
        for (size_t i = 0; i < result.names.size(); ++i) {
            // Without a break the last match wins; with no match, or an empty lastAlbum, the
            // placeholder at index 0 stays selected.
            if (result.names[i] == lastAlbum) result.selectedIndex = static_cast<int32_t>(i);
        }
    }
    result.ok = true;
    return result;
}

bool AlbumFolders::ValidateFolderName(std::u16string& name, std::u16string& message) {
    size_t begin = 0, end = name.size();
    while (begin < end && IsTrimmed(name[begin])) ++begin;
    while (end > begin && IsTrimmed(name[end - 1])) --end;
    name = name.substr(begin, end - begin);

    if (name.empty()) {
        message = u"请输入文件夹名称";
        return false;
    }
    if (name == u"." || name == u"..") {
        message = u"文件夹名称无效";
        return false;
    }
    // Slashes are checked before the length, so they get their own message; the other forbidden
    // characters are caught below.
    if (name.find_first_of(u"/\\") != std::u16string::npos) {
        message = u"文件夹名称中含无效字符";
        return false;
    }
    size_t joined = kAlbumRoot.size() + 1 + name.size();
    if (joined > kMaxJoinedPath) {
        message = u"文件夹名称过长";
        return false;
    }
    if (joined >= kMaxJoinedPath || std::any_of(name.begin(), name.end(), IsForbidden) || IsReservedDeviceName(name)) {
        message = u"文件夹名称无效";
        return false;
    }
    return true;
}

std::u16string AlbumFolders::FolderPath(const std::u16string& name) {
    return name.empty() ? kAlbumRoot : kAlbumRoot + u"/" + name;
}

}  // namespace sky
